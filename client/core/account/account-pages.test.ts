import { HttpErrorResponse } from '@angular/common/http';
import { Component, Type } from '@angular/core';
import { ComponentFixture, TestBed } from '@angular/core/testing';
import { convertToParamMap, provideRouter, Router, RouterOutlet } from '@angular/router';
import { Observable, of, Subject, throwError } from 'rxjs';
import { storeSession, testUser } from '../../test-support/session-fixtures';
import { ApiService } from '../api/api.service';
import { AuthService } from '../session/auth.service';
import { SignOutService } from '../session/sign-out.service';
import { accountLinkParams, readAccountQuery } from './account-query';
import { categoryEmoji } from './interest-emoji';
import { OnboardingInterestsPage } from './onboarding-interests.page';
import { RegisterPage } from './register.page';
import { ResetPasswordPage } from './reset-password.page';
import { UnsubscribePage } from './unsubscribe.page';
import { VerifyEmailPage } from './verify-email.page';

@Component({ template: '' })
class BlankPage {}

@Component({ imports: [RouterOutlet], template: '<router-outlet />' })
class RouterHost {}

type Api = Record<string, ReturnType<typeof vi.fn>>;

async function open(page: Type<unknown>, address: string, api: Api, extra: unknown[] = []): Promise<{ fixture: ComponentFixture<unknown>; element: HTMLElement; router: Router }> {
  TestBed.configureTestingModule({
    providers: [provideRouter([{ path: 'page', component: page }, { path: '**', component: BlankPage }]), { provide: ApiService, useValue: api }, ...(extra as never[])],
  });
  const router = TestBed.inject(Router);
  const fixture = TestBed.createComponent(RouterHost);
  await router.navigateByUrl(address);
  await settle(fixture);
  return { fixture, element: fixture.nativeElement as HTMLElement, router };
}

async function settle(fixture: ComponentFixture<unknown>): Promise<void> {
  await fixture.whenStable();
  for (let i = 0; i < 3; i++) await new Promise((resolve) => setTimeout(resolve));
  fixture.detectChanges();
}

function fill(element: HTMLElement, values: Record<string, string>): void {
  for (const [name, value] of Object.entries(values)) {
    const input = element.querySelector(`input[name=${name}]`) as HTMLInputElement;
    input.value = value;
    input.dispatchEvent(new Event('input'));
  }
}

const errorText = (element: HTMLElement) => element.querySelector('.form-error')?.textContent?.trim() ?? '';

