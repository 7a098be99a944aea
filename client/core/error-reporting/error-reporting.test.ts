import { HttpErrorResponse } from '@angular/common/http';
import { TestBed } from '@angular/core/testing';
import { EnvironmentSettings } from '../environments/environment-settings';
import { ErrorReportingClient } from './error-reporting-client';
import { errorReportingTarget } from './error-reporting-target';
import { ErrorReportingService } from './error-reporting.service';
import { GlobalErrorHandler } from './global-error-handler';

function settings(production: boolean, webDsn = '', mobileDsn = '', desktopDsn = ''): EnvironmentSettings {
  return { production, apiUrl: '', hubUrl: '', stripePublishableKey: '', errorReporting: { webDsn, mobileDsn, desktopDsn }, googleAnalyticsId: '', videoStreamBase: '', checkoutDomain: '', paymentDomain: '', paymentDashboardBase: '', paymentTestDashboardBase: '', supportEmail: '' };
}

describe('error reporting', () => {
  it.each([
    ['development build', settings(false, 'web', 'mobile', 'desktop'), 'desktop', null],
    ['desktop host', settings(true, 'web', 'mobile', 'desktop'), 'desktop', ['desktop', 'nestwick-desktop@1.0.86']],
    ['desktop host without its own endpoint', settings(true, 'web'), 'desktop', ['web', 'nestwick-desktop@1.0.86']],
    ['desktop host without endpoints', settings(true, '', 'mobile'), 'desktop', null],
    ['mobile shell', settings(true, 'web', 'mobile'), 'mobile', ['mobile', 'nestwick-mobile@1.0.10']],
    ['mobile shell without its own endpoint', settings(true, 'web'), 'mobile', ['web', 'nestwick-web@1.0.10']],
    ['web shell', settings(true, 'web', 'mobile', 'desktop'), 'web', ['web', 'nestwick-web@1.0.10']],
    ['web shell without an endpoint', settings(true, '', 'mobile', 'desktop'), 'web', null],
  ] as const)('%s', (_label, environment, shell, expected) => {
    const target = errorReportingTarget(environment, shell);
    expect(target ? [target.dsn, target.release] : null).toEqual(expected);
    if (target) expect([target.environment, target.tracesSampleRate]).toEqual(['production', 0.2]);
  });

  function fakeClient() {
    return { init: vi.fn(), captureException: vi.fn(), setUser: vi.fn() } satisfies ErrorReportingClient;
  }

  function handlerWith(production: boolean) {
    const client = fakeClient();
    const loader = vi.fn(async () => client);
    const service = new ErrorReportingService(settings(production, 'web'), 'web', loader);
    TestBed.configureTestingModule({ providers: [GlobalErrorHandler, { provide: ErrorReportingService, useValue: service }] });
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    return { handler: TestBed.inject(GlobalErrorHandler), client, loader };
  }

  const flush = () => new Promise((resolve) => setTimeout(resolve));

  it.each([
    ['an error', new Error('boom'), 'boom'],
    ['a text', 'went wrong', 'went wrong'],
    ['a plain value', { code: 7 }, '{"code":7}'],
    ['a wrapped rejection', { rejection: new Error('inner') }, 'inner'],
  ])('reports %s as an error', async (_label, thrown, message) => {
    const { handler, client } = handlerWith(true);
    handler.handleError(thrown);
    await flush();
    expect(client.captureException).toHaveBeenCalledTimes(1);
    expect((client.captureException.mock.calls[0][0] as Error).message).toBe(message);
  });

  it('never reports a failed REST call, and loads nothing for it', async () => {
    const { handler, client, loader } = handlerWith(true);
    handler.handleError(new HttpErrorResponse({ status: 500 }));
    await flush();
    expect(client.captureException).not.toHaveBeenCalled();
    expect(loader).not.toHaveBeenCalled();
    expect(console.error).toHaveBeenCalled();
  });

  it('reports nothing from a development build', async () => {
    const { handler, loader } = handlerWith(false);
    handler.handleError(new Error('boom'));
    await flush();
    expect(loader).not.toHaveBeenCalled();
  });

  it('runs on without reporting when the client cannot be loaded', async () => {
    const service = new ErrorReportingService(settings(true, 'web'), 'web', () => Promise.reject(new Error('blocked')));
    expect(await service.start()).toBeNull();
    expect(() => service.capture(new Error('x'))).not.toThrow();
  });
});
