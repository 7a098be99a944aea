import { inject } from '@angular/core';
import { CanActivateFn, Router } from '@angular/router';
import { AuthService } from '../session/auth.service';

/** The operator console needs master access. */
export const masterAdminGuard: CanActivateFn = () => {
  const auth = inject(AuthService);
  return auth.isAuthenticated() && auth.isMasterAdmin() ? true : inject(Router).parseUrl('/app');
};
