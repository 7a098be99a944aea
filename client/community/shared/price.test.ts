import { BillingPlan } from '../../core/records/billing-plan';
import { formatDollars, formatMarketPrice, formatPrice, membershipPlanPrice, sidebarPlanPrice } from './price';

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

  it.each([
    [0.5, '0.50'],
    [1.2, '1.20'],
    [0.123, '0.123'],
    [0.1234, '0.1234'],
    [0.0012, '0.0012'],
    [0.1, '0.10'],
    [0, '0.00'],
    [0.99999, '1.00'],
    [1, '1.00'],
    [187.456, '187.46'],
    [64250, '64250.00'],
    [Number.NaN, '—'],
  ])('market price %s → %s', (price, text) => {
    expect(formatMarketPrice(price)).toBe(text);
  });

  it.each([
    [0, '$0.00'],
    [12, '$12.00'],
    [1250.5, '$1250.50'],
    [4.999, '$5.00'],
    [-3, '-$3.00'],
  ])('dollars %s → %s', (amount, text) => {
    expect(formatDollars(amount)).toBe(text);
  });
});
