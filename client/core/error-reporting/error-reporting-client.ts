import { InjectionToken } from '@angular/core';

export interface ErrorReportingOptions {
  dsn: string;
  release: string;
  environment: string;
  tracesSampleRate: number;
  /** Mobile shell only: native crash handling and automatic session tracking. */
  nativeCrashHandling?: boolean;
}

/** The few calls the client makes on the error-reporting service. */
export interface ErrorReportingClient {
  init(options: ErrorReportingOptions): void;
  captureException(error: unknown): void;
  setUser(user: { id: string; email: string } | null): void;
}

/** Loads the error-reporting client on demand, so it never weighs on the first page. */
export const ERROR_REPORTING_LOADER = new InjectionToken<() => Promise<ErrorReportingClient>>('ERROR_REPORTING_LOADER', {
  providedIn: 'root',
  factory: () => loadErrorReportingClient,
});

export async function loadErrorReportingClient(): Promise<ErrorReportingClient> {
  const sdk = await import('@sentry/browser');
  return {
    init: (options) =>
      sdk.init({
        dsn: options.dsn,
        release: options.release,
        environment: options.environment,
        tracesSampleRate: options.tracesSampleRate,
        autoSessionTracking: options.nativeCrashHandling,
      } as Parameters<typeof sdk.init>[0]),
    captureException: (error) => {
      sdk.captureException(error);
    },
    setUser: (user) => sdk.setUser(user),
  };
}
