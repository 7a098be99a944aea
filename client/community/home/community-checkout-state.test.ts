import { TestBed } from '@angular/core/testing';
import { Subject } from 'rxjs';
import { DesktopShellService } from '../../core/desktop/desktop-shell.service';
import { BillingPlan } from '../../core/records/billing-plan';
import { CheckoutApi, CheckoutSessionResult } from '../checkout/checkout.api';
import { CHECKOUT_DOMAIN } from '../checkout/checkout-domain';
import { CommunityCheckoutState } from './community-checkout-state';
import { ShopContentItem, ShopProduct } from './community-home-records';

const ADDRESS = 'https://checkout.pay.localhost/s/1';

describe('CommunityCheckoutState', () => {
  const desktop = { isDesktopHost: false, navigateToUrl: vi.fn<(address: string) => void>() };
  let pending: Subject<CheckoutSessionResult>[];
  let api: { createCheckoutSession: ReturnType<typeof vi.fn>; createProductCheckoutSession: ReturnType<typeof vi.fn>; createContentCheckoutSession: ReturnType<typeof vi.fn> };
  let state: CommunityCheckoutState;

  const plan: BillingPlan = { id: 'pro', name: 'Pro', isFree: false, priceMonthly: 29, priceYearly: 290, trialDays: 7, features: [] };
  const product: ShopProduct = { id: 'guide', title: 'Guide', price: 12, isFree: false, isPurchased: false, deliveryType: 0 };
  const item: ShopContentItem = { contentType: 'Course', contentTypeValue: 2, contentId: 'deep-dive', title: 'Deep Dive', price: 4.99, isPurchased: false };

  function answerNext(result: CheckoutSessionResult): Promise<void> {
    const call = pending.shift()!;
    call.next(result);
    call.complete();
    return new Promise((resolve) => setTimeout(resolve));
  }

  beforeEach(() => {
    desktop.isDesktopHost = false;
    desktop.navigateToUrl.mockReset();
    pending = [];
    const call = () => {
      const subject = new Subject<CheckoutSessionResult>();
      pending.push(subject);
      return subject.asObservable();
    };
    api = { createCheckoutSession: vi.fn(call), createProductCheckoutSession: vi.fn(call), createContentCheckoutSession: vi.fn(call) };
    TestBed.configureTestingModule({
      providers: [
        CommunityCheckoutState,
        { provide: CheckoutApi, useValue: api },
        { provide: DesktopShellService, useValue: desktop },
        { provide: CHECKOUT_DOMAIN, useValue: 'pay.localhost' },
      ],
    });
    state = TestBed.inject(CommunityCheckoutState);
    state.reset('c1');
  });

  it('frees the buttons when the page comes back from the payment page through the Back button', async () => {
    void state.subscribe(plan);
    await answerNext({ success: true, checkoutUrl: ADDRESS });
    expect(state.subscribingPlanId()).toBe('pro');
    window.dispatchEvent(new PageTransitionEvent('pageshow', { persisted: false }));
    expect(state.subscribingPlanId()).toBe('pro');
    window.dispatchEvent(new PageTransitionEvent('pageshow', { persisted: true }));
    expect(state.subscribingPlanId()).toBeNull();
  });

  it('sends the referral code of an invitation with a plan checkout', () => {
    void state.subscribe(plan, 'MIA1');
    expect(api.createCheckoutSession).toHaveBeenCalledWith('c1', { billingPlanId: 'pro', billingInterval: 'month', referralCode: 'MIA1' });
  });

  it('sends a second click on the same kind nowhere while the first starts; other kinds still start', async () => {
    void state.subscribe(plan);
    void state.subscribe(plan);
    void state.subscribe({ ...plan, id: 'other' });
    void state.buyProduct(product);
    void state.buyProduct(product);
    void state.buyContent(item);
    expect(api.createCheckoutSession).toHaveBeenCalledTimes(1);
    expect(api.createProductCheckoutSession).toHaveBeenCalledTimes(1);
    expect(api.createContentCheckoutSession).toHaveBeenCalledTimes(1);
    expect(api.createContentCheckoutSession).toHaveBeenCalledWith('c1', 2, 'deep-dive');
    expect([state.subscribingPlanId(), state.buyingProductId(), state.buyingContentId()]).toEqual(['pro', 'guide', 'deep-dive']);
  });

  it('sends the chosen interval only where the plan has a yearly price', () => {
    state.setInterval('pro', 'year');
    state.setInterval('monthly-only', 'year');
    void state.subscribe(plan);
    expect(api.createCheckoutSession).toHaveBeenLastCalledWith('c1', { billingPlanId: 'pro', billingInterval: 'year' });
    state.reset('c1');
    expect(state.intervalOf('pro')).toBe('month');
    state.setInterval('monthly-only', 'year');
    void state.subscribe({ ...plan, id: 'monthly-only', priceYearly: null });
    expect(api.createCheckoutSession).toHaveBeenLastCalledWith('c1', { billingPlanId: 'monthly-only', billingInterval: 'month' });
  });

  it('on failure shows the reason on that item, releases it, and the next start clears the reason', async () => {
    void state.buyContent(item);
    await answerNext({ success: false });
    expect(state.buyingContentId()).toBeNull();
    expect(state.checkoutError()).toBe('Failed to create checkout session');
    expect(state.checkoutSubject()).toEqual({ kind: 'content', id: 'deep-dive' });

    void state.subscribe(plan);
    expect(state.checkoutError()).toBe('');
    await answerNext({ success: true, checkoutUrl: 'http://checkout.pay.localhost/s/1' });
    expect(state.subscribingPlanId()).toBeNull();
    expect(state.checkoutError()).toBe('Failed to start checkout');
    expect(state.checkoutSubject()).toEqual({ kind: 'plan', id: 'pro' });
    expect(desktop.navigateToUrl).not.toHaveBeenCalled();
  });

  it('in a browser stays busy while the window leaves for the payment page', async () => {
    void state.subscribe(plan);
    await answerNext({ success: true, checkoutUrl: ADDRESS });
    expect(desktop.navigateToUrl).toHaveBeenCalledWith(ADDRESS);
    expect(state.subscribingPlanId()).toBe('pro');
  });

  it('in the desktop host releases the button, says where checkout went on, and asks for a reload on return', async () => {
    desktop.isDesktopHost = true;
    let handoffs = 0;
    state.browserHandoff.subscribe(() => handoffs++);
    void state.buyProduct(product);
    await answerNext({ success: true, checkoutUrl: ADDRESS });
    expect(desktop.navigateToUrl).toHaveBeenCalledWith(ADDRESS);
    expect(state.buyingProductId()).toBeNull();
    expect(state.checkoutNotice()).toBe('Checkout opened in your browser. This page updates when you come back.');
    expect(handoffs).toBe(1);
    void state.buyProduct(product);
    expect(api.createProductCheckoutSession).toHaveBeenCalledTimes(2);
    expect(state.checkoutNotice()).toBe('');
  });

  it('drops the answer of a start made before the community was loaded again', async () => {
    void state.subscribe(plan);
    state.reset('c2');
    await answerNext({ success: false, message: 'Plan not found' });
    expect(state.checkoutError()).toBe('');
    expect(state.subscribingPlanId()).toBeNull();
    void state.subscribe(plan);
    expect(api.createCheckoutSession).toHaveBeenLastCalledWith('c2', { billingPlanId: 'pro', billingInterval: 'month' });
  });
});
