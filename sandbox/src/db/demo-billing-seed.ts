import { oneIntervalAfter } from '../billing/billing-interval.js';
import { PaymentStore } from '../billing/payment-store.js';
import { SubscriptionDesk } from '../billing/subscription-desk.js';
import { SubscriptionStatus } from '../billing/subscription-status.js';
import { SubscriptionStore, type NewSubscription } from '../billing/subscription-store.js';
import { BillingPlanStore } from '../communities/billing-plan-store.js';
import { CommunityStore } from '../communities/community-store.js';
import { PurchaseStore } from '../shop/purchase-store.js';
import type { DemoSocialContext } from './demo-social-seed.js';
import { demoCommunities, demoContent, demoPlans, demoPurchases, demoSubscriptions } from './demo-ids.js';

const days = (n: number) => n * 24;

/**
 * Subscriptions behind the paid demo memberships (the memberships themselves come with the
 * communities), Leo's subscription in every state and his three purchases. Subscriptions are
 * stored as they started; settling them up to now adds the charges of trials and periods since.
 */
export function seedDemoBilling({ db, personId, hoursFromNow }: DemoSocialContext): void {
  const subscriptions = new SubscriptionStore(db);
  const payments = new PaymentStore(db);
  const purchases = new PurchaseStore(db);
  const leo = personId('leo');

  /** A monthly subscription; one without trial pays its first month when it starts. */
  function subscribe(subscription: Omit<NewSubscription, 'interval'> & { trialDays?: number }): void {
    const { trialDays, ...rest } = subscription;
    const trialEnd = trialDays ? new Date(Date.parse(rest.createdAt) + trialDays * 86_400_000).toISOString() : null;
    const stored = subscriptions.insert({ ...rest, interval: 'month', trialEnd: rest.trialEnd ?? trialEnd });
    // A past-due subscription's charge failed: it never took money.
    if (!trialEnd && rest.status !== SubscriptionStatus.PastDue) {
      payments.record({ userId: stored.user_id, communityId: stored.community_id, kind: 'subscription', amount: stored.amount, subscriptionId: stored.id, paidAt: stored.created_at });
    }
  }
  const monthAfter = (iso: string) => oneIntervalAfter(iso, 'month');

  const samStarted = hoursFromNow(-days(40));
  subscribe({
    id: demoSubscriptions.samProInvestor, userId: personId('sam'), communityId: demoCommunities.marketMinds, planId: demoPlans.proInvestor,
    amount: 19, trialDays: 7, trialEnd: null, currentPeriodEnd: hoursFromNow(-days(33)), createdAt: samStarted,
  });
  const miaStarted = hoursFromNow(-days(50));
  subscribe({
    id: demoSubscriptions.miaClubMember, userId: personId('member'), communityId: demoCommunities.trailRunners, planId: demoPlans.clubMember,
    amount: 9, trialEnd: null, currentPeriodEnd: monthAfter(miaStarted), createdAt: miaStarted,
  });
  subscribe({
    id: demoSubscriptions.leoTrialing, userId: leo, communityId: demoCommunities.marketMinds, planId: demoPlans.proInvestor,
    amount: 19, trialDays: 7, trialEnd: null, currentPeriodEnd: hoursFromNow(days(5)), createdAt: hoursFromNow(-days(2)),
  });
  const leoCancelingStarted = hoursFromNow(-days(20));
  subscribe({
    id: demoSubscriptions.leoCanceling, userId: leo, communityId: demoCommunities.trailRunners, planId: demoPlans.clubMember,
    amount: 9, trialEnd: null, currentPeriodEnd: monthAfter(leoCancelingStarted), cancelAtPeriodEnd: true, createdAt: leoCancelingStarted,
  });
  const leoPastDueStarted = hoursFromNow(-days(45));
  subscribe({
    id: demoSubscriptions.leoPastDue, userId: leo, communityId: demoCommunities.pixelForge, planId: demoPlans.supporter,
    amount: 5, status: SubscriptionStatus.PastDue, trialEnd: null, currentPeriodEnd: monthAfter(leoPastDueStarted), createdAt: leoPastDueStarted,
  });
  const leoCanceledStarted = hoursFromNow(-days(95));
  const leoCanceledEnded = monthAfter(monthAfter(leoCanceledStarted));
  subscribe({
    id: demoSubscriptions.leoCanceled, userId: leo, communityId: demoCommunities.homeKitchen, planId: demoPlans.kitchenClub,
    amount: 4, status: SubscriptionStatus.Canceled, trialEnd: null, currentPeriodEnd: leoCanceledEnded, canceledAt: leoCanceledEnded, createdAt: leoCanceledStarted,
  });
  payments.record({ userId: leo, communityId: demoCommunities.homeKitchen, kind: 'subscription', amount: 4, subscriptionId: demoSubscriptions.leoCanceled, paidAt: monthAfter(leoCanceledStarted) });

  const buy = (id: string, userId: string, communityId: string, productId: string, amount: number, hoursAgo: number) =>
    payments.record({ id, userId, communityId, kind: 'product', productId, amount, paidAt: hoursFromNow(-hoursAgo) });
  buy(demoPurchases.leoTrainingPlan, leo, demoCommunities.trailRunners, demoContent.trainingPlan, 12, days(12));
  purchases.recordProduct(leo, demoContent.trainingPlan);
  buy(demoPurchases.leoCoachingCall, leo, demoCommunities.trailRunners, demoContent.coachingCall, 29, days(6));
  purchases.recordProduct(leo, demoContent.coachingCall);
  buy(demoPurchases.leoSpritePack, leo, demoCommunities.pixelForge, demoContent.starterSpritePack, 12.5, days(30));
  payments.markRefunded(demoPurchases.leoSpritePack, hoursFromNow(-days(28)));
  // Mia's product is recorded with the shop; this is what she paid for it.
  buy(demoPurchases.miaCoachingCall, personId('member'), demoCommunities.trailRunners, demoContent.coachingCall, 29, days(3));

  new SubscriptionDesk({ db, subscriptions, payments, plans: new BillingPlanStore(db), communities: new CommunityStore(db) }).settleDue();
}