describe('account pages', () => {
  beforeEach(() => localStorage.clear());

  describe('registration', () => {
    const good = { email: 'ada@example.com', firstName: 'Ada', lastName: 'Lovelace', password: 'long-enough', confirmPassword: 'long-enough' };

    it.each([
      [{ ...good, lastName: '' }, true, 'Please fill in all fields'],
      [{ ...good, email: 'ada@example' }, true, 'Please enter a valid email address'],
      [{ ...good, email: 'ada @example.com' }, true, 'Please enter a valid email address'],
      [{ ...good, password: 'short', confirmPassword: 'shorter' }, true, 'Passwords do not match'],
      [{ ...good, password: 'seven77', confirmPassword: 'seven77' }, true, 'Password must be at least 8 characters'],
      [good, false, 'You must agree to the Terms of Service to create an account'],
    ])('%o (terms %s) shows "%s" without calling the server', async (values, terms, message) => {
      const register = vi.fn();
      const { fixture, element } = await open(RegisterPage, '/page', { register, getCommunityHomeBySlugPublic: vi.fn() });
      fill(element, values);
      if (terms) (element.querySelector('input[name=terms]') as HTMLInputElement).click();
      element.querySelector('form')?.dispatchEvent(new Event('submit'));
      await settle(fixture);
      expect(errorText(element)).toBe(message);
      expect(register).not.toHaveBeenCalled();
    });

    it('registers once on a double submit, with the theme and the community, and keeps the form on failure', async () => {
      const answer = new Subject<never>();
      const register = vi.fn(() => answer);
      const { fixture, element } = await open(RegisterPage, '/page?community=chess', {
        register,
        getCommunityHomeBySlugPublic: vi.fn(() => of({ success: true, community: { name: 'Chess Club' } })),
      });
      expect(element.querySelector('.joining')?.textContent).toContain('Create an account to join');
      fill(element, { ...good, firstName: 'Zoë 🎉' });
      (element.querySelector('input[name=terms]') as HTMLInputElement).click();
      (element.querySelector('.switch') as HTMLButtonElement).click();
      element.querySelector('form')?.dispatchEvent(new Event('submit'));
      element.querySelector('form')?.dispatchEvent(new Event('submit'));
      await settle(fixture);
      expect(register).toHaveBeenCalledTimes(1);
      expect(register).toHaveBeenCalledWith({ ...good, confirmPassword: undefined, firstName: 'Zoë 🎉', themePreference: 'light', communitySlug: 'chess' });
      answer.error(new HttpErrorResponse({ status: 409, error: { success: false, message: 'An account with this email already exists' } }));
      await settle(fixture);
      expect(errorText(element)).toBe('An account with this email already exists');
      expect((element.querySelector('input[name=firstName]') as HTMLInputElement).value).toBe('Zoë 🎉');
      expect((element.querySelector('button[type=submit]') as HTMLButtonElement).disabled).toBe(false);
    });
  });

  it('reset password without a token never calls the server', async () => {
    const resetPassword = vi.fn();
    const { fixture, element } = await open(ResetPasswordPage, '/page', { resetPassword });
    fill(element, { newPassword: 'long-enough', confirmPassword: 'long-enough' });
    element.querySelector('form')?.dispatchEvent(new Event('submit'));
    await settle(fixture);
    expect(errorText(element)).toBe('Invalid or missing reset token. Please request a new password reset.');
    expect(resetPassword).not.toHaveBeenCalled();
  });

  it.each([
    ['/page?token=t', 'Invalid verification link. Please request a new one from your account settings.', false],
    ['/page?userId=u', 'Invalid verification link. Please request a new one from your account settings.', false],
  ])('verification at %s fails without calling the server', async (address, message) => {
    const verifyEmail = vi.fn();
    const { element } = await open(VerifyEmailPage, address, { verifyEmail });
    expect(element.textContent).toContain('Verification Failed');
    expect(element.textContent).toContain(message);
    expect(verifyEmail).not.toHaveBeenCalled();
  });

  it('verification shows the answer of the server', async () => {
    const verifyEmail = vi.fn(() => of({ success: true, message: 'Your email address has been verified' }));
    const { element } = await open(VerifyEmailPage, '/page?token=t&userId=u', { verifyEmail });
    expect(verifyEmail).toHaveBeenCalledWith('t', 'u');
    expect(element.textContent).toContain('Email Verified!');
    expect(element.textContent).toContain('Your email address has been verified');
  });

  it('an unsubscribe confirmation that fails after a valid check shows the error state', async () => {
    const api = {
      validateUnsubscribe: vi.fn(() => of({ success: true, contentType: 'events', communityName: 'Market Minds' })),
      confirmUnsubscribe: vi.fn(() => throwError(() => new HttpErrorResponse({ status: 500, error: null }))),
    };
    const { fixture, element } = await open(UnsubscribePage, '/page?token=abc', api);
    expect(element.textContent).toContain('You are about to unsubscribe from events email notifications from Market Minds.');
    (element.querySelector('button') as HTMLButtonElement).click();
    await settle(fixture);
    expect(element.textContent).toContain('Something Went Wrong');
    expect(element.textContent).toContain('Something went wrong. Please try again.');
    expect(element.textContent).not.toContain('Confirm Unsubscribe');
  });

  describe('interest selection', () => {
    const categories = [
      { name: 'Music', communityCount: 2 },
      { name: 'Empty', communityCount: 0 },
      { name: 'Finance & Investing', communityCount: 5 },
      { name: 'Gaming', communityCount: 1 },
      { name: 'Knitting', communityCount: 1 },
    ];
    const signOut = vi.fn(async () => undefined);
    const extra = [{ provide: SignOutService, useValue: { signOut } }];

    beforeEach(() => storeSession(testUser({ interestsSelectedAt: null })));

    it('lists topics with communities, counts the selection and saves it', async () => {
      const saveUserInterests = vi.fn(() => of({ success: true, user: testUser({ interestsSelectedAt: '2026-06-01T00:00:00Z' }) }));
      const { fixture, element, router } = await open(OnboardingInterestsPage, '/page', { browseCommunities: vi.fn(() => of({ success: true, categories })), saveUserInterests }, extra);
      expect(document.body.classList.contains('onboarding-overlay-active')).toBe(true);
      const names = Array.from(element.querySelectorAll('.topic .name')).map((node) => node.textContent);
      expect(names).toEqual(['Finance & Investing', 'Music', 'Gaming', 'Knitting']);
      const counts = Array.from(element.querySelectorAll('.topic .count')).map((node) => node.textContent);
      expect(counts).toEqual(['5 communities', '2 communities', '1 community', '1 community']);
      expect(element.querySelector('.topic')?.textContent).toContain('📈');
      const topics = element.querySelectorAll<HTMLButtonElement>('.topic');
      topics[0].click();
      topics[1].click();
      fixture.detectChanges();
      const continueButton = element.querySelector('.continue') as HTMLButtonElement;
      expect(element.querySelector('.count-text')?.textContent?.trim()).toBe('2 of 3 selected');
      expect(continueButton.disabled).toBe(true);
      topics[1].click();
      topics[1].click();
      topics[2].click();
      fixture.detectChanges();
      expect(element.querySelector('.count-text')?.textContent?.trim()).toBe('3 topics selected');
      continueButton.click();
      await settle(fixture);
      expect(saveUserInterests).toHaveBeenCalledWith(['Finance & Investing', 'Music', 'Gaming']);
      expect(TestBed.inject(AuthService).user()?.interestsSelectedAt).toBe('2026-06-01T00:00:00Z');
      expect(router.url).toBe('/app');
      expect(document.body.classList.contains('onboarding-overlay-active')).toBe(false);
    });

    it('offers a retry after a failed load and a way to sign out', async () => {
      const browseCommunities = vi.fn<() => Observable<unknown>>(() => throwError(() => new HttpErrorResponse({ status: 500, error: null })));
      const { fixture, element } = await open(OnboardingInterestsPage, '/page', { browseCommunities }, extra);
      expect(errorText(element)).toBe('Failed to load categories');
      browseCommunities.mockReturnValue(of({ success: true, categories }));
      (element.querySelector('.retry') as HTMLButtonElement).click();
      await settle(fixture);
      expect(element.querySelectorAll('.topic')).toHaveLength(4);
      (element.querySelector('.sign-out') as HTMLButtonElement).click();
      await settle(fixture);
      expect(signOut).toHaveBeenCalled();
    });

    it('keeps the choice and the button usable when saving fails', async () => {
      const saveUserInterests = vi.fn(() => of({ success: false }));
      const { fixture, element } = await open(OnboardingInterestsPage, '/page', { browseCommunities: vi.fn(() => of({ success: true, categories })), saveUserInterests }, extra);
      element.querySelectorAll<HTMLButtonElement>('.topic').forEach((topic) => topic.click());
      fixture.detectChanges();
      (element.querySelector('.continue') as HTMLButtonElement).click();
      await settle(fixture);
      expect(errorText(element)).toBe('Failed to save your selection');
      expect((element.querySelector('.continue') as HTMLButtonElement).disabled).toBe(false);
      expect(element.querySelectorAll('.topic.selected')).toHaveLength(4);
    });
  });

  it.each([
    ['Technology', '💻'],
    ['Parenting & Family', '👨‍👩‍👧'],
    ['Underwater Basketry', '✨'],
    ['constructor', '✨'],
  ])('category %s has emoji %s', (name, emoji) => {
    expect(categoryEmoji(name)).toBe(emoji);
  });
});

describe('the referral code passed to registration', () => {
  it.each([
    [{ community: 'market-minds', ref: 'MIA1' }, 'MIA1'],
    [{ community: 'market-minds', ref: 'bad code!' }, undefined],
    [{ community: 'market-minds', ref: 'x'.repeat(65) }, undefined],
    [{ ref: 'MIA1' }, undefined],
  ])('%j gives %s', (query, code) => {
    const read = readAccountQuery(convertToParamMap(query));
    expect(read.referralCode).toBe(code);
    expect(accountLinkParams(read)['ref']).toBe(code);
  });
});
