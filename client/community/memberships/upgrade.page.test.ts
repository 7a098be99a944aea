import { HttpErrorResponse } from '@angular/common/http';
import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter, Router } from '@angular/router';
import { RouterTestingHarness } from '@angular/router/testing';
import { Observable, Subject, throwError } from 'rxjs';
import { CommunityHomeAnswer } from '../../core/api/platform-answers';
import { DesktopShellService } from '../../core/desktop/desktop-shell.service';
import { ShellState } from '../../core/main/shell-state.service';
import { BillingPlan } from '../../core/records/billing-plan';
import { CheckoutApi, CheckoutSessionResult } from '../checkout/checkout.api';
import { CHECKOUT_DOMAIN } from '../checkout/checkout-domain';
import { UpgradePage } from './upgrade.page';

@Component({ template: '' })
class BlankPage {}

const ID = 'c0000000-0000-4000-8000-000000000001';
const settled = () => new Promise((resolve) => setTimeout(resolve));

const FREE: BillingPlan = { id: 'free', name: 'Free', isFree: true, priceMonthly: 0, trialDays: 0, features: ['Community posts'] };
const ELITE: BillingPlan = { id: 'elite', name: 'Trail Elite', description: 'Everything', isFree: false, priceMonthly: 19, priceYearly: 190, trialDays: 0, features: ['Coaching', 'Routes'] };
const CLUB: BillingPlan = { id: 'club', name: 'Club', isFree: false, priceMonthly: 4.5, trialDays: 0, features: [] };

function home(fields: Record<string, unknown> = {}): Record<string, unknown> {
  return {
    id: ID,
    name: 'trail Runners',
    bannerColor: '#38b2ac',
    memberCount: 1540,
    isMember: true,
    userRole: 0,
    userHasSubscription: false,
    plans: [FREE, ELITE, CLUB],
    posts: [{ id: 'p1', isLocked: true }, { id: 'p2', isLocked: false }],
    courses: [{ id: 'k1', isLocked: true }],
    stockPickListCount: 2,
    ...fields,
  };
}

