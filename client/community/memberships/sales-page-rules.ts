import { BillingPlan } from '../../core/records/billing-plan';
import { BillingInterval } from '../checkout/checkout.api';
import { CommunityHome } from '../home/community-home-records';
import { formatPrice } from '../shared/price';

/** One kind of content a paid plan opens, with how many there are. */
export interface UnlockItem {
  icon: 'posts' | 'courses' | 'files' | 'chat' | 'events' | 'picks' | 'albums' | 'videos' | 'podcasts';
  label: string;
  count: number;
}

type UnlockFacts = Pick<
  CommunityHome,
  'posts' | 'courses' | 'fileFolders' | 'chatRooms' | 'events' | 'videoCategories' | 'podcastCategories' | 'stockPickListCount' | 'photoAlbumCount'
>;

function lockedCount(items: ReadonlyArray<{ isLocked?: boolean | null }>): number {
  return items.filter((item) => item.isLocked === true).length;
}

/** What a paid plan would open here, in a fixed order, leaving out kinds with nothing to show. */
export function unlockItems(home: UnlockFacts): UnlockItem[] {
  const all: UnlockItem[] = [
    { icon: 'posts', label: 'Premium Posts', count: lockedCount(home.posts) },
    { icon: 'courses', label: 'Exclusive Courses', count: lockedCount(home.courses) },
    { icon: 'files', label: 'Members-Only Files', count: lockedCount(home.fileFolders) },
    { icon: 'chat', label: 'VIP Chat Rooms', count: lockedCount(home.chatRooms) },
    { icon: 'events', label: 'Exclusive Events', count: lockedCount(home.events) },
    { icon: 'picks', label: 'Market Picks', count: home.stockPickListCount ?? 0 },
    { icon: 'albums', label: 'Photo Albums', count: home.photoAlbumCount ?? 0 },
    { icon: 'videos', label: 'Video Library', count: lockedCount(home.videoCategories) },
    { icon: 'podcasts', label: 'Podcast Shows', count: lockedCount(home.podcastCategories) },
  ];
  return all.filter((item) => item.count > 0);
}

type PlanFacts = Pick<CommunityHome, 'isMember' | 'userRole' | 'userBillingPlanId' | 'userHasSubscription' | 'plans'>;

function isUsersPlan(plan: BillingPlan, home: PlanFacts): boolean {
  return !!home.userBillingPlanId && home.userBillingPlanId === plan.id;
}

function unsubscribedMember(home: PlanFacts): boolean {
  return home.isMember === true && home.userHasSubscription !== true && (home.userRole ?? 0) === 0;
}

/** The label above a plan: the user's own plan, or the free plan a member without subscription is on. */
export function salesPlanLabel(plan: BillingPlan, home: PlanFacts): 'Your Plan' | 'Current Plan' | null {
  if (isUsersPlan(plan, home)) return 'Your Plan';
  if (plan.isFree && home.userHasSubscription !== true && (home.userRole ?? 0) === 0) return 'Current Plan';
  return null;
}

export type SalesPlanAction = { kind: 'manage' } | { kind: 'subscribe' } | { kind: 'switch' } | { kind: 'none' };

/** The action under a plan on the sales page; the first rule that matches wins. */
export function salesPlanAction(plan: BillingPlan, home: PlanFacts): SalesPlanAction {
  if (isUsersPlan(plan, home)) return { kind: 'manage' };
  if (plan.isFree) return { kind: 'none' };
  if (unsubscribedMember(home)) return { kind: 'subscribe' };
  if (home.isMember === true && home.userHasSubscription === true) {
    const knownPlan = !!home.userBillingPlanId && home.plans.some((entry) => entry.id === home.userBillingPlanId);
    // Another plan is changed on the memberships page; a subscription to no plan listed here may start one.
    return knownPlan ? { kind: 'switch' } : { kind: 'subscribe' };
  }
  return { kind: 'none' };
}

/** "Free", or "$19/month", "$190/year", "$4.50/month". */
export function salesPlanPrice(plan: BillingPlan, interval: BillingInterval): string {
  const yearly = interval === 'year' && plan.priceYearly != null;
  const amount = yearly ? plan.priceYearly! : plan.priceMonthly;
  if (plan.isFree || amount === 0) return 'Free';
  return `${formatPrice(amount)}${yearly ? '/year' : '/month'}`;
}

const SOCIAL_PROOF_FROM = 100;

/** "Join 250 members in this community", with thousands as "1.0k", "1.5k"; nothing under 100 members. */
export function socialProofLine(memberCount: number | null | undefined): string | null {
  const count = memberCount ?? 0;
  if (count < SOCIAL_PROOF_FROM) return null;
  const written = count >= 1000 ? `${(count / 1000).toFixed(1)}k` : String(count);
  return `Join ${written} members in this community`;
}
