import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { Observable } from 'rxjs';
import { API_BASE_URL } from '../../core/api/api-base-url';
import { SKIP_AUTH } from '../../core/session/skip-auth';
import { TEST_API } from '../../test-support/session-fixtures';
import { PeopleApi } from './people.api';

describe('people operations', () => {
  let api: PeopleApi;
  let backend: HttpTestingController;

  beforeEach(() => {
    TestBed.configureTestingModule({ providers: [provideHttpClient(), provideHttpClientTesting(), { provide: API_BASE_URL, useValue: TEST_API }] });
    api = TestBed.inject(PeopleApi);
    backend = TestBed.inject(HttpTestingController);
  });

  afterEach(() => backend.verify());

  it.each<[string, (api: PeopleApi) => Observable<unknown>, string, string, unknown]>([
    ['a profile by a typed name', (people) => people.getPublicProfile('../blocks'), 'GET', '/public/profiles/..%2Fblocks', null],
    ['a profile by id', (people) => people.getPublicProfileById('a b'), 'GET', '/public/profiles/by-id/a%20b', null],
    ['follow', (people) => people.followUser('u1'), 'POST', '/follows/u1', {}],
    ['unfollow', (people) => people.unfollowUser('u1'), 'DELETE', '/follows/u1', null],
    ['follow status', (people) => people.getFollowStatus('u1'), 'GET', '/follows/u1/status', null],
    ['block', (people) => people.blockUser('u/1'), 'POST', '/blocks/u%2F1', {}],
    ['unblock', (people) => people.unblockUser('u1'), 'DELETE', '/blocks/u1', null],
    ['blocked users', (people) => people.getBlockedUsers(), 'GET', '/blocks', null],
    ['block status', (people) => people.getBlockStatus('u1'), 'GET', '/blocks/u1/status', null],
  ])('%s', (_name, call, method, path, body) => {
    call(api).subscribe();
    const request = backend.expectOne(`${TEST_API}${path}`);
    expect([request.request.method, request.request.body ?? null]).toEqual([method, body]);
    // Public profiles are read as the signed-in viewer, so that the answer can say whether they follow.
    expect(request.request.context.get(SKIP_AUTH)).toBe(false);
  });
});
