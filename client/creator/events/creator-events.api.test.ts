import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { Observable } from 'rxjs';
import { API_BASE_URL } from '../../core/api/api-base-url';
import { TEST_API } from '../../test-support/session-fixtures';
import { CreateEventBody, UpdateEventBody } from './creator-event-records';
import { CreatorEventsApi } from './creator-events.api';

const FIELDS = {
  title: 'Office hours',
  description: '<p>Bring questions</p>',
  eventDateUtc: '2027-03-01T17:00:00.000Z',
  isFree: true,
  planIds: [],
  oneTimePurchasePrice: null,
  sendEmailNotification: false,
};
const CREATE: CreateEventBody = { ...FIELDS, recurrenceType: 2, recurrenceEndDateUtc: '2027-04-01T22:59:00.000Z' };
const UPDATE: UpdateEventBody = { ...FIELDS, updateScope: 'series' };

describe('creator event requests', () => {
  let backend: HttpTestingController;
  let api: CreatorEventsApi;

  beforeEach(() => {
    TestBed.configureTestingModule({ providers: [provideHttpClient(), provideHttpClientTesting(), { provide: API_BASE_URL, useValue: TEST_API }] });
    backend = TestBed.inject(HttpTestingController);
    api = TestBed.inject(CreatorEventsApi);
  });

  afterEach(() => backend.verify());

  it.each([
    ['a page of upcoming events with a search', () => api.getEvents('c', { search: 'q&a', filter: 'upcoming', page: 2, pageSize: 10 }), 'GET', '/community/c/events?search=q%26a&filter=upcoming&page=2&pageSize=10', null],
    ['an empty search stays out', () => api.getEvents('c', { search: '', filter: 'past', page: 1, pageSize: 10 }), 'GET', '/community/c/events?filter=past&page=1&pageSize=10', null],
    ['a create with its body', () => api.createEvent('c', CREATE), 'POST', '/community/c/events', CREATE],
    ['an update with its scope, ids encoded', () => api.updateEvent('c 1', 'e/1', UPDATE), 'PUT', '/community/c%201/events/e%2F1', UPDATE],
    ['a delete of one occurrence by default', () => api.deleteEvent('c', 'e'), 'DELETE', '/community/c/events/e?scope=single', null],
    ['a delete of the whole series', () => api.deleteEvent('c', 'e', 'series'), 'DELETE', '/community/c/events/e?scope=series', null],
  ] as const)('%s', (_label, call: () => Observable<unknown>, method, path, body) => {
    call().subscribe();
    const request = backend.expectOne(() => true);
    expect([request.request.method, request.request.urlWithParams]).toEqual([method, `${TEST_API}${path}`]);
    expect(request.request.body ?? null).toEqual(body);
    request.flush({ success: true });
  });
});
