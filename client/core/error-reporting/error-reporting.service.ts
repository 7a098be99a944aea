import { Injectable } from '@angular/core';
import { environment } from '../environments/environment';
import { EnvironmentSettings } from '../environments/environment-settings';
import { currentShell, isBrowserContext, ShellKind } from '../shell/shell';
import { ErrorReportingClient, ErrorReportingOptions, loadErrorReportingClient } from './error-reporting-client';
import { errorReportingTarget } from './error-reporting-target';

/**
 * The error-reporting connection of this run. The client library is loaded only when a
 * production build has an endpoint for the shell in use; failures to load it are ignored.
 */
@Injectable({ providedIn: 'root', useFactory: () => new ErrorReportingService(environment, currentShell(), loadErrorReportingClient) })
export class ErrorReportingService {
  private readonly target: ErrorReportingOptions | null;
  private client: Promise<ErrorReportingClient | null> | undefined;

  constructor(
    settings: EnvironmentSettings,
    shell: ShellKind,
    private readonly loader: () => Promise<ErrorReportingClient>,
  ) {
    this.target = isBrowserContext() ? errorReportingTarget(settings, shell) : null;
  }

  get enabled(): boolean {
    return this.target !== null;
  }

  /** Loads and initialises the client (at module start); later calls reuse it. */
  start(): Promise<ErrorReportingClient | null> {
    const target = this.target;
    if (!target) return Promise.resolve(null);
    this.client ??= this.loader()
      .then((client) => {
        client.init(target);
        return client;
      })
      .catch(() => null);
    return this.client;
  }

  capture(error: unknown): void {
    if (!this.enabled) return;
    void this.start().then((client) => client?.captureException(error));
  }

  setUser(user: { id: string; email: string } | null): void {
    if (!this.enabled) return;
    void this.start().then((client) => client?.setUser(user ? { id: user.id, email: user.email } : null));
  }
}
