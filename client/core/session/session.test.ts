import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting, TestRequest } from '@angular/common/http/testing';
import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter, Router } from '@angular/router';
import { storeSession, TEST_API, testUser } from '../../test-support/session-fixtures';
import { API_BASE_URL } from '../api/api-base-url';
import { ErrorReportingService } from '../error-reporting/error-reporting.service';
import { AuthService } from './auth.service';
import { SignOutService } from './sign-out.service';

@Component({ template: '' })
class BlankPage {}

describe('session', () => {
  let setUser: ReturnType<typeof vi.fn>;

  beforeEach(() => {
    localStorage.clear();
    setUser = vi.fn();
    TestBed.configureTestingModule({
      providers: [
        provideHttpClient(),
        provideHttpClientTesting(),
        provideRouter([{ path: '**', component: BlankPage }]),
        { provide: API_BASE_URL, useValue: TEST_API },
        { provide: ErrorReportingService, useValue: { setUser } },
      ],
    });
  });

  it('counts as signed out with tokens but no stored user, or an unreadable one', () => {
    storeSession(null);
    expect(TestBed.inject(AuthService).isAuthenticated()).toBe(false);
    localStorage.setItem('current_user', '{broken');
    TestBed.inject(AuthService).reloadUser();
    expect(TestBed.inject(AuthService).isAuthenticated()).toBe(false);
  });

  it('derives initials, colour and master access from the stored user', () => {
    storeSession(testUser({ firstName: '', lastName: '', email: 'zoe@x.io', profileColor: '#112233', masterAccess: true }));
    const auth = TestBed.inject(AuthService);
    expect([auth.isAuthenticated(), auth.userInitials(), auth.userProfileColor(), auth.isMasterAdmin()]).toEqual([true, 'Z', '#112233', true]);
  });

  it('signs out locally: clean-ups in order with the token, failures skipped, keys removed', async () => {
    storeSession(testUser(), 'access-9');
    const auth = TestBed.inject(AuthService);
    const calls: string[] = [];
    const removed = vi.fn();
    auth.registerLogoutCleanup(async (token) => void calls.push(`hub:${token}`));
    auth.registerLogoutCleanup(() => {
      throw new Error('push unregister failed');
    });
    auth.registerLogoutCleanup((token) => void calls.push(`last:${token}`));
    auth.registerLogoutCleanup(removed);
    auth.unregisterLogoutCleanup(removed);

    await auth.logout();
    expect(calls).toEqual(['hub:access-9', 'last:access-9']);
    expect(removed).not.toHaveBeenCalled();
    expect(['auth_token', 'auth_refresh_token', 'current_user'].map((key) => localStorage.getItem(key))).toEqual([null, null, null]);
    expect(auth.user()).toBeNull();
    expect(setUser).toHaveBeenLastCalledWith(null);
  });

  it('keeps the user it stores whole and tells error reporting', () => {
    const auth = TestBed.inject(AuthService);
    const user = { ...testUser(), lastSeenAt: '2026-02-02' };
    auth.saveAuthentication('t', 'r', user);
    expect(JSON.parse(localStorage.getItem('current_user') ?? '')).toEqual(user);
    expect(setUser).toHaveBeenCalledWith(user);
  });

  it.each([
    ['answers', (request: TestRequest) => request.flush({ success: true })],
    ['fails', (request: TestRequest) => request.flush(null, { status: 500, statusText: 'Error' })],
  ])('user sign-out goes to / whether the platform\'s logout %s', async (_label, answer) => {
    storeSession(testUser());
    const router = TestBed.inject(Router);
    await router.navigateByUrl('/app/profile');
    const done = TestBed.inject(SignOutService).signOut();
    const request = TestBed.inject(HttpTestingController).expectOne(`${TEST_API}/auth/logout`);
    expect(request.request.body).toEqual({ refreshToken: 'refresh-1' });
    answer(request);
    await done;
    expect(router.url).toBe('/');
    expect(TestBed.inject(AuthService).isAuthenticated()).toBe(false);
  });

  it('user sign-out without a refresh token skips the platform call', async () => {
    storeSession(testUser(), 'access-1', null);
    await TestBed.inject(SignOutService).signOut();
    TestBed.inject(HttpTestingController).expectNone(`${TEST_API}/auth/logout`);
    expect(TestBed.inject(AuthService).isAuthenticated()).toBe(false);
  });
});
