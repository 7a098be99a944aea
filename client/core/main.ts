import { ApplicationRef } from '@angular/core';
import { bootstrapApplication } from '@angular/platform-browser';
import { AppComponent } from './app.component';
import { appConfig } from './app.config';
import { environment } from './environments/environment';
import { loadErrorReportingClient } from './error-reporting/error-reporting-client';
import { ErrorReportingService } from './error-reporting/error-reporting.service';
import { currentShell } from './shell/shell';
import { captureReferral } from './startup/referral-capture';
import { registerWebServiceWorker } from './startup/service-worker-policy';

// Error reporting starts before the application exists, so start-up failures are caught too.
const errorReporting = new ErrorReportingService(environment, currentShell(), loadErrorReportingClient);
void errorReporting.start();

captureReferral(window.location, window.localStorage, Date.now());

// A benchmark of a debug build asks for the leak counters before the client loads, so they see every page.
const countersReady =
  !environment.production && Reflect.get(window, '__NESTWICK_COUNT_LEAKS__') === true
    ? import('./diagnostics/leak-counters').then(({ installLeakCounters }) => void installLeakCounters(window))
    : Promise.resolve();

countersReady
  .then(() =>
    bootstrapApplication(AppComponent, {
      providers: [...appConfig.providers, { provide: ErrorReportingService, useValue: errorReporting }],
    }),
  )
  .then((app) => registerWebServiceWorker(app.injector.get(ApplicationRef)))
  .catch((error) => console.error('[App] Start failed:', error));
