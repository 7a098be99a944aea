import { HttpErrorResponse } from '@angular/common/http';
import { Component } from '@angular/core';
import { ComponentFixture, TestBed } from '@angular/core/testing';
import { provideRouter, Router, RouterOutlet } from '@angular/router';
import { Observable, of, Subject, throwError } from 'rxjs';
import { testUser } from '../../test-support/session-fixtures';
import { ApiService } from '../api/api.service';
import { CommunityPublicHomeAnswer, LoginRequest } from '../api/platform-answers';
import { AuthResult } from '../records/auth-result';
import { AuthService } from '../session/auth.service';
import { LoginPage } from './login.page';

@Component({ template: '' })
class BlankPage {}

@Component({ imports: [RouterOutlet], template: '<router-outlet />' })
class RouterHost {}

describe('sign-in page', () => {
  let login: ReturnType<typeof vi.fn<(request: LoginRequest) => Observable<AuthResult>>>;
  let communityHome: ReturnType<typeof vi.fn<(slug: string) => Observable<CommunityPublicHomeAnswer>>>;

  beforeEach(() => {
    localStorage.clear();
    login = vi.fn(() => of({ success: true, token: 't', refreshToken: 'r', user: testUser() }));
    communityHome = vi.fn(() => of({ success: true, community: { name: 'Chess Club' } }));
    TestBed.configureTestingModule({
      providers: [
        provideRouter([
          { path: 'login', component: LoginPage },
          { path: '**', component: BlankPage },
        ]),
        { provide: ApiService, useValue: { login, getCommunityHomeBySlugPublic: communityHome } },
      ],
    });
  });

  async function open(address = '/login'): Promise<{ fixture: ComponentFixture<unknown>; element: HTMLElement; router: Router }> {
    const router = TestBed.inject(Router);
    const fixture = TestBed.createComponent(RouterHost);
    await router.navigateByUrl(address);
    await fixture.whenStable();
    fixture.detectChanges();
    return { fixture, element: fixture.nativeElement as HTMLElement, router };
  }

  async function submit(fixture: ComponentFixture<unknown>, email: string, password: string): Promise<void> {
    const element = fixture.nativeElement as HTMLElement;
    for (const [name, value] of [['email', email], ['password', password]]) {
      const input = element.querySelector(`input[name=${name}]`) as HTMLInputElement;
      input.value = value;
      input.dispatchEvent(new Event('input'));
    }
    element.querySelector('form')?.dispatchEvent(new Event('submit'));
    await fixture.whenStable();
    for (let i = 0; i < 3; i++) await new Promise((resolve) => setTimeout(resolve));
    fixture.detectChanges();
  }

  const errorText = (element: HTMLElement) => element.querySelector('.error')?.textContent?.trim() ?? '';

  it('shows the texts of the page', async () => {
    const { element } = await open();
    expect(element.textContent).toContain('Welcome back!');
    expect(element.textContent).toContain("We're so excited to see you again!");
    expect(element.querySelector('input[name=email]')?.getAttribute('autocomplete')).toBe('email');
    expect(element.querySelector('input[name=password]')?.getAttribute('autocomplete')).toBe('current-password');
    expect(element.querySelector('button[type=submit]')?.textContent?.trim()).toBe('Log In');
  });

  it.each([
    ['', 'secret', 'Please fill in all fields'],
    ['ada@example.com', '', 'Please fill in all fields'],
    ['ada@example', 'secret', 'Please enter a valid email address'],
    ['ada example@x.io', 'secret', 'Please enter a valid email address'],
  ])('"%s" / "%s" shows "%s" without calling the server', async (email, password, message) => {
    const { fixture, element } = await open();
    await submit(fixture, email, password);
    expect(errorText(element)).toBe(message);
    expect(login).not.toHaveBeenCalled();
  });

  it.each([
    ['/app/community/x', '/app/community/x'],
    ['/c/abc', '/app'],
    ['//evil.example/app', '/app'],
    [null, '/app'],
  ])('after signing in with returnUrl %s it opens %s', async (returnUrl, expected) => {
    const query = returnUrl ? `?returnUrl=${encodeURIComponent(returnUrl)}` : '';
    const { fixture, router } = await open(`/login${query}`);
    await submit(fixture, 'ada@example.com', 'secret');
    expect(login).toHaveBeenCalledWith({ email: 'ada@example.com', password: 'secret', communitySlug: undefined });
    expect(router.url).toBe(expected);
    expect(TestBed.inject(AuthService).user()?.email).toBe('ada@example.com');
    expect(localStorage.getItem('auth_refresh_token')).toBe('r');
  });

  it.each([
    ['success without a refresh token', of({ success: true, token: 't', user: testUser() }), 'Login failed'],
    ['a refusal with its message', of({ success: false, message: 'Invalid email or password' }), 'Invalid email or password'],
    ['an error with a body message', throwError(() => new HttpErrorResponse({ status: 401, error: { success: false, message: 'Account locked' } })), 'Account locked'],
    ['an error without one', throwError(() => new HttpErrorResponse({ status: 0, error: null })), 'An error occurred during login'],
  ])('%s shows "%s" and keeps the form usable', async (_label, answer, message) => {
    login.mockReturnValue(answer as Observable<AuthResult>);
    const { fixture, element, router } = await open();
    await submit(fixture, 'ada@example.com', 'secret');
    expect(errorText(element)).toBe(message);
    expect(router.url).toBe('/login');
    expect(TestBed.inject(AuthService).isAuthenticated()).toBe(false);
    expect((element.querySelector('input[name=email]') as HTMLInputElement).value).toBe('ada@example.com');
    expect((element.querySelector('button[type=submit]') as HTMLButtonElement).disabled).toBe(false);
  });

  it('disables the button while signing in', async () => {
    const pending = new Subject<AuthResult>();
    login.mockReturnValue(pending);
    const { fixture, element } = await open();
    await submit(fixture, 'ada@example.com', 'secret');
    expect((element.querySelector('button[type=submit]') as HTMLButtonElement).disabled).toBe(true);
    pending.next({ success: false });
    pending.complete();
  });

  it('names the community, signs in for it and carries both parameters to registration', async () => {
    const { fixture, element } = await open('/login?community=chess&returnUrl=%2Fapp%2Fcommunity%2Fx');
    expect(communityHome).toHaveBeenCalledWith('chess');
    expect(element.querySelector('.joining')?.textContent).toContain('Log in to join');
    expect(element.querySelector('.joining strong')?.textContent).toBe('Chess Club');
    const register = element.querySelector('.register a') as HTMLAnchorElement;
    expect(register.getAttribute('href')).toBe('/register?community=chess&returnUrl=%2Fapp%2Fcommunity%2Fx');
    await submit(fixture, 'ada@example.com', 'secret');
    expect(login).toHaveBeenCalledWith({ email: 'ada@example.com', password: 'secret', communitySlug: 'chess' });
  });

  it('leaves the community line out when its lookup fails', async () => {
    communityHome.mockReturnValue(throwError(() => new Error('offline')));
    const { element } = await open('/login?community=chess');
    expect(element.querySelector('.joining')).toBeNull();
  });
});
