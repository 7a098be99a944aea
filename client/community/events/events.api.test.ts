import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { API_BASE_URL } from '../../core/api/api-base-url';
import { TEST_API } from '../../test-support/session-fixtures';
import { EventsApi } from './events.api';

describe('event requests', () => {
  let backend: HttpTestingController;
  let events: EventsApi;

  beforeEach(() => {
    TestBed.configureTestingModule({ providers: [provideHttpClient(), provideHttpClientTesting(), { provide: API_BASE_URL, useValue: TEST_API }] });
    backend = TestBed.inject(HttpTestingController);
    events = TestBed.inject(EventsApi);
  });

  afterEach(() => backend.verify());

  function sent(call: () => { subscribe(): unknown }): { method: string; url: string } {
    call().subscribe();
    const [request] = backend.match(() => true);
    request!.flush({ success: true });
    return { method: request!.request.method, url: request!.request.urlWithParams };
  }

  it.each([
    ['a list page with the default size', () => events.getCommunityEventsFeed('c', 2), '/community/c/events/feed?page=2&pageSize=20'],
    ['a list page with its own size', () => events.getCommunityEventsFeed('c', 1, 5), '/community/c/events/feed?page=1&pageSize=5'],
    ['a calendar month counted from 1', () => events.getCommunityEventsForMonth('c', 2025, 12), '/community/c/events/month?year=2025&month=12'],
    ['an event by id', () => events.getEvent('c', 'e'), '/community/c/events/e'],
    ['an event by slugs, encoded', () => events.getEventBySlug('trail runners', 'long/run'), '/community/by-slug/trail%20runners/events/long%2Frun'],
  ] as const)('%s', (_label, call, path) => {
    expect(sent(call)).toEqual({ method: 'GET', url: `${TEST_API}${path}` });
  });
});
