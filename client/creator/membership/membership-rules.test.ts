import { AdminBillingPlan } from './membership-records';
import {
  contentChoices,
  createPlanBody,
  isTicked,
  newPlanForm,
  PlanForm,
  planContentIds,
  planFormError,
  planFormOf,
  planMrrText,
  planPriceText,
  selectedCount,
  selectionOf,
  toggleChoice,
  updatePlanBody,
} from './membership-rules';

const form = (fields: Partial<PlanForm> = {}): PlanForm => ({ ...newPlanForm(), name: ' Pro ', priceMonthly: '19', ...fields });
const stored = (fields: Partial<AdminBillingPlan> = {}): AdminBillingPlan => ({
  id: 'p1',
  name: 'Pro',
  isFree: false,
  priceMonthly: 19,
  trialDays: 7,
  features: [],
  sortOrder: 3,
  isActive: true,
  subscriberCount: 2,
  ...fields,
});

describe('plan bodies', () => {
  it.each([
    ['create, paid, yearly empty', () => createPlanBody(form({ priceYearly: '' }), 4), { name: 'Pro', priceMonthly: 19, isFree: false, isActive: true, sortOrder: 4, trialDays: 0, features: [] }],
    ['create, paid, yearly 0', () => createPlanBody(form({ priceYearly: '0' }), 0), { name: 'Pro', priceMonthly: 19, isFree: false, isActive: true, sortOrder: 0, trialDays: 0, features: [] }],
    [
      'create, paid, everything',
      () => createPlanBody(form({ description: '  Calls  ', priceYearly: '190.5', trialDays: '14', badgeLabel: 'Best Value', isActive: false, features: ['A', 'B'] }), 2),
      { name: 'Pro', description: 'Calls', priceMonthly: 19, priceYearly: 190.5, isFree: false, isActive: false, sortOrder: 2, trialDays: 14, features: ['A', 'B'], badgeLabel: 'Best Value' },
    ],
    [
      'create, free: pricing and trial ignored',
      () => createPlanBody(form({ isFree: true, priceMonthly: '9', priceYearly: '90', trialDays: '30' }), 1),
      { name: 'Pro', priceMonthly: 0, isFree: true, isActive: true, sortOrder: 1, trialDays: 0, features: [] },
    ],
    [
      'update, paid: no isFree, sortOrder kept',
      () => updatePlanBody(form({ priceYearly: '', trialDays: '3' }), stored()),
      { name: 'Pro', priceMonthly: 19, isActive: true, sortOrder: 3, trialDays: 3, features: [] },
    ],
    [
      'update, free plan: 0, 0 and no yearly whatever the inputs hold',
      () => updatePlanBody(form({ isFree: false, priceMonthly: '25', priceYearly: '250', trialDays: '9' }), stored({ isFree: true, sortOrder: 0 })),
      { name: 'Pro', priceMonthly: 0, isActive: true, sortOrder: 0, trialDays: 0, features: [] },
    ],
  ])('%s', (_name, build, expected) => {
    expect(build()).toEqual(expected);
  });

  it('the form of a stored plan shows its values; an absent yearly price is empty', () => {
    expect(planFormOf(stored({ priceYearly: 190, badgeLabel: 'New', description: 'd', features: ['x'] }))).toEqual({
      name: 'Pro',
      description: 'd',
      isFree: false,
      priceMonthly: '19',
      priceYearly: '190',
      trialDays: '7',
      badgeLabel: 'New',
      isActive: true,
      features: ['x'],
    });
    expect(planFormOf(stored()).priceYearly).toBe('');
  });

  it('new plan defaults', () => {
    expect(newPlanForm()).toEqual({ name: '', description: '', isFree: false, priceMonthly: '0', priceYearly: '', trialDays: '0', badgeLabel: '', isActive: true, features: [] });
  });
});

