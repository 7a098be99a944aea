import { HttpClient, HttpErrorResponse } from '@angular/common/http';
import { provideHttpClient, withInterceptors } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting, TestRequest } from '@angular/common/http/testing';
import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter, Router } from '@angular/router';
import { firstValueFrom } from 'rxjs';
import { storeSession, TEST_API, testUser } from '../../test-support/session-fixtures';
import { API_BASE_URL } from '../api/api-base-url';
import { ApiService } from '../api/api.service';
import { authInterceptor } from './auth.interceptor';
import { AuthService } from './auth.service';
import { skipAuthContext } from './skip-auth';

@Component({ template: '' })
class BlankPage {}

const UNAUTHORIZED = { status: 401, statusText: 'Unauthorized' };

describe('auth interceptor', () => {
  let http: HttpClient;
  let backend: HttpTestingController;
  let router: Router;

  beforeEach(async () => {
    localStorage.clear();
    storeSession(testUser());
    TestBed.configureTestingModule({
      providers: [
        provideHttpClient(withInterceptors([authInterceptor])),
        provideHttpClientTesting(),
        provideRouter([{ path: '**', component: BlankPage }]),
        { provide: API_BASE_URL, useValue: TEST_API },
      ],
    });
    http = TestBed.inject(HttpClient);
    backend = TestBed.inject(HttpTestingController);
    router = TestBed.inject(Router);
    await router.navigateByUrl('/app/community/x/post/y');
  });

  afterEach(() => backend.verify());

  function send(path: string) {
    const result = { value: undefined as unknown, error: undefined as HttpErrorResponse | undefined };
    const done = new Promise<void>((resolve) =>
      http.get(`${TEST_API}${path}`).subscribe({
        next: (value) => (result.value = value),
        error: (error: HttpErrorResponse) => {
          result.error = error;
          resolve();
        },
        complete: () => resolve(),
      }),
    );
    return { result, done };
  }

  function pending(path: string): TestRequest[] {
    return backend.match((request) => request.url === `${TEST_API}${path}`);
  }

  const settle = () => new Promise((resolve) => setTimeout(resolve));

  /** Each path was sent again with the new token; answer it. */
  function answerResent(paths: string[], token: string): void {
    for (const path of paths) {
      const resent = backend.expectOne(`${TEST_API}${path}`);
      expect(resent.request.headers.get('Authorization')).toBe(`Bearer ${token}`);
      resent.flush({ success: true });
    }
  }

  it('adds the bearer token to platform requests', () => {
    send('/community/mine');
    expect(backend.expectOne(`${TEST_API}/community/mine`).request.headers.get('Authorization')).toBe('Bearer access-1');
  });

  it.each([
    ['a host outside the API', 'https://storage.video.example/upload/abc', false],
    ['an address that only starts like the API', `${TEST_API}x/leak`, false],
    ['the sign-in request', `${TEST_API}/auth/login`, false],
    ['the renewal request', `${TEST_API}/auth/refresh`, false],
    ['the sign-out request', `${TEST_API}/auth/logout`, true],
  ])('bearer token on %s: %s', (_label, url, withToken) => {
    http.post(url, {}).subscribe({ error: () => undefined });
    expect(backend.expectOne(url).request.headers.has('Authorization')).toBe(withToken);
  });

  it('sends public reads without a token and leaves their 401 alone', async () => {
    const done = firstValueFrom(http.get(`${TEST_API}/config/platform`, { context: skipAuthContext() })).catch((e: HttpErrorResponse) => e.status);
    const request = backend.expectOne(`${TEST_API}/config/platform`);
    expect(request.request.headers.has('Authorization')).toBe(false);
    request.flush(null, UNAUTHORIZED);
    expect(await done).toBe(401);
    expect(pending('/auth/refresh')).toHaveLength(0);
  });

  it('renews once for three requests failing together and resends each with the new token', async () => {
    const calls = ['/community/mine', '/notifications', '/user/profile'].map((path) => ({ path, ...send(path) }));
    for (const call of calls) backend.expectOne(`${TEST_API}${call.path}`).flush(null, UNAUTHORIZED);

    const renewals = pending('/auth/refresh');
    expect(renewals).toHaveLength(1);
    expect(renewals[0].request.body).toEqual({ refreshToken: 'refresh-1' });
    renewals[0].flush({ success: true, token: 'access-2', refreshToken: 'refresh-2' });

    for (const call of calls) {
      const resent = backend.expectOne(`${TEST_API}${call.path}`);
      expect(resent.request.headers.get('Authorization')).toBe('Bearer access-2');
      resent.flush({ success: true, path: call.path });
    }
    await Promise.all(calls.map((call) => call.done));
    expect(calls.map((call) => call.result.value)).toEqual(calls.map((call) => ({ success: true, path: call.path })));
    expect(localStorage.getItem('auth_token')).toBe('access-2');
    expect(localStorage.getItem('auth_refresh_token')).toBe('refresh-2');
  });

  it.each([
    ['refused', (request: TestRequest) => request.flush({ success: false, message: 'expired' })],
    ['answered without a refresh token', (request: TestRequest) => request.flush({ success: true, token: 'access-2' })],
    ['failed', (request: TestRequest) => request.flush({ success: false }, { status: 500, statusText: 'Server Error' })],
  ])('a renewal that is %s fails all three and opens /login once with the return address', async (_label, answer) => {
    const navigate = vi.spyOn(router, 'navigate');
    const calls = ['/community/mine', '/notifications', '/user/profile'].map((path) => ({ path, ...send(path) }));
    for (const call of calls) backend.expectOne(`${TEST_API}${call.path}`).flush(null, UNAUTHORIZED);
    answer(backend.expectOne(`${TEST_API}/auth/refresh`));
    await Promise.all(calls.map((call) => call.done));
    await settle();

    expect(calls.every((call) => call.result.error instanceof HttpErrorResponse)).toBe(true);
    expect(calls.slice(1).map((call) => call.result.error?.status)).toEqual([401, 401]);
    expect(navigate).toHaveBeenCalledTimes(1);
    expect(navigate).toHaveBeenCalledWith(['/login'], { queryParams: { returnUrl: '/app/community/x/post/y' } });
    expect(TestBed.inject(AuthService).isAuthenticated()).toBe(false);
    expect(localStorage.getItem('auth_token')).toBeNull();
  });

  it('opens /login without a return address when the page shown is not in the signed-in area', async () => {
    await router.navigateByUrl('/master-admin');
    const navigate = vi.spyOn(router, 'navigate');
    const call = send('/community/mine');
    backend.expectOne(`${TEST_API}/community/mine`).flush(null, UNAUTHORIZED);
    backend.expectOne(`${TEST_API}/auth/refresh`).flush({ success: false });
    await call.done;
    await settle();
    expect(navigate).toHaveBeenCalledWith(['/login'], {});
  });

  it.each(['/community/abc/posts/feed', '/feed', '/community/slug/my-community/home', '/master-admin/feed/warmup-all'])(
    'a 401 from %s with an expired token renews it and sends the request again',
    async (path) => {
      const call = send(path);
      backend.expectOne(`${TEST_API}${path}`).flush(null, UNAUTHORIZED);
      backend.expectOne(`${TEST_API}/auth/refresh`).flush({ success: true, token: 'access-2', refreshToken: 'refresh-2' });
      const resent = backend.expectOne(`${TEST_API}${path}`);
      expect(resent.request.headers.get('Authorization')).toBe('Bearer access-2');
      resent.flush({ success: true });
      await call.done;
      expect(call.result.value).toEqual({ success: true });
    },
  );

  it.each(['/community/abc/posts/feed', '/feed', '/community/slug/my-community/home'])(
    'a 401 from %s for a visitor without a token neither renews nor signs out',
    async (path) => {
      localStorage.removeItem('auth_token');
      const call = send(path);
      backend.expectOne(`${TEST_API}${path}`).flush(null, UNAUTHORIZED);
      await call.done;
      expect(call.result.error?.status).toBe(401);
      expect(pending('/auth/refresh')).toHaveLength(0);
      expect(TestBed.inject(AuthService).isAuthenticated()).toBe(true);
    },
  );

  it('passes a second 401 of a resent request to the caller without renewing again', async () => {
    const call = send('/community/mine');
    backend.expectOne(`${TEST_API}/community/mine`).flush(null, UNAUTHORIZED);
    backend.expectOne(`${TEST_API}/auth/refresh`).flush({ success: true, token: 'access-2', refreshToken: 'refresh-2' });
    backend.expectOne(`${TEST_API}/community/mine`).flush(null, UNAUTHORIZED);
    await call.done;
    expect(call.result.error?.status).toBe(401);
    expect(pending('/auth/refresh')).toHaveLength(0);
  });

  it('signs out at once when no refresh token is stored', async () => {
    localStorage.removeItem('auth_refresh_token');
    const navigate = vi.spyOn(router, 'navigate');
    const call = send('/community/mine');
    backend.expectOne(`${TEST_API}/community/mine`).flush(null, UNAUTHORIZED);
    await call.done;
    await settle();
    expect(call.result.error?.status).toBe(401);
    expect(pending('/auth/refresh')).toHaveLength(0);
    expect(navigate).toHaveBeenCalledWith(['/login'], { queryParams: { returnUrl: '/app/community/x/post/y' } });
    expect(localStorage.getItem('current_user')).toBeNull();
  });

  it('resends a late 401 sent with a token that was renewed meanwhile, without renewing', async () => {
    const first = send('/community/mine');
    const late = send('/notifications');
    backend.expectOne(`${TEST_API}/community/mine`).flush(null, UNAUTHORIZED);
    backend.expectOne(`${TEST_API}/auth/refresh`).flush({ success: true, token: 'access-2', refreshToken: 'refresh-2' });
    backend.expectOne(`${TEST_API}/community/mine`).flush({ success: true });
    await first.done;

    backend.expectOne(`${TEST_API}/notifications`).flush(null, UNAUTHORIZED);
    expect(pending('/auth/refresh')).toHaveLength(0);
    const resent = backend.expectOne(`${TEST_API}/notifications`);
    expect(resent.request.headers.get('Authorization')).toBe('Bearer access-2');
    resent.flush({ success: true });
    await late.done;
    expect(late.result.value).toEqual({ success: true });
  });

  it('keeps a newer renewal in charge when an older one finishes, so the refresh token is spent once', async () => {
    // Renewal 1 succeeds; its starting request is resent and still outstanding.
    const first = send('/community/mine');
    backend.expectOne(`${TEST_API}/community/mine`).flush(null, UNAUTHORIZED);
    backend.expectOne(`${TEST_API}/auth/refresh`).flush({ success: true, token: 'access-2', refreshToken: 'refresh-2' });
    const firstResent = backend.expectOne(`${TEST_API}/community/mine`);

    // The new token is refused too: renewal 2 starts with refresh-2.
    const second = send('/notifications');
    backend.expectOne(`${TEST_API}/notifications`).flush(null, UNAUTHORIZED);
    const renewal2 = backend.expectOne(`${TEST_API}/auth/refresh`);
    expect(renewal2.request.body).toEqual({ refreshToken: 'refresh-2' });

    // The older chain ends while renewal 2 is in flight; a further 401 must wait for renewal 2.
    firstResent.flush({ success: true });
    await first.done;
    const third = send('/user/profile');
    backend.expectOne(`${TEST_API}/user/profile`).flush(null, UNAUTHORIZED);
    expect(pending('/auth/refresh')).toHaveLength(0);

    renewal2.flush({ success: true, token: 'access-3', refreshToken: 'refresh-3' });
    answerResent(['/notifications', '/user/profile'], 'access-3');
    await Promise.all([second.done, third.done]);
    expect([second.result.value, third.result.value]).toEqual([{ success: true }, { success: true }]);
  });

  it('finishes the renewal for the others when the request that started it is cancelled', async () => {
    const starter = http.get(`${TEST_API}/community/mine`).subscribe({ error: () => undefined });
    const other = send('/notifications');
    backend.expectOne(`${TEST_API}/community/mine`).flush(null, UNAUTHORIZED);
    backend.expectOne(`${TEST_API}/notifications`).flush(null, UNAUTHORIZED);
    const renewal = backend.expectOne(`${TEST_API}/auth/refresh`);
    starter.unsubscribe();
    expect(renewal.cancelled).toBe(false);

    const later = send('/user/profile');
    backend.expectOne(`${TEST_API}/user/profile`).flush(null, UNAUTHORIZED);
    expect(pending('/auth/refresh')).toHaveLength(0);

    renewal.flush({ success: true, token: 'access-2', refreshToken: 'refresh-2' });
    answerResent(['/notifications', '/user/profile'], 'access-2');
    await Promise.all([other.done, later.done]);
    expect([other.result.value, later.result.value]).toEqual([{ success: true }, { success: true }]);
  });

  it('a page being left keeps the session: a renewal its unloading aborts signs nobody out, and none starts then', async () => {
    const navigate = vi.spyOn(router, 'navigate');
    const starter = send('/community/mine');
    backend.expectOne(`${TEST_API}/community/mine`).flush(null, UNAUTHORIZED);
    const renewal = backend.expectOne(`${TEST_API}/auth/refresh`);
    window.dispatchEvent(new PageTransitionEvent('pagehide'));
    renewal.error(new ProgressEvent('abort'));
    const late = send('/notifications');
    backend.expectOne(`${TEST_API}/notifications`).flush(null, UNAUTHORIZED);
    await Promise.all([starter.done, late.done]);
    await settle();

    expect(pending('/auth/refresh')).toHaveLength(0);
    expect([starter.result.error?.status, late.result.error?.status]).toEqual([0, 401]);
    expect(navigate).not.toHaveBeenCalled();
    expect([localStorage.getItem('auth_refresh_token'), localStorage.getItem('current_user')]).not.toContain(null);

    // Restored from the back-forward cache, the page renews again as before.
    window.dispatchEvent(new PageTransitionEvent('pageshow'));
    const after = send('/user/profile');
    backend.expectOne(`${TEST_API}/user/profile`).flush(null, UNAUTHORIZED);
    backend.expectOne(`${TEST_API}/auth/refresh`).flush({ success: true, token: 'access-2', refreshToken: 'refresh-2' });
    answerResent(['/user/profile'], 'access-2');
    await after.done;
    expect(after.result.value).toEqual({ success: true });
  });

  it('a wrong password is the sign-in page\'s to show: no renewal', async () => {
    const answer = firstValueFrom(TestBed.inject(ApiService).login({ email: 'a@b.c', password: 'x' })).catch((e: HttpErrorResponse) => e.status);
    backend.expectOne(`${TEST_API}/auth/login`).flush({ success: false, message: 'Invalid credentials' }, UNAUTHORIZED);
    expect(await answer).toBe(401);
    expect(pending('/auth/refresh')).toHaveLength(0);
  });

  describe('answers of a session that has ended', () => {
    async function signInAsNext(): Promise<AuthService> {
      const auth = TestBed.inject(AuthService);
      await auth.logout();
      auth.saveAuthentication('next-access', 'next-refresh', testUser({ id: 'next-user' }));
      return auth;
    }

    it('a late 401 is neither resent with the next user\'s token nor renewed', async () => {
      const late = send('/user/profile');
      const request = backend.expectOne(`${TEST_API}/user/profile`);
      const auth = await signInAsNext();
      request.flush(null, UNAUTHORIZED);
      await late.done;
      expect(late.result.error?.status).toBe(401);
      expect(pending('/user/profile')).toHaveLength(0);
      expect(pending('/auth/refresh')).toHaveLength(0);
      expect([auth.getToken(), auth.user()?.id]).toEqual(['next-access', 'next-user']);
    });

    it('a late 401 after sign-out starts no renewal with the spent refresh token and no second sign-out', async () => {
      const late = send('/user/profile');
      const request = backend.expectOne(`${TEST_API}/user/profile`);
      await TestBed.inject(AuthService).logout();
      await router.navigateByUrl('/login?returnUrl=%2Fapp%2Fcommunity%2Fx');
      request.flush(null, UNAUTHORIZED);
      await late.done;
      await settle();
      expect(pending('/auth/refresh')).toHaveLength(0);
      expect(router.url).toBe('/login?returnUrl=%2Fapp%2Fcommunity%2Fx');
    });

    it('a renewal answered after sign-out stores nothing, and the next user\'s 401 renews with their own token', async () => {
      const old = send('/community/mine');
      backend.expectOne(`${TEST_API}/community/mine`).flush(null, UNAUTHORIZED);
      const oldRenewal = backend.expectOne(`${TEST_API}/auth/refresh`);
      const auth = await signInAsNext();

      const next = send('/notifications');
      backend.expectOne(`${TEST_API}/notifications`).flush(null, UNAUTHORIZED);
      const nextRenewal = backend.expectOne(`${TEST_API}/auth/refresh`);
      expect(nextRenewal.request.body).toEqual({ refreshToken: 'next-refresh' });

      oldRenewal.flush({ success: true, token: 'old-access-2', refreshToken: 'old-refresh-2' });
      await old.done;
      expect(old.result.error?.status).toBe(401);
      expect(auth.getToken()).toBe('next-access');

      nextRenewal.flush({ success: true, token: 'next-access-2', refreshToken: 'next-refresh-2' });
      answerResent(['/notifications'], 'next-access-2');
      await next.done;
      expect([auth.getToken(), auth.user()?.id]).toEqual(['next-access-2', 'next-user']);
    });
  });
});
