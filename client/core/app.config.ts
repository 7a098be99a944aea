import { ApplicationConfig, ErrorHandler, inject, Injector, provideAppInitializer, provideBrowserGlobalErrorListeners } from '@angular/core';
import { provideRouter } from '@angular/router';
import { AnalyticsService } from './analytics/analytics.service';
import { provideProgressAwareHttpClient } from './api/progress-aware-backend';
import { routes } from './app.routes';
import { environment } from './environments/environment';

import { GlobalErrorHandler } from './error-reporting/global-error-handler';
import { CustomDomainService } from './platform/custom-domain.service';
import { AuthService } from './session/auth.service';
import { authInterceptor } from './session/auth.interceptor';
import { StorageService } from './session/storage.service';

/** Set to true by browser tests before the client loads to get the upload test hook. */
const UPLOAD_TEST_REQUEST_GLOBAL = '__NESTWICK_TEST_UPLOAD_REQUESTED__';

export const appConfig: ApplicationConfig = {
  providers: [
    provideBrowserGlobalErrorListeners(),
    provideRouter(routes),
    provideProgressAwareHttpClient([authInterceptor]),
    { provide: ErrorHandler, useClass: GlobalErrorHandler },
    // Start-up, in order; the first navigation waits for all of them.
    provideAppInitializer(async () => {
      const storage = inject(StorageService);
      const auth = inject(AuthService);
      await storage.init();
      auth.reloadUser();
    }),
    provideAppInitializer(() => inject(CustomDomainService).detect()),
    provideAppInitializer(() => {
      inject(AnalyticsService).init();
    }),
    // Browser tests upload through the real stack before any page does. Only a page that asked for
    // it (the tests set the flag before the client loads) fetches the hook; production never does.
    provideAppInitializer(() => {
      if (environment.production || typeof window === 'undefined' || Reflect.get(window, UPLOAD_TEST_REQUEST_GLOBAL) !== true) return;
      const injector = inject(Injector);
      void import('./api/upload-test-hook').then(({ installUploadTestHook }) => installUploadTestHook(injector));
    }),
  ],
};