describe('plan form validation', () => {
  it.each([
    ['empty name', form({ name: '   ' }), false, 'Name is required'],
    ['300-character name', form({ name: 'x'.repeat(300) }), false, 'Name must be at most 100 characters'],
    ['monthly empty', form({ priceMonthly: '' }), false, 'Monthly price must be greater than $0 for paid plans'],
    ['monthly 0', form({ priceMonthly: '0' }), false, 'Monthly price must be greater than $0 for paid plans'],
    ['monthly negative', form({ priceMonthly: '-5' }), false, 'Monthly price must be greater than $0 for paid plans'],
    ['monthly abc', form({ priceMonthly: 'abc' }), false, 'Monthly price must be a number'],
    ['yearly abc', form({ priceYearly: 'abc' }), false, 'Yearly price must be a number'],
    ['yearly negative', form({ priceYearly: '-1' }), false, 'Yearly price must be greater than $0 when offered'],
    ['trial 400', form({ trialDays: '400' }), false, 'Free trial must be a whole number of days from 0 to 365'],
    ['trial 1.5', form({ trialDays: '1.5' }), false, 'Free trial must be a whole number of days from 0 to 365'],
    ['trial -1', form({ trialDays: '-1' }), false, 'Free trial must be a whole number of days from 0 to 365'],
    ['21 features', form({ features: Array.from({ length: 21 }, (_, i) => `f${i}`) }), false, 'A plan may list at most 20 features'],
    ['a 201-character feature', form({ features: ['y'.repeat(201)] }), false, 'Each feature must be at most 200 characters'],
    ['free plan with a monthly price of 0', form({ priceMonthly: '0', trialDays: '400' }), true, null],
    ['1e9 goes to the server, which knows its limit', form({ priceMonthly: '1e9' }), false, null],
    ['a fine paid plan', form({ priceYearly: '0', trialDays: '' }), false, null],
  ])('%s', (_name, value, isFree, expected) => {
    expect(planFormError(value, isFree)).toBe(expected);
  });
});

describe('price and MRR texts', () => {
  it.each([
    [0, 'Free'],
    [19, '$19'],
    [9.99, '$9.99'],
    [9.5, '$9.50'],
    [1250, '$1250'],
  ])('price %s → %s', (amount, text) => expect(planPriceText(amount)).toBe(text));

  it.each([
    [19, 0, '$0'],
    [0, 40, '$0'],
    [19, 2, '$38'],
    [9.99, 3, '$30'],
    [49.5, 1000, '$49,500'],
  ])('MRR of %s × %s → %s', (priceMonthly, subscriberCount, text) => expect(planMrrText({ priceMonthly, subscriberCount })).toBe(text));
});

describe('content selection', () => {
  const posts = contentChoices(
    [
      { id: 'free-post', title: 'Welcome', isFree: true },
      { id: 'paid-post', title: 'Deep dive', isFree: false },
      { title: 'no id' },
    ],
    'title',
  );
  const rooms = contentChoices([{ id: 'r1', name: 'alerts', isFree: false }], 'name');
  const empty = selectionOf({ success: true });

  it('reads names by kind and drops rows without id', () => {
    expect(posts).toEqual([
      { id: 'free-post', name: 'Welcome', isFree: true },
      { id: 'paid-post', name: 'Deep dive', isFree: false },
    ]);
    expect(rooms).toEqual([{ id: 'r1', name: 'alerts', isFree: false }]);
  });

  it('a free item is ticked and locked, and not added to the ids', () => {
    const [free, paid] = posts;
    expect(isTicked(empty, 'posts', free!)).toBe(true);
    const after = toggleChoice(empty, 'posts', free!);
    expect(after).toBe(empty);
    expect(planContentIds(after).postIds).toEqual([]);
    const ticked = toggleChoice(empty, 'posts', paid!);
    expect(planContentIds(ticked).postIds).toEqual(['paid-post']);
    expect(isTicked(ticked, 'posts', paid!)).toBe(true);
    expect(planContentIds(toggleChoice(ticked, 'posts', paid!)).postIds).toEqual([]);
  });

  it('a free item already assigned stays in the ids; the count covers all five selections', () => {
    const assigned = selectionOf({ success: true, posts: [{ id: 'free-post' }], courses: [{ id: 'c1' }, { id: 'c2' }], events: [{ id: 'e1' }] });
    expect(toggleChoice(assigned, 'posts', posts[0]!)).toBe(assigned);
    expect(planContentIds(assigned)).toEqual({ postIds: ['free-post'], courseIds: ['c1', 'c2'], fileFolderIds: [], chatRoomIds: [], eventIds: ['e1'] });
    expect(selectedCount(assigned)).toBe(4);
  });
});
