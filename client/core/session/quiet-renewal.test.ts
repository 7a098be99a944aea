import { HttpClient, HttpErrorResponse, provideHttpClient, withInterceptors } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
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

  it('on a refusal keeps the session and fails the requests that waited for it', async () => {
    const quiet = renewal.renewQuietly();
    const request = send('/community/mine');
    backend.expectOne(`${TEST_API}/community/mine`).flush({}, { status: 401, statusText: 'Unauthorized' });
    await settle();
    backend.expectOne(REFRESH).flush({ success: false });
    expect(await quiet).toBe(false);
    expect(((await request.outcome) as HttpErrorResponse).status).toBe(401);
    expect([auth.user()?.id, auth.getToken()]).toEqual([testUser().id, 'access-1']);
  });

  it('without a refresh token sends nothing', async () => {
    localStorage.removeItem('auth_refresh_token');
    expect(await renewal.renewQuietly()).toBe(false);
    backend.expectNone(REFRESH);
  });
});
