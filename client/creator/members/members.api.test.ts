import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { Observable } from 'rxjs';
import { TEST_API } from '../../test-support/session-fixtures';
import { API_BASE_URL } from '../../core/api/api-base-url';
import { MembersApi } from './members.api';

describe('MembersApi', () => {
  let api: MembersApi;
  let backend: HttpTestingController;

  beforeEach(() => {
    TestBed.configureTestingModule({ providers: [provideHttpClient(), provideHttpClientTesting(), { provide: API_BASE_URL, useValue: TEST_API }] });
    api = TestBed.inject(MembersApi);
    backend = TestBed.inject(HttpTestingController);
  });

  afterEach(() => backend.verify());

  it('sends only the given query values, and encodes ids', () => {
    api.getMembers('c1', { search: '%_\'"', statsFilter: 'paid', page: 2, pageSize: 25 }).subscribe();
    const list = backend.expectOne((request) => request.url === `${TEST_API}/community/c1/members`);
    expect(list.request.params.keys()).toEqual(['search', 'statsFilter', 'page', 'pageSize']);
    expect(list.request.params.get('search')).toBe('%_\'"');
    list.flush({ success: true });

    api.getMembers('c1', { isBlocked: true, page: 1, pageSize: 10 }).subscribe();
    expect(backend.expectOne((request) => request.url.endsWith('/members')).request.params.get('isBlocked')).toBe('true');

    api.blockMember('c1', 'm/1').subscribe();
    const block = backend.expectOne(`${TEST_API}/community/c1/members/m%2F1/block`);
    expect([block.request.method, block.request.body]).toEqual(['POST', {}]);
  });

  it.each([
    ['updateMember', () => TestBed.inject(MembersApi).updateMember('c1', 'm1', 2), 'PUT', '/members/m1', { role: 2 }],
    ['removeMember', () => TestBed.inject(MembersApi).removeMember('c1', 'm1'), 'DELETE', '/members/m1', null],
    ['unblockMember', () => TestBed.inject(MembersApi).unblockMember('c1', 'm1'), 'POST', '/members/m1/unblock', {}],
    ['getMemberSubscription', () => TestBed.inject(MembersApi).getMemberSubscription('c1', 'm1'), 'GET', '/members/m1/subscription', null],
    ['cancelMemberSubscription', () => TestBed.inject(MembersApi).cancelMemberSubscription('c1', 'm1'), 'POST', '/members/m1/cancel-subscription', {}],
    ['getMemberRevenue', () => TestBed.inject(MembersApi).getMemberRevenue('c1', 'm1'), 'GET', '/members/m1/revenue', null],
    ['exportMembersCsv', () => TestBed.inject(MembersApi).exportMembersCsv('c1'), 'GET', '/members/export', null],
  ] as [string, () => Observable<unknown>, string, string, object | null][])('%s is %s %s', (_, call, method, path, body) => {
    call().subscribe();
    const request = backend.expectOne(`${TEST_API}/community/c1${path}`);
    expect(request.request.method).toBe(method);
    expect(request.request.body ?? null).toEqual(body);
    request.flush(path.endsWith('export') ? new Blob(['a,b']) : { success: true });
  });
});
