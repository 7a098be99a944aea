import { HttpErrorResponse, provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { Observable, of, throwError } from 'rxjs';
import { ResultEnvelope } from '../records/result-envelope';
import { TEST_API } from '../../test-support/session-fixtures';
import { SKIP_AUTH } from '../session/skip-auth';
import { API_BASE_URL } from './api-base-url';
import { ApiService } from './api.service';
import { queryParams } from './query-params';
import { RequestState } from './request-state';

describe('REST conventions', () => {
  it.each([
    [{ page: undefined, pageSize: 20 }, 'pageSize=20'],
    [{ category: '', page: 1 }, 'page=1'],
    [{ active: false, limit: 0 }, 'active=false&limit=0'],
    [{ q: 'a b&c', empty: null }, 'q=a%20b%26c'],
  ])('query from %o is "%s"', (values, expected) => {
    expect(queryParams(values).toString()).toBe(expected);
  });

  it('leaves out a page number or size of 0 where a list asks for it', () => {
    expect(queryParams({ page: 0, pageSize: 0, minimum: 0 }, { omitZero: ['page', 'pageSize'] }).toString()).toBe('minimum=0');
  });

  describe('operations', () => {
    let api: ApiService;
    let backend: HttpTestingController;

    beforeEach(() => {
      TestBed.configureTestingModule({
        providers: [provideHttpClient(), provideHttpClientTesting(), { provide: API_BASE_URL, useValue: TEST_API }],
      });
      api = TestBed.inject(ApiService);
      backend = TestBed.inject(HttpTestingController);
    });

    afterEach(() => backend.verify());

    it('signs in with the community only when one is given', () => {
      api.login({ email: 'a@b.co', password: 'pw' }).subscribe();
      api.login({ email: 'a@b.co', password: 'pw', communitySlug: 'chess' }).subscribe();
      const [plain, withCommunity] = backend.match(`${TEST_API}/auth/login`);
      expect(plain.request.body).toEqual({ email: 'a@b.co', password: 'pw' });
      expect(withCommunity.request.body).toEqual({ email: 'a@b.co', password: 'pw', communitySlug: 'chess' });
    });

    it('marks public reads and encodes a slug placed into the path', () => {
      api.getCommunityHomeBySlugPublic('a/b c').subscribe();
      api.resolveDomain('learn.example.org').subscribe();
      api.getMyCommunities().subscribe();
      const home = backend.expectOne(`${TEST_API}/community/slug/a%2Fb%20c/home`);
      const domain = backend.expectOne((request) => request.url === `${TEST_API}/community/resolve-domain`);
      const mine = backend.expectOne(`${TEST_API}/community/mine`);
      expect(domain.request.params.get('domain')).toBe('learn.example.org');
      expect([home.request.context.get(SKIP_AUTH), domain.request.context.get(SKIP_AUTH), mine.request.context.get(SKIP_AUTH)]).toEqual([true, true, false]);
    });

    it.each([
      ['register', (api: ApiService) => api.register({ email: 'a@b.co', password: 'pw', firstName: 'A', lastName: 'B', themePreference: 'light' }), 'POST', '/auth/register', { email: 'a@b.co', password: 'pw', firstName: 'A', lastName: 'B', themePreference: 'light' }],
      ['register for a community', (api: ApiService) => api.register({ email: 'a@b.co', password: 'pw', firstName: 'A', lastName: 'B', themePreference: 'dark', communitySlug: 'chess' }), 'POST', '/auth/register', { email: 'a@b.co', password: 'pw', firstName: 'A', lastName: 'B', themePreference: 'dark', communitySlug: 'chess' }],
      ['register for a community through a referral', (api: ApiService) => api.register({ email: 'a@b.co', password: 'pw', firstName: 'A', lastName: 'B', themePreference: 'dark', communitySlug: 'chess', referralCode: 'MIA1' }), 'POST', '/auth/register', { email: 'a@b.co', password: 'pw', firstName: 'A', lastName: 'B', themePreference: 'dark', communitySlug: 'chess', referralCode: 'MIA1' }],
      ['a referral without its community is not sent', (api: ApiService) => api.register({ email: 'a@b.co', password: 'pw', firstName: 'A', lastName: 'B', themePreference: 'dark', referralCode: 'MIA1' }), 'POST', '/auth/register', { email: 'a@b.co', password: 'pw', firstName: 'A', lastName: 'B', themePreference: 'dark' }],
      ['forgotPassword', (api: ApiService) => api.forgotPassword('a@b.co'), 'POST', '/auth/forgot-password', { email: 'a@b.co' }],
      ['resetPassword', (api: ApiService) => api.resetPassword('tok', 'new-pass'), 'POST', '/auth/reset-password', { token: 'tok', newPassword: 'new-pass' }],
      ['verifyEmail', (api: ApiService) => api.verifyEmail('tok', 'u1'), 'POST', '/auth/verify-email', { token: 'tok', userId: 'u1' }],
      ['resendVerificationEmail', (api: ApiService) => api.resendVerificationEmail(), 'POST', '/auth/resend-verification', {}],
      ['getUserInterests', (api: ApiService) => api.getUserInterests(), 'GET', '/user/interests', null],
      ['saveUserInterests', (api: ApiService) => api.saveUserInterests(['Music', 'Gaming']), 'POST', '/user/interests', { categories: ['Music', 'Gaming'] }],
      ['checkUsername', (api: ApiService) => api.checkUsername('a b/c'), 'GET', '/user/check-username/a%20b%2Fc', null],
      ['getProfile', (api: ApiService) => api.getProfile(), 'GET', '/user/profile', null],
      ['getCommunityHome', (api: ApiService) => api.getCommunityHome('c1'), 'GET', '/community/c1/home', null],
      ['getCommunityHome with an odd id', (api: ApiService) => api.getCommunityHome('../x'), 'GET', '/community/..%2Fx/home', null],
    ])('%s sends %s %s', (_name, call, method, path, body) => {
      call(api).subscribe();
      const request = backend.expectOne(`${TEST_API}${path}`);
      expect(request.request.method).toBe(method);
      expect(request.request.body).toEqual(body);
      expect(request.request.context.get(SKIP_AUTH)).toBe(false);
    });

    it('browses with only the given parameters and checks unsubscribe links by query', () => {
      api.browseCommunities({ page: 1, pageSize: 100 }).subscribe();
      api.browseCommunities({ category: 'Music & Art' }).subscribe();
      api.validateUnsubscribe('t&1').subscribe();
      api.confirmUnsubscribe('t&1').subscribe();
      const browse = backend.match((request) => request.url === `${TEST_API}/community/browse`);
      expect(browse.map((request) => request.request.params.toString())).toEqual(['page=1&pageSize=100', 'category=Music%20%26%20Art']);
      const check = backend.expectOne((request) => request.url === `${TEST_API}/email/unsubscribe/validate`);
      const confirm = backend.expectOne((request) => request.url === `${TEST_API}/email/unsubscribe`);
      expect(check.request.params.get('token')).toBe('t&1');
      expect([confirm.request.method, confirm.request.body, confirm.request.params.get('token')]).toEqual(['POST', {}, 't&1']);
    });

    it('sends the profile fields that are given, an emptied one as "" so that it clears, and leaves the others out', () => {
      api.updateProfile({ firstName: 'A', lastName: '', themePreference: 'light', bio: '', website: undefined }).subscribe();
      const request = backend.expectOne(`${TEST_API}/user/profile`);
      expect(request.request.method).toBe('PUT');
      expect(request.request.body).toEqual({ firstName: 'A', lastName: '', themePreference: 'light', bio: '' });
    });

    it('names this device by its stored renewal token, and sends no such header without one', () => {
      localStorage.setItem('auth_refresh_token', 'refresh-7');
      api.getSessions().subscribe();
      api.revokeAllOtherSessions().subscribe();
      const [list, revokeOthers] = backend.match((request) => request.url === `${TEST_API}/user/sessions`);
      expect([list.request.method, list.request.headers.get('X-Current-Token')]).toEqual(['GET', 'refresh-7']);
      expect([revokeOthers.request.method, revokeOthers.request.headers.get('X-Current-Token')]).toEqual(['DELETE', 'refresh-7']);
      localStorage.removeItem('auth_refresh_token');
      api.getSessions().subscribe();
      expect(backend.expectOne(`${TEST_API}/user/sessions`).request.headers.has('X-Current-Token')).toBe(false);
    });

    it('revokes one session by its encoded id and deletes the account with the password in the body', () => {
      api.revokeSession('../account').subscribe();
      api.deleteAccount('secret pw').subscribe();
      api.changePassword({ currentPassword: 'old', newPassword: 'newer1', confirmPassword: 'newer1' }).subscribe();
      expect(backend.expectOne(`${TEST_API}/user/sessions/..%2Faccount`).request.method).toBe('DELETE');
      const remove = backend.expectOne(`${TEST_API}/user/account`);
      expect([remove.request.method, remove.request.body]).toEqual(['DELETE', { password: 'secret pw' }]);
      expect(backend.expectOne(`${TEST_API}/auth/change-password`).request.body).toEqual({ currentPassword: 'old', newPassword: 'newer1', confirmPassword: 'newer1' });
    });
  });

  describe('answer handling', () => {
    type ItemsAnswer = ResultEnvelope & { items?: number[] };
    const httpError = (status: number, body: unknown): Observable<ItemsAnswer> => throwError(() => new HttpErrorResponse({ status, error: body }));
    const answered = (body: ItemsAnswer): Observable<ItemsAnswer> => of(body);

    it.each([
      ['a success', answered({ success: true, items: [1] }), { ok: true, value: [1] }],
      ['a refusal with a message', answered({ success: false, message: 'Nope' }), { ok: false, kind: 'refused', message: 'Nope' }],
      ['a refusal without one', answered({ success: false }), { ok: false, kind: 'refused', message: 'Failed to load' }],
      ['an error with a body message', httpError(400, { success: false, message: 'Bad title' }), { ok: false, kind: 'failed', message: 'Bad title' }],
      ['an error without a body message', httpError(500, null), { ok: false, kind: 'failed', message: 'Network trouble' }],
      ['no access', httpError(403, { success: false }), { ok: false, kind: 'forbidden', message: 'Members only' }],
      ['not found', httpError(404, { success: false }), { ok: false, kind: 'not-found', message: 'Not here' }],
      ['no server (the browser\'s own wording is not shown)', httpError(0, new TypeError('Failed to fetch')), { ok: false, kind: 'failed', message: 'Network trouble' }],
    ])('%s', async (_label, answer, expected) => {
      const state = new RequestState();
      const outcome = await state.run(answer, (a) => a.items, {
        fallback: 'Failed to load',
        errorFallback: 'Network trouble',
        forbidden: 'Members only',
        notFound: 'Not here',
      });
      expect(outcome).toMatchObject(expected);
      expect(state.loading()).toBe(false);
      expect(state.error()).toBe('message' in expected ? expected.message : '');
    });

    it('reads `Message` from upload errors only where asked', async () => {
      const state = new RequestState();
      const upload = httpError(400, { Message: 'Too large' });
      expect(await state.run(upload, () => 1, { fallback: 'Upload failed', acceptCapitalised: true })).toMatchObject({ message: 'Too large' });
      expect(await state.run(upload, () => 1, { fallback: 'Upload failed' })).toMatchObject({ message: 'Upload failed' });
    });
  });
});
