import { HttpErrorResponse } from '@angular/common/http';
import { MyPurchase, MySubscription, PlanOption } from './membership-records';
import {
  changeInterval,
  offersYearly,
  optionDirection,
  optionPrice,
  periodEndLabel,
  presetInterval,
  purchaseAction,
  subscriptionAction,
  subscriptionBadge,
  subscriptionPrice,
  subscriptionsLoadError,
} from './subscription-rules';

function subscription(fields: Partial<MySubscription> = {}): MySubscription {
  return {
    id: 's1',
    communityName: 'Trail Runners',
    planName: 'Trail Elite',
    status: 'Active',
    cancelAtPeriodEnd: false,
    isTrialing: false,
    amount: 19,
    billingInterval: 'month',
    currentPeriodEnd: '2026-02-01T12:00:00Z',
    createdAt: '2025-11-01T12:00:00Z',
    ...fields,
  };
}

describe('subscription badge', () => {
  it.each<[string, Partial<MySubscription>, string, string]>([
    ['a scheduled cancellation, over a trial and the status', { cancelAtPeriodEnd: true, isTrialing: true, status: 'PastDue' }, 'Canceling', 'yellow'],
    ['a trial, over the status', { isTrialing: true, status: 'Active' }, 'Trial', 'blue'],
    ['Active', { status: 'Active' }, 'Active', 'green'],
    ['PastDue', { status: 'PastDue' }, 'PastDue', 'yellow'],
    ['Canceled', { status: 'Canceled' }, 'Canceled', 'red'],
    ['another status, shown as it is', { status: 'Incomplete' }, 'Incomplete', 'grey'],
    ['a status named like an Object property', { status: 'constructor' }, 'constructor', 'grey'],
  ])('%s', (_label, fields, label, tone) => {
    expect(subscriptionBadge(subscription(fields))).toEqual({ label, tone });
  });
});

describe('subscription card', () => {
  const none = { changePlanFor: null, confirmCancelFor: null };

  it.each<[string, Partial<MySubscription>, { changePlanFor: string | null; confirmCancelFor: string | null }, string]>([
    ['a scheduled cancellation on an Active plan offers reactivation, not the plan buttons', { cancelAtPeriodEnd: true }, { changePlanFor: 's1', confirmCancelFor: 's1' }, 'scheduled'],
    ['a scheduled cancellation wins over PastDue', { cancelAtPeriodEnd: true, status: 'PastDue' }, none, 'scheduled'],
    ['Active with its panel open shows the panel, over an open confirmation', {}, { changePlanFor: 's1', confirmCancelFor: 's1' }, 'change-panel'],
    ['Active with its confirmation open', {}, { changePlanFor: null, confirmCancelFor: 's1' }, 'cancel-confirmation'],
    ['Active while another card has both open', {}, { changePlanFor: 's2', confirmCancelFor: 's2' }, 'manage'],
    ['an Active trial can be changed and canceled', { isTrialing: true }, none, 'manage'],
    ['PastDue', { status: 'PastDue' }, none, 'past-due'],
    ['Canceled', { status: 'Canceled' }, none, 'canceled'],
    ['another status', { status: 'Incomplete' }, none, 'none'],
  ])('%s', (_label, fields, open, kind) => {
    expect(subscriptionAction(subscription(fields), open).kind).toBe(kind);
  });

  it.each<[string, Partial<MySubscription>, string, string]>([
    ['monthly, whole dollars', {}, '$19/mo', 'Next renewal'],
    ['yearly with cents', { amount: 190.5, billingInterval: 'year' }, '$190.50/yr', 'Next renewal'],
    ['an unknown interval as monthly', { amount: 4, billingInterval: 'week' }, '$4/mo', 'Next renewal'],
    ['a trial', { isTrialing: true }, '$19/mo', 'First charge'],
    ['a scheduled cancellation', { cancelAtPeriodEnd: true }, '$19/mo', 'Access until'],
    ['a trial set to cancel never charges', { isTrialing: true, cancelAtPeriodEnd: true }, '$19/mo', 'Access until'],
  ])('%s', (_label, fields, price, period) => {
    expect(subscriptionPrice(subscription(fields))).toBe(price);
    expect(periodEndLabel(subscription(fields))).toBe(period);
  });
});

