import { HttpClient, HttpErrorResponse, provideHttpClient, withInterceptors } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { NavigationEnd, provideRouter, Router } from '@angular/router';
import { storeSession, TEST_API, testUser } from '../../test-support/session-fixtures';
import { API_BASE_URL } from '../api/api-base-url';
import { authInterceptor } from './auth.interceptor';
import { AuthService } from './auth.service';
import { TokenRenewalService } from './token-renewal.service';

@Component({ template: '' })
class BlankPage {}

const REFRESH = `${TEST_API}/auth/refresh`;
const settle = () => new Promise((resolve) => setTimeout(resolve));

describe('quiet token renewal', () => {
  let http: HttpClient;
  let backend: HttpTestingController;
  let renewal: TokenRenewalService;
  let auth: AuthService;

  beforeEach(() => {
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
    renewal = TestBed.inject(TokenRenewalService);
    auth = TestBed.inject(AuthService);
  });

  afterEach(() => backend.verify());

  function send(path: string): { outcome: Promise<unknown> } {
    return { outcome: new Promise((resolve) => http.get(`${TEST_API}${path}`).subscribe({ next: resolve, error: resolve })) };
  }

  it('joins a renewal the interceptor already started instead of spending the refresh token twice', async () => {
    const request = send('/community/mine');
    backend.expectOne(`${TEST_API}/community/mine`).flush({}, { status: 401, statusText: 'Unauthorized' });
    const quiet = renewal.renewQuietly();
    backend.expectOne(REFRESH).flush({ success: true, token: 'access-2', refreshToken: 'refresh-2' });
    backend.expectOne(`${TEST_API}/community/mine`).flush({ success: true });
    expect(await quiet).toBe(true);
    await request.outcome;
    expect(auth.getToken()).toBe('access-2');
  });

  it('makes a request that fails meanwhile wait for it, then resends it with the new token', async () => {
    const quiet = renewal.renewQuietly();
    const refresh = backend.expectOne(REFRESH);
    expect(refresh.request.body).toEqual({ refreshToken: 'refresh-1' });
    const request = send('/community/mine');
    backend.expectOne(`${TEST_API}/community/mine`).flush({}, { status: 401, statusText: 'Unauthorized' });
    await settle();
    backend.expectNone(REFRESH);
    refresh.flush({ success: true, token: 'access-2', refreshToken: 'refresh-2' });
    expect(await quiet).toBe(true);
    const resent = backend.expectOne(`${TEST_API}/community/mine`);
    expect(resent.request.headers.get('Authorization')).toBe('Bearer access-2');
    resent.flush({ success: true });
    expect(await request.outcome).toEqual({ success: true });
    expect([auth.getToken(), auth.getRefreshToken()]).toEqual(['access-2', 'refresh-2']);
  });

  it('on a refusal with nobody waiting keeps the session: the next failing request decides', async () => {
    const quiet = renewal.renewQuietly();
    backend.expectOne(REFRESH).flush({ success: false });
    expect(await quiet).toBe(false);
    expect([auth.user()?.id, auth.getToken()]).toEqual([testUser().id, 'access-1']);
  });

  it('on a refusal that platform requests waited for, fails them and signs out once, keeping the page to return to', async () => {
    const router = TestBed.inject(Router);
    await router.navigateByUrl('/app/notifications');
    const navigations: string[] = [];
    router.events.subscribe((event) => event instanceof NavigationEnd && navigations.push(event.urlAfterRedirects));
    const quiet = renewal.renewQuietly();
    const first = send('/community/mine');
    const second = send('/notifications');
    backend.expectOne(`${TEST_API}/community/mine`).flush({}, { status: 401, statusText: 'Unauthorized' });
    backend.expectOne(`${TEST_API}/notifications`).flush({}, { status: 401, statusText: 'Unauthorized' });
    await settle();
    backend.expectOne(REFRESH).flush({ success: false });
    expect(await quiet).toBe(false);
    expect(((await first.outcome) as HttpErrorResponse).status).toBe(401);
    expect(((await second.outcome) as HttpErrorResponse).status).toBe(401);
    await settle();
    expect(auth.isAuthenticated()).toBe(false);
    expect(navigations).toEqual(['/login?returnUrl=%2Fapp%2Fnotifications']);
    backend.expectNone(REFRESH);
  });

  it('keeps no tokens from a renewal that finishes after sign-out', async () => {
    const quiet = renewal.renewQuietly();
    const refresh = backend.expectOne(REFRESH);
    await auth.logout();
    refresh.flush({ success: true, token: 'access-2', refreshToken: 'refresh-2' });
    expect(await quiet).toBe(false);
    expect([auth.getToken(), auth.getRefreshToken(), auth.isAuthenticated()]).toEqual([null, null, false]);
  });

  it('without a refresh token sends nothing', async () => {
    localStorage.removeItem('auth_refresh_token');
    expect(await renewal.renewQuietly()).toBe(false);
    backend.expectNone(REFRESH);
  });
});
