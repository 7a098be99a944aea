import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { API_BASE_URL } from '../../core/api/api-base-url';
import { TEST_API } from '../../test-support/session-fixtures';
import { CheckoutApi } from './checkout.api';

describe('checkout requests', () => {
  let backend: HttpTestingController;
  let checkout: CheckoutApi;

  beforeEach(() => {
    TestBed.configureTestingModule({ providers: [provideHttpClient(), provideHttpClientTesting(), { provide: API_BASE_URL, useValue: TEST_API }] });
    backend = TestBed.inject(HttpTestingController);
    checkout = TestBed.inject(CheckoutApi);
  });

  afterEach(() => backend.verify());

  function sent(call: () => { subscribe(): unknown }): { method: string; url: string; body: unknown } {
    call().subscribe();
    const [request] = backend.match(() => true);
    request!.flush({ success: true });
    return { method: request!.request.method, url: request!.request.urlWithParams, body: request!.request.body };
  }

  it.each([
    ['a plan, monthly, without referral code', () => checkout.createCheckoutSession('c', { billingPlanId: 'p', billingInterval: 'month' }), '/stripe/checkout/c', { billingPlanId: 'p', billingInterval: 'month' }],
    ['a plan with an empty referral code', () => checkout.createCheckoutSession('c', { billingPlanId: 'p', billingInterval: 'year', referralCode: '' }), '/stripe/checkout/c', { billingPlanId: 'p', billingInterval: 'year' }],
    ['a plan with a referral code', () => checkout.createCheckoutSession('c', { billingPlanId: 'p', billingInterval: 'year', referralCode: 'FRIEND' }), '/stripe/checkout/c', { billingPlanId: 'p', billingInterval: 'year', referralCode: 'FRIEND' }],
    ['a product', () => checkout.createProductCheckoutSession('c', 'd'), '/stripe/checkout/c/product', { productId: 'd' }],
    ['a piece of content by its kind value', () => checkout.createContentCheckoutSession('c', 2, 'k'), '/stripe/checkout/c/content', { contentType: 2, contentId: 'k' }],
    ['an odd community id, encoded', () => checkout.createProductCheckoutSession('a/b', 'd'), '/stripe/checkout/a%2Fb/product', { productId: 'd' }],
  ] as const)('%s', (_label, call, path, body) => {
    expect(sent(call)).toEqual({ method: 'POST', url: `${TEST_API}${path}`, body });
  });

  it('reads a community\'s plans by its encoded id', () => {
    expect(sent(() => checkout.getBillingPlans('a/b'))).toEqual({ method: 'GET', url: `${TEST_API}/community/a%2Fb/billing-plans`, body: null });
  });
});