describe('subscriptions load error', () => {
  it.each<[string, unknown, string]>([
    [
      'a server error without body message: its status and the failure\'s own text',
      new HttpErrorResponse({ status: 500, statusText: 'Internal Server Error', url: 'http://api.test/api/stripe/my-subscriptions', error: null }),
      'Failed to load subscriptions (500): Http failure response for http://api.test/api/stripe/my-subscriptions: 500 Internal Server Error',
    ],
    ['an error body with a message', new HttpErrorResponse({ status: 503, error: { success: false, message: 'Billing is down' } }), 'Failed to load subscriptions (503): Billing is down'],
    [
      'no status (the network): no status part',
      new HttpErrorResponse({ status: 0, statusText: 'Unknown Error', url: 'http://api.test/x', error: new ProgressEvent('error') }),
      'Failed to load subscriptions: Http failure response for http://api.test/x: 0 Unknown Error',
    ],
    ['a plain error', new Error('boom'), 'Failed to load subscriptions: boom'],
    ['something without text', {}, 'Failed to load subscriptions: Unknown error'],
  ])('%s', (_label, error, text) => {
    expect(subscriptionsLoadError(error)).toBe(text);
  });
});

describe('change plan', () => {
  const basic: PlanOption = { id: 'basic', name: 'Basic', priceMonthly: 9, isCurrent: true };
  const elite: PlanOption = { id: 'elite', name: 'Trail Elite', priceMonthly: 19, priceYearly: 190, isCurrent: false };
  const club: PlanOption = { id: 'club', name: 'Club', priceMonthly: 4.5, isCurrent: false };
  const twin: PlanOption = { id: 'twin', name: 'Twin', priceMonthly: 9, priceYearly: 0, isCurrent: false };

  it.each<[string, string, string]>([
    ['year', 'year', 'year'],
    ['month', 'month', 'month'],
    ['an unknown interval', 'week', 'month'],
  ])('a %s subscription opens the panel on %s', (_label, interval, preset) => {
    expect(presetInterval({ billingInterval: interval })).toBe(preset);
  });

  it.each<[string, PlanOption, 'month' | 'year', string, 'month' | 'year']>([
    ['a yearly option, yearly', elite, 'year', '$190/yr', 'year'],
    ['a yearly option, monthly', elite, 'month', '$19/mo', 'month'],
    // "Yearly" on an option without a yearly price shows the monthly price: that is what is sent.
    ['a monthly-only option under "Yearly"', club, 'year', '$4.50/mo', 'month'],
    ['an option with a yearly price of 0 under "Yearly"', twin, 'year', '$9/mo', 'month'],
  ])('%s', (_label, option, interval, price, sent) => {
    expect(optionPrice(option, interval)).toBe(price);
    expect(changeInterval(option, interval)).toBe(sent);
  });

  it.each<[string, PlanOption, string | null]>([
    ['a dearer plan', elite, 'Upgrade'],
    ['a cheaper plan', club, 'Downgrade'],
    ['an equal monthly price', twin, null],
    ['the present plan', basic, null],
  ])('%s', (_label, option, direction) => {
    expect(optionDirection(option, [basic, elite, club, twin])).toBe(direction);
  });

  it('offers the yearly switch only when some option has a yearly price above 0', () => {
    expect(offersYearly([basic, club, twin])).toBe(false);
    expect(offersYearly([basic, elite])).toBe(true);
  });
});

describe('purchase action', () => {
  function purchase(fields: Partial<MyPurchase>): MyPurchase {
    return { communityName: 'Market Minds', productTitle: 'Guide', status: 'Completed', amount: 29, purchasedAt: '2026-01-05T12:00:00Z', deliveryType: 0, ...fields };
  }

  it.each<[string, Partial<MyPurchase>, object]>([
    ['a download', { downloadUrl: 'https://files.test/guide.pdf' }, { kind: 'open', label: 'Download', address: 'https://files.test/guide.pdf' }],
    ['an outside page', { deliveryType: 1, externalUrl: 'https://course.test/' }, { kind: 'open', label: 'Access', address: 'https://course.test/' }],
    ['a refund, even with an address', { status: 'Refunded', downloadUrl: 'https://files.test/guide.pdf' }, { kind: 'refunded' }],
    ['a download without address', { downloadUrl: null, externalUrl: 'https://course.test/' }, { kind: 'none' }],
    ['a script address', { deliveryType: 1, externalUrl: 'javascript:alert(1)' }, { kind: 'none' }],
    ['an unknown delivery', { deliveryType: 7, downloadUrl: 'https://files.test/guide.pdf' }, { kind: 'none' }],
  ])('%s', (_label, fields, action) => {
    expect(purchaseAction(purchase(fields))).toEqual(action);
  });
});
