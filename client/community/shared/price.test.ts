import { BillingPlan } from '../../core/records/billing-plan';
import { formatPrice, membershipPlanPrice, sidebarPlanPrice } from './price';

describe('prices', () => {
  it.each([
    [0, '$0'],
    [12, '$12'],
    [12.5, '$12.50'],
    [4.99, '$4.99'],
    [1234.1, '$1234.10'],
    [0.5, '$0.50'],
    [12.999, '$13'],
  ])('%s → %s', (amount, text) => {
    expect(formatPrice(amount)).toBe(text);
  });

  const plan = (fields: Partial<BillingPlan>): BillingPlan => ({ id: 'p', name: 'Pro', isFree: false, priceMonthly: 12, trialDays: 0, features: [], ...fields });

  it.each([
    ['a free plan', plan({ isFree: true, priceMonthly: 0 }), 'year', { amount: '$0', period: '' }, { amount: '$0', period: '' }],
    ['monthly', plan({ priceYearly: 120 }), 'month', { amount: '$12.00', period: '/month' }, { amount: '$12', period: '/mo' }],
    ['yearly', plan({ priceYearly: 99.5 }), 'year', { amount: '$99.50', period: '/yr' }, { amount: '$99.50', period: '/yr' }],
    ['yearly chosen without a yearly price', plan({ priceMonthly: 9.99 }), 'year', { amount: '$9.99', period: '/month' }, { amount: '$9.99', period: '/mo' }],
  ] as const)('plan price, %s', (_label, given, interval, tab, sidebar) => {
    expect(membershipPlanPrice(given, interval)).toEqual(tab);
    expect(sidebarPlanPrice(given, interval)).toEqual(sidebar);
  });
});