describe('sales page', () => {
  let harness: RouterTestingHarness;
  let page: HTMLElement;
  let homeAnswers: Subject<CommunityHomeAnswer>[];
  let homeCall: () => Observable<CommunityHomeAnswer>;
  let shell: { communityHomeRequest: ReturnType<typeof vi.fn>; acceptCommunityHome: ReturnType<typeof vi.fn>; fetchMyCommunities: ReturnType<typeof vi.fn> };
  let checkouts: Subject<CheckoutSessionResult>[];
  let createCheckoutSession: ReturnType<typeof vi.fn>;
  const desktop = { isDesktopHost: false, navigateToUrl: vi.fn<(address: string) => void>() };

  beforeEach(() => {
    desktop.isDesktopHost = false;
    desktop.navigateToUrl.mockReset();
    homeAnswers = [];
    homeCall = () => {
      const answer = new Subject<CommunityHomeAnswer>();
      homeAnswers.push(answer);
      return answer.asObservable();
    };
    shell = { communityHomeRequest: vi.fn(() => homeCall()), acceptCommunityHome: vi.fn(), fetchMyCommunities: vi.fn(async () => undefined) };
    checkouts = [];
    createCheckoutSession = vi.fn(() => {
      const answer = new Subject<CheckoutSessionResult>();
      checkouts.push(answer);
      return answer.asObservable();
    });
    TestBed.configureTestingModule({
      providers: [
        provideRouter([{ path: 'app/community/:id/upgrade', component: UpgradePage }, { path: '**', component: BlankPage }]),
        { provide: ShellState, useValue: shell },
        { provide: CheckoutApi, useValue: { createCheckoutSession } },
        { provide: DesktopShellService, useValue: desktop },
        { provide: CHECKOUT_DOMAIN, useValue: 'pay.localhost' },
      ],
    });
  });

  async function open(): Promise<void> {
    harness = await RouterTestingHarness.create();
    await harness.navigateByUrl(`/app/community/${ID}/upgrade`, UpgradePage);
    page = harness.routeNativeElement as HTMLElement;
  }

  async function answerHome(answer: CommunityHomeAnswer): Promise<void> {
    const call = homeAnswers.shift()!;
    call.next(answer);
    call.complete();
    await settled();
    harness.detectChanges();
  }

  async function answerCheckout(result: CheckoutSessionResult): Promise<void> {
    const call = checkouts.shift()!;
    call.next(result);
    call.complete();
    await settled();
    harness.detectChanges();
  }

  const squeeze = (element: Element | null | undefined) => element?.textContent?.replace(/\s+/g, ' ').trim() ?? null;
  const plan = (id: string) => page.querySelector(`[data-plan="${id}"]`) as HTMLElement;
  const subscribeButton = (id: string) => plan(id).querySelector('button.subscribe') as HTMLButtonElement | null;

  it('shows the hero, what a plan unlocks, the plans and the social proof', async () => {
    await open();
    expect(squeeze(page.querySelector('.state'))).toBe('Loading...');
    await answerHome({ success: true, community: home() });
    expect(page.querySelector('.back')?.getAttribute('href')).toBe(`/app/community/${ID}`);
    expect(squeeze(page.querySelector('.hero .letter'))).toBe('T');
    expect(squeeze(page.querySelector('.hero h1'))).toBe('Unlock the Full Experience');
    expect(squeeze(page.querySelector('.hero p'))).toBe('Get access to all premium content, exclusive features, and more from trail Runners');
    expect(Array.from(page.querySelectorAll('.unlock')).map((item) => `${item.querySelector('.unlock-count')?.textContent} ${item.querySelector('.unlock-label')?.textContent}`)).toEqual([
      '1 Premium Posts',
      '1 Exclusive Courses',
      '2 Market Picks',
    ]);
    expect(squeeze(plan('free').querySelector('.plan-label'))).toBe('Current Plan');
    expect(squeeze(plan('free').querySelector('.price'))).toBe('Free');
    expect(plan('free').querySelector('.action button, .action a')).toBeNull();
    expect(plan('elite').classList).toContain('featured');
    expect(squeeze(plan('elite').querySelector('.price'))).toBe('$19/month');
    expect(squeeze(subscribeButton('elite'))).toBe('Subscribe Now');
    expect(plan('club').querySelector('app-billing-interval-switch')).toBeNull();
    expect(squeeze(plan('club').querySelector('.price'))).toBe('$4.50/month');
    expect(squeeze(page.querySelector('.social-proof'))).toBe('Join 1.5k members in this community');
  });

  it('marks a subscriber\'s plan and sends other plans to the memberships page', async () => {
    await open();
    await answerHome({ success: true, community: home({ userRole: 1, userHasSubscription: true, userBillingPlanId: 'club', memberCount: 99 }) });
    expect(squeeze(plan('club').querySelector('.plan-label'))).toBe('Your Plan');
    expect(plan('club').querySelector('a.manage')?.getAttribute('href')).toBe('/app/memberships');
    expect(squeeze(plan('club').querySelector('a.manage'))).toBe('Manage Subscription');
    expect(plan('elite').querySelector('a.switch')?.getAttribute('href')).toBe('/app/memberships');
    expect(plan('free').querySelector('.plan-label')).toBeNull();
    expect(page.querySelector('.social-proof')).toBeNull();
    expect(page.querySelector('button.subscribe')).toBeNull();
  });

  it('starts one checkout for a double click, at the chosen interval, and stays busy while leaving', async () => {
    await open();
    await answerHome({ success: true, community: home() });
    (plan('elite').querySelector('app-billing-interval-switch button:last-child') as HTMLButtonElement).click();
    harness.detectChanges();
    expect(squeeze(plan('elite').querySelector('.price'))).toBe('$190/year');
    subscribeButton('elite')!.click();
    subscribeButton('elite')!.click();
    harness.detectChanges();
    expect(createCheckoutSession).toHaveBeenCalledTimes(1);
    expect(createCheckoutSession).toHaveBeenCalledWith(ID, { billingPlanId: 'elite', billingInterval: 'year' });
    expect(squeeze(subscribeButton('elite'))).toBe('Processing...');
    expect(subscribeButton('elite')!.disabled).toBe(true);
    subscribeButton('club')!.click();
    expect(createCheckoutSession).toHaveBeenCalledTimes(1);

    await answerCheckout({ success: true, checkoutUrl: 'https://checkout.pay.localhost/pay/abc' });
    expect(desktop.navigateToUrl).toHaveBeenCalledWith('https://checkout.pay.localhost/pay/abc');
    expect(squeeze(subscribeButton('elite'))).toBe('Processing...');
  });

  it('in the desktop host releases the button and says the checkout goes on in the browser', async () => {
    desktop.isDesktopHost = true;
    await open();
    await answerHome({ success: true, community: home() });
    subscribeButton('club')!.click();
    harness.detectChanges();
    await answerCheckout({ success: true, checkoutUrl: 'https://checkout.pay.localhost/pay/abc' });
    expect(desktop.navigateToUrl).toHaveBeenCalledWith('https://checkout.pay.localhost/pay/abc');
    expect(squeeze(subscribeButton('club'))).toBe('Subscribe Now');
    expect(subscribeButton('club')!.disabled).toBe(false);
    expect(squeeze(page.querySelector('.checkout-notice'))).toBe('Checkout opened in your browser. This page updates when you come back.');
  });

  it.each<[string, string | null, string]>([
    ['a plan now theirs leads to the home with the news', 'club', `/app/community/${ID}?checkout=success`],
    ['a plan not (yet) theirs stays on the sales page, read again', null, `/app/community/${ID}/upgrade`],
  ])('in the desktop host, coming back: %s', async (_label, planAfter, address) => {
    desktop.isDesktopHost = true;
    await open();
    await answerHome({ success: true, community: home() });
    subscribeButton('club')!.click();
    harness.detectChanges();
    await answerCheckout({ success: true, checkoutUrl: 'https://checkout.pay.localhost/pay/abc' });
    expect(shell.communityHomeRequest).toHaveBeenCalledTimes(1);

    window.dispatchEvent(new Event('focus'));
    window.dispatchEvent(new Event('focus'));
    expect(shell.communityHomeRequest).toHaveBeenCalledTimes(2);
    expect(shell.communityHomeRequest).toHaveBeenLastCalledWith(ID, true);
    const after = planAfter ? { userRole: 1, userHasSubscription: true, userBillingPlanId: planAfter } : {};
    await answerHome({ success: true, community: home(after) });
    expect(shell.acceptCommunityHome).toHaveBeenCalledTimes(1);
    expect(TestBed.inject(Router).url).toBe(address);
    expect(shell.fetchMyCommunities).toHaveBeenCalledTimes(planAfter ? 1 : 0);
    if (!planAfter) expect(page.querySelector('.checkout-notice')).toBeNull();
  });

  it.each<[string, CheckoutSessionResult, string]>([
    ['a plain-http address', { success: true, checkoutUrl: 'http://checkout.pay.localhost/pay/abc' }, 'Failed to start checkout'],
    ['a foreign address', { success: true, checkoutUrl: 'https://pay.localhost.evil.test/pay/abc' }, 'Failed to start checkout'],
    ['a refusal with its reason', { success: false, message: 'Plan is not available' }, 'Plan is not available'],
  ])('%s shows the error under the plans and releases the button', async (_label, result, text) => {
    await open();
    await answerHome({ success: true, community: home() });
    subscribeButton('elite')!.click();
    harness.detectChanges();
    await answerCheckout(result);
    expect(desktop.navigateToUrl).not.toHaveBeenCalled();
    expect(squeeze(page.querySelector('.checkout-error'))).toBe(text);
    expect(subscribeButton('elite')!.disabled).toBe(false);
    subscribeButton('elite')!.click();
    expect(createCheckoutSession).toHaveBeenCalledTimes(2);
  });

  it.each<[string, () => Observable<CommunityHomeAnswer> | null, CommunityHomeAnswer | null, string]>([
    ['a refusal with its reason', () => null, { success: false, message: 'Community is private' }, 'Community is private'],
    ['a refusal without reason', () => null, { success: false }, 'Community not found'],
    ['an answer without community', () => null, { success: true }, 'Community not found'],
    ['an unknown community', () => throwError(() => new HttpErrorResponse({ status: 404, error: { success: false, message: 'nope' } })), null, 'Community not found'],
    ['a server failure', () => throwError(() => new HttpErrorResponse({ status: 500, error: { success: false, message: 'db down' } })), null, 'Failed to load community'],
  ])('%s shows its text with Go Back', async (_label, failing, answer, text) => {
    const failure = failing();
    if (failure) homeCall = () => failure;
    await open();
    if (answer) await answerHome(answer);
    else {
      await settled();
      harness.detectChanges();
    }
    expect(squeeze(page.querySelector('[role="alert"] p'))).toBe(text);
    const back = page.querySelector('[role="alert"] a');
    expect(squeeze(back)).toBe('Go Back');
    expect(back?.getAttribute('href')).toBe(`/app/community/${ID}`);
  });
});
