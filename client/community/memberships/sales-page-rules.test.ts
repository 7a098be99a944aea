import { BillingPlan } from '../../core/records/billing-plan';
import { CommunityHome } from '../home/community-home-records';
import { salesPlanAction, salesPlanLabel, salesPlanPrice, socialProofLine, unlockItems } from './sales-page-rules';

describe('sales page', () => {
  const free: BillingPlan = { id: 'free', name: 'Free', isFree: true, priceMonthly: 0, trialDays: 0, features: [] };
  const elite: BillingPlan = { id: 'elite', name: 'Trail Elite', isFree: false, priceMonthly: 19, priceYearly: 190, trialDays: 7, features: [] };
  const club: BillingPlan = { id: 'club', name: 'Club', isFree: false, priceMonthly: 4.5, trialDays: 0, features: [] };
  type Facts = Pick<CommunityHome, 'isMember' | 'userRole' | 'userBillingPlanId' | 'userHasSubscription' | 'plans'>;
  const facts = (fields: Partial<Facts>): Facts => ({ isMember: true, userRole: 0, userHasSubscription: false, userBillingPlanId: null, plans: [free, elite, club], ...fields });

  it.each<[string, Partial<Facts>, Record<string, [string | null, string]>]>([
    ['a free member', {}, { free: ['Current Plan', 'none'], elite: [null, 'subscribe'], club: [null, 'subscribe'] }],
    ['a subscriber of Club', { userRole: 1, userHasSubscription: true, userBillingPlanId: 'club' }, { free: [null, 'none'], elite: [null, 'switch'], club: ['Your Plan', 'manage'] }],
    ['a subscriber of a plan no longer listed', { userRole: 1, userHasSubscription: true, userBillingPlanId: 'gone' }, { free: [null, 'none'], elite: [null, 'subscribe'], club: [null, 'subscribe'] }],
    ['a subscriber whose plan is unknown', { userRole: 1, userHasSubscription: true }, { free: [null, 'none'], elite: [null, 'subscribe'], club: [null, 'subscribe'] }],
    ['an admin without subscription', { userRole: 2 }, { free: [null, 'none'], elite: [null, 'none'], club: [null, 'none'] }],
    ['a paid member without subscription', { userRole: 1 }, { free: [null, 'none'], elite: [null, 'none'], club: [null, 'none'] }],
    ['someone not yet a member', { isMember: false }, { free: ['Current Plan', 'none'], elite: [null, 'none'], club: [null, 'none'] }],
  ])('%s', (_label, fields, expected) => {
    const home = facts(fields);
    for (const plan of home.plans) {
      expect([salesPlanLabel(plan, home), salesPlanAction(plan, home).kind], plan.id).toEqual(expected[plan.id]);
    }
  });

  it.each<[string, BillingPlan, 'month' | 'year', string]>([
    ['free, monthly', free, 'month', 'Free'],
    ['free, yearly', free, 'year', 'Free'],
    ['with a yearly price, monthly', elite, 'month', '$19/month'],
    ['with a yearly price, yearly', elite, 'year', '$190/year'],
    ['monthly only, yearly chosen', club, 'year', '$4.50/month'],
  ])('a plan %s', (_label, plan, interval, price) => {
    expect(salesPlanPrice(plan, interval)).toBe(price);
  });

  it.each<[number | undefined, string | null]>([
    [undefined, null],
    [99, null],
    [100, 'Join 100 members in this community'],
    [999, 'Join 999 members in this community'],
    [1000, 'Join 1.0k members in this community'],
    [1500, 'Join 1.5k members in this community'],
    [1540, 'Join 1.5k members in this community'],
    [12345, 'Join 12.3k members in this community'],
  ])('%s members: %s', (count, line) => {
    expect(socialProofLine(count)).toBe(line);
  });

  it('lists what a plan unlocks in order, counting only locked items and leaving out empty kinds', () => {
    const locked = { isLocked: true };
    const open = { isLocked: false };
    const home = {
      posts: [locked, open, locked],
      courses: [open],
      fileFolders: [locked],
      chatRooms: [],
      events: [locked],
      videoCategories: [locked, locked],
      podcastCategories: [open],
      stockPickListCount: 3,
      photoAlbumCount: 0,
    } as unknown as CommunityHome;
    expect(unlockItems(home).map((item) => `${item.count} ${item.label}`)).toEqual([
      '2 Premium Posts',
      '1 Members-Only Files',
      '1 Exclusive Events',
      '3 Market Picks',
      '2 Video Library',
    ]);
  });
});
