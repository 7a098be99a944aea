import { Routes } from '@angular/router';

/**
 * The operator console under /master-admin (the row in `core/app.routes.ts` checks master access
 * first), loaded only when the console is opened: its frame page with the console pages as children.
 */
export const masterAdminRoutes: Routes = [];
