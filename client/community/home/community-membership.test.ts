import { Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
import { Subject } from 'rxjs';
import { DesktopShellService } from '../../core/desktop/desktop-shell.service';
import { BillingPlan } from '../../core/records/billing-plan';
import { CheckoutApi, CheckoutSessionResult } from '../checkout/checkout.api';
import { CHECKOUT_DOMAIN } from '../checkout/checkout-domain';
import { CommunityCheckoutState } from './community-checkout-state';
import { CommunityHome } from './community-home-records';
import { CommunityMembershipBoxComponent } from './community-membership-box.component';
import { CommunityMembershipTabComponent } from './community-membership-tab.component';

const FREE: BillingPlan = { id: 'free', name: 'Free', isFree: true, priceMonthly: 0, trialDays: 0, features: ['Posts'] };
const BASIC: BillingPlan = { id: 'basic', name: 'Basic', isFree: false, priceMonthly: 9, trialDays: 0, features: [] };
const PRO: BillingPlan = { id: 'pro', name: 'Pro', isFree: false, priceMonthly: 29, priceYearly: 290, trialDays: 7, features: [], badgeLabel: 'Popular' };
const TWIN: BillingPlan = { id: 'twin', name: 'Twin', isFree: false, priceMonthly: 29, trialDays: 0, features: [] };

type Facts = Pick<CommunityHome, 'isMember' | 'userRole' | 'userBillingPlanId' | 'userHasSubscription' | 'userHasUsedTrial'>;

function community(facts: Facts, plans: BillingPlan[] = [FREE, BASIC, PRO, TWIN]): CommunityHome {
  return {
    id: 'c1', name: 'Market Minds', posts: [], events: [], courses: [], fileFolders: [], chatRooms: [], plans, recentMembers: [], photoAlbums: [],
    videoCategories: [], podcastCategories: [], digitalProducts: [], shopContentItems: [], stockPickLists: [], ...facts,
  };
}

@Component({
  imports: [CommunityMembershipTabComponent, CommunityMembershipBoxComponent],
  template: `<app-community-membership-tab [home]="home()" /><app-community-membership-box [home]="home()" />`,
})
class Host {
  readonly home = signal(community({}));
}

describe('membership tab and sidebar box', () => {
  let pending: Subject<CheckoutSessionResult>[];
  let createCheckoutSession: ReturnType<typeof vi.fn>;

  beforeEach(() => {
    pending = [];
    createCheckoutSession = vi.fn(() => {
      const answer = new Subject<CheckoutSessionResult>();
      pending.push(answer);
      return answer.asObservable();
    });
    TestBed.configureTestingModule({
      providers: [
        provideRouter([]),
        CommunityCheckoutState,
        { provide: CheckoutApi, useValue: { createCheckoutSession } },
        { provide: DesktopShellService, useValue: { isDesktopHost: false, navigateToUrl: vi.fn() } },
        { provide: CHECKOUT_DOMAIN, useValue: 'pay.localhost' },
      ],
    });
  });

  function render(facts: Facts, plans?: BillingPlan[]) {
    const fixture = TestBed.createComponent(Host);
    fixture.componentInstance.home.set(community(facts, plans));
    TestBed.inject(CommunityCheckoutState).reset('c1');
    fixture.detectChanges();
    const element = fixture.nativeElement as HTMLElement;
    const text = (selector: string) => element.querySelector(selector)?.textContent?.replace(/\s+/g, ' ').trim() ?? '';
    return {
      fixture,
      element,
      tabAction: (plan: string) => text(`app-community-membership-tab [data-plan="${plan}"] .action`),
      ribbon: (plan: string) => text(`app-community-membership-tab [data-plan="${plan}"] .ribbon`),
      boxPlan: (plan: string) => element.querySelector(`app-community-membership-box [data-plan="${plan}"]`) as HTMLElement,
    };
  }

  const NEWCOMER: Facts = { isMember: true, userRole: 0, userHasSubscription: false, userHasUsedTrial: false };
  const ON_BASIC: Facts = { isMember: true, userRole: 1, userHasSubscription: true, userBillingPlanId: 'basic', userHasUsedTrial: true };

  it.each<[string, Facts, Record<string, string>]>([
    ['a member without subscription', NEWCOMER, { free: 'Current Plan', basic: 'Subscribe Now', pro: '7-day free trial Start 7-day free trial' }],
    ['a member whose trial is used', { ...NEWCOMER, userHasUsedTrial: true }, { free: 'Current Plan', basic: 'Subscribe Now', pro: 'Subscribe Now' }],
    ['a subscriber of Basic', ON_BASIC, { free: '', basic: 'Current Plan', pro: 'Upgrade' }],
    ['a subscriber of Basic with a trial left', { ...ON_BASIC, userHasUsedTrial: false }, { free: '', basic: 'Current Plan', pro: '7-day free trial Start 7-day free trial' }],
    ['an owner', { isMember: true, userRole: 3, userHasSubscription: false }, { free: 'Current Plan', basic: '', pro: '' }],
    ['an admin subscribed to Basic', { ...ON_BASIC, userRole: 2 }, { free: '', basic: 'Current Plan', pro: '' }],
  ])('plan actions on the tab for %s', (_label, facts, expected) => {
    const view = render(facts);
    for (const [plan, action] of Object.entries(expected)) expect([plan, view.tabAction(plan)]).toEqual([plan, action]);
  });

  it('marks the user\'s plan in place of its ribbon, and shows the yearly price once chosen', () => {
    const view = render(NEWCOMER);
    expect(view.ribbon('free')).toBe('Your Plan');
    expect(view.ribbon('pro')).toBe('Popular');
    const card = view.element.querySelector('app-community-membership-tab [data-plan="pro"]')!;
    expect(card.querySelector('.price')!.textContent).toBe('$29.00/month');
    card.querySelectorAll<HTMLButtonElement>('app-billing-interval-switch button')[1]!.click();
    view.fixture.detectChanges();
    expect(card.querySelector('.price')!.textContent).toBe('$290.00/yr');
    expect(view.boxPlan('pro').querySelector('.price')!.textContent).toBe('$290/yr');
    expect(view.element.querySelector('app-community-membership-tab [data-plan="basic"] app-billing-interval-switch')).toBeNull();
  });

  it.each<[string, Facts, BillingPlan[], Record<string, string>]>([
    ['a visitor', { isMember: false, userRole: 0, userHasSubscription: false }, [FREE, BASIC, PRO], { free: '', basic: '', pro: '' }],
    ['a member without subscription', NEWCOMER, [FREE, BASIC, PRO], { free: '', basic: 'Subscribe', pro: 'Start 7-day free trial' }],
    ['a subscriber of Basic', ON_BASIC, [FREE, BASIC, PRO], { free: '', basic: 'Manage subscription', pro: 'Upgrade' }],
    ['a subscriber of Pro', { ...ON_BASIC, userBillingPlanId: 'pro' }, [BASIC, PRO, TWIN], { basic: 'Downgrade', pro: 'Manage subscription', twin: 'Switch Plan' }],
    ['a subscriber of a plan no longer offered', { ...ON_BASIC, userBillingPlanId: 'gone' }, [BASIC, PRO], { basic: 'Switch Plan', pro: 'Switch Plan' }],
    ['a subscription without a plan', { isMember: true, userRole: 0, userHasSubscription: true }, [BASIC], { basic: 'Subscription needs attention — check Memberships' }],
    ['an admin without subscription', { isMember: true, userRole: 2, userHasSubscription: false }, [BASIC, PRO], { basic: '', pro: '' }],
  ])('the sidebar box for %s', (_label, facts, plans, expected) => {
    const view = render(facts, plans);
    for (const [plan, action] of Object.entries(expected)) {
      expect([plan, view.boxPlan(plan).querySelector('.action')!.textContent!.replace(/\s+/g, ' ').trim()]).toEqual([plan, action]);
    }
  });

  it('lists the box\'s trial only where one is still offered, and the links lead to the memberships page', () => {
    let view = render(NEWCOMER, [BASIC, PRO]);
    expect(view.boxPlan('pro').querySelector('.trial')?.textContent).toBe('7-day free trial');
    expect(view.boxPlan('basic').querySelector('.trial')).toBeNull();
    view.fixture.destroy();
    view = render(ON_BASIC, [BASIC, PRO]);
    expect(view.boxPlan('pro').querySelector('.trial')).toBeNull();
    expect(view.boxPlan('pro').querySelector('a')!.getAttribute('href')).toBe('/app/memberships');
  });

  it('subscribes once however often clicked, shows the busy texts, and puts a failure under the sidebar button', async () => {
    const view = render(NEWCOMER, [BASIC, PRO]);
    const tabButton = () => view.element.querySelector<HTMLButtonElement>('app-community-membership-tab [data-plan="basic"] .action button')!;
    const boxButton = () => view.boxPlan('basic').querySelector<HTMLButtonElement>('button.primary')!;
    tabButton().click();
    boxButton().click();
    view.fixture.detectChanges();
    expect(createCheckoutSession).toHaveBeenCalledTimes(1);
    expect(createCheckoutSession).toHaveBeenCalledWith('c1', { billingPlanId: 'basic', billingInterval: 'month' });
    expect(tabButton().textContent!.trim()).toBe('Redirecting...');
    expect(tabButton().disabled).toBe(true);
    expect(boxButton().textContent!.trim()).toBe('Processing...');

    pending[0]!.next({ success: false, message: 'Plan is not available' });
    pending[0]!.complete();
    await new Promise((resolve) => setTimeout(resolve));
    view.fixture.detectChanges();
    expect(tabButton().textContent!.trim()).toBe('Subscribe Now');
    expect(view.boxPlan('basic').querySelector('.error')?.textContent).toBe('Plan is not available');
    expect(view.boxPlan('pro').querySelector('.error')).toBeNull();
  });

  it('shows nothing in the sidebar without plans, and the tab says so', () => {
    const view = render(NEWCOMER, []);
    expect(view.element.querySelector('app-community-membership-box')!.children).toHaveLength(0);
    expect(view.element.querySelector('app-community-membership-tab .empty')?.textContent).toBe('No membership plans available yet.');
  });
});
