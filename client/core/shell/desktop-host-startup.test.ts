import { TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
import { AnalyticsService } from '../analytics/analytics.service';
import { CustomDomainService } from '../platform/custom-domain.service';
import { applyServiceWorkerPolicy } from '../startup/service-worker-policy';
import { currentShell, isDesktopHost } from './shell';

/** Start-up behaviour that differs inside the desktop host. */
describe('inside the desktop host', () => {
  const bridge = Object.freeze({ invoke: async () => undefined, listen: async () => () => undefined });

  beforeEach(() => {
    Object.defineProperty(window, '__NESTWICK_HOST__', { value: bridge, configurable: true });
    TestBed.configureTestingModule({ providers: [provideRouter([])] });
  });

  afterEach(() => {
    delete (window as unknown as Record<string, unknown>)['__NESTWICK_HOST__'];
  });

  it('is detected by the host\'s marker object', () => {
    expect([isDesktopHost(), currentShell()]).toEqual([true, 'desktop']);
    delete (window as unknown as Record<string, unknown>)['__NESTWICK_HOST__'];
    expect([isDesktopHost(), currentShell()]).toEqual([false, 'web']);
  });

  it('loads no analytics script even with a measurement id', () => {
    const analytics = TestBed.inject(AnalyticsService);
    analytics.init('G-ABCDEF1234');
    expect(document.querySelector('script[src*="gtag"]')).toBeNull();
    expect(() => analytics.event('signup')).not.toThrow();
  });

  it('removes every stale service-worker registration', async () => {
    const registrations = [{ unregister: vi.fn(async () => true) }, { unregister: vi.fn(async () => true) }];
    const register = vi.fn();
    Object.defineProperty(navigator, 'serviceWorker', {
      value: { getRegistrations: async () => registrations, register },
      configurable: true,
    });
    vi.spyOn(console, 'log').mockImplementation(() => undefined);
    try {
      await applyServiceWorkerPolicy();
      expect(registrations.every((registration) => registration.unregister.mock.calls.length === 1)).toBe(true);
      expect(console.log).toHaveBeenCalledWith('[App] Unregistered stale service worker');
      expect(register).not.toHaveBeenCalled();
    } finally {
      delete (navigator as unknown as Record<string, unknown>)['serviceWorker'];
    }
  });

  it('never takes the custom-domain path for its own host name', async () => {
    const domain = TestBed.inject(CustomDomainService);
    await domain.detect('nestwick.localhost');
    expect([domain.isCustomDomain(), domain.loading()]).toEqual([false, false]);
  });
});

describe('in a browser', () => {
  it('loads analytics once, with automatic page views off', () => {
    TestBed.configureTestingModule({ providers: [provideRouter([])] });
    const analytics = TestBed.inject(AnalyticsService);
    analytics.init('G-ABCDEF1234');
    analytics.init('G-ABCDEF1234');
    expect(document.querySelectorAll('script[src*="gtag/js?id=G-ABCDEF1234"]')).toHaveLength(1);
    const layer = (window as unknown as { dataLayer: IArguments[] }).dataLayer.map((entry) => Array.from(entry));
    expect(layer).toContainEqual(['config', 'G-ABCDEF1234', { send_page_view: false }]);
    expect(layer.some((entry) => entry[0] === 'event' && entry[1] === 'page_view')).toBe(true);
  });

  it('stays inert without a measurement id', () => {
    TestBed.configureTestingModule({ providers: [provideRouter([])] });
    document.querySelectorAll('script[src*="gtag"]').forEach((script) => script.remove());
    TestBed.inject(AnalyticsService).init('   ');
    expect(document.querySelector('script[src*="gtag"]')).toBeNull();
  });
});
