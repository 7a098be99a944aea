import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { API_BASE_URL } from '../../core/api/api-base-url';
import { TEST_API } from '../../test-support/session-fixtures';
import { DisputesApi } from './disputes.api';

describe('DisputesApi', () => {
  let api: DisputesApi;
  let backend: HttpTestingController;

  beforeEach(() => {
    TestBed.configureTestingModule({ providers: [provideHttpClient(), provideHttpClientTesting(), { provide: API_BASE_URL, useValue: TEST_API }] });
    api = TestBed.inject(DisputesApi);
    backend = TestBed.inject(HttpTestingController);
  });

  afterEach(() => backend.verify());

  it.each([
    [true, 'true'],
    [false, 'false'],
  ])('lists disputes with openOnly %s as "%s", the page and its size', (openOnly, sent) => {
    api.listDisputes('c/1', { openOnly, page: 2, pageSize: 25 }).subscribe();
    const request = backend.expectOne((candidate) => candidate.url === `${TEST_API}/community/c%2F1/disputes`);
    expect(request.request.method).toBe('GET');
    expect(request.request.params.keys().map((key) => [key, request.request.params.get(key)])).toEqual([
      ['openOnly', sent],
      ['page', '2'],
      ['pageSize', '25'],
    ]);
    request.flush({ success: true, disputes: [], openCount: 0, totalCount: 0 });
  });

  it('reads one dispute with its id as one path segment', () => {
    api.getDispute('c1', '../du 1?x').subscribe();
    const request = backend.expectOne(`${TEST_API}/community/c1/disputes/..%2Fdu%201%3Fx`);
    expect(request.request.method).toBe('GET');
    request.flush({ success: true });
  });
});
