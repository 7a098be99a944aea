import { BillingPlan } from '../../core/records/billing-plan';
import { communityPageTitle, structuredDataText } from './community-page-metadata';
import { publicPlanPrice, publicSidebarPlanAction, publicTabPlanAction } from './public-plan-actions';
import { forgetReferral, storedReferralCode } from './referral-code';

const DAY = 86_400_000;
const NOW = Date.UTC(2026, 11, 15);

function memoryStorage(entries: Record<string, string>) {
  const map = new Map(Object.entries(entries));
  return {
    map,
    getItem: (key: string) => map.get(key) ?? null,
    removeItem: (key: string) => void map.delete(key),
  };
}

describe('stored referral codes', () => {
  it.each([
    ['none stored', {}, undefined, null, false],
    ['a fresh code', { 'ref_mm': JSON.stringify({ code: 'MIA1', ts: NOW - DAY }) }, undefined, 'MIA1', false],
    ['31 days old with the default 30 days: deleted', { 'ref_mm': JSON.stringify({ code: 'MIA1', ts: NOW - 31 * DAY }) }, undefined, null, true],
    ['31 days old with 60 days allowed', { 'ref_mm': JSON.stringify({ code: 'MIA1', ts: NOW - 31 * DAY }) }, 60, 'MIA1', false],
    ['unreadable JSON', { 'ref_mm': '{oops' }, undefined, null, false],
    ['a record without a code', { 'ref_mm': JSON.stringify({ ts: NOW }) }, undefined, null, false],
  ])('%s', (_label, entries, days, code, deleted) => {
    const storage = memoryStorage(entries as Record<string, string>);
    expect(storedReferralCode(storage, 'mm', days, NOW)).toBe(code);
    expect(storage.map.has('ref_mm')).toBe(Object.keys(entries).length > 0 && !deleted);
  });

  it('survives storage that throws', () => {
    const broken = {
      getItem: () => {
        throw new Error('denied');
      },
      removeItem: () => {
        throw new Error('denied');
      },
    };
    expect(storedReferralCode(broken, 'mm', undefined, NOW)).toBeNull();
    expect(() => forgetReferral(broken, 'mm')).not.toThrow();
  });
});

const plan = (fields: Partial<BillingPlan>): BillingPlan => ({ id: 'p', name: 'Pro', isFree: false, priceMonthly: 19, trialDays: 0, features: [], ...fields });

describe('plan actions on the public page', () => {
  it.each([
    ['a free plan for a visitor', plan({ isFree: true, priceMonthly: 0 }), {}, 'join', 'join'],
    ['a free plan for a member', plan({ isFree: true, priceMonthly: 0 }), { isMember: true, userRole: 0 }, 'current', 'none'],
    ['a paid plan for a free member', plan({}), { isMember: true, userRole: 0 }, 'Subscribe Now', 'Subscribe'],
    ['a paid plan with a trial', plan({ trialDays: 7 }), {}, 'Start 7-day free trial', 'Start 7-day trial'],
    ['a paid plan with a trial already used', plan({ trialDays: 7 }), { isMember: true, userRole: 0, userHasUsedTrial: true }, 'Subscribe Now', 'Subscribe'],
    // The sidebar offers to subscribe to paying members and admins too; the tab does not.
    ['a paid plan for a paying member', plan({}), { isMember: true, userRole: 1 }, 'subscribed', 'Subscribe'],
    ['a paid plan for an admin', plan({}), { isMember: true, userRole: 2 }, 'none', 'Subscribe'],
  ])('%s', (_label, shown, facts, tab, sidebar) => {
    const describe = (action: { kind: string; label?: string }) => action.label ?? action.kind;
    expect(describe(publicTabPlanAction(shown, facts))).toBe(tab);
    expect(describe(publicSidebarPlanAction(shown, facts))).toBe(sidebar);
  });

  it.each([
    [plan({ priceYearly: 190 }), 'year', '$190.00/yr'],
    [plan({ priceYearly: 190 }), 'month', '$19.00/mo'],
    // Without a yearly price the monthly one shows, whatever was chosen.
    [plan({ priceYearly: null }), 'year', '$19.00/mo'],
    [plan({ isFree: true, priceMonthly: 0 }), 'year', '$0'],
  ] as const)('price %#', (shown, interval, text) => {
    expect(publicPlanPrice(shown, interval)).toBe(text);
  });
});

describe('page metadata', () => {
  it('keeps community text from closing the structured-data element', () => {
    const text = structuredDataText({ name: '</script><script>alert(1)</script>' });
    expect(text).not.toContain('<');
    expect(JSON.parse(text)).toEqual({ name: '</script><script>alert(1)</script>' });
  });

  it('names the product once', () => {
    expect(communityPageTitle('Market Minds')).toBe('Market Minds - Nestwick');
    expect(communityPageTitle('Nestwick Builders')).toBe('Nestwick Builders');
  });
});
