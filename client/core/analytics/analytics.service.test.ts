import { TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
import { AnalyticsService } from './analytics.service';

describe('web analytics', () => {
  const clearGlobals = () => {
    const globals = window as unknown as Record<string, unknown>;
    delete globals['gtag'];
    delete globals['dataLayer'];
    document.head.querySelectorAll('script[src*="gtag"]').forEach((script) => script.remove());
    history.replaceState(null, '', '/');
  };
  // Other test files share this window and may have set the tag up already.
  beforeEach(clearGlobals);
  afterEach(clearGlobals);

  it('records the address the visitor opened as the first page view, before any navigation', () => {
    history.replaceState(null, '', '/c/trail-runners?ref=abc');
    TestBed.configureTestingModule({ providers: [provideRouter([])] });
    TestBed.inject(AnalyticsService).init('G-TEST');
    const dataLayer = (window as unknown as { dataLayer: IArguments[] }).dataLayer.map((entry) => Array.from(entry));
    const pageViews = dataLayer.filter((entry) => entry[0] === 'event' && entry[1] === 'page_view');
    expect(pageViews).toHaveLength(1);
    expect(pageViews[0]![2]).toMatchObject({ page_path: '/c/trail-runners?ref=abc' });
  });
});
