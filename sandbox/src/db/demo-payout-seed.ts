import { PaymentStore, type PaymentRow } from '../billing/payment-store.js';
import { SubscriptionStatus } from '../billing/subscription-status.js';
import { SubscriptionStore } from '../billing/subscription-store.js';
import { DisputeStatus } from '../payouts/dispute-status.js';
import { DisputeStore, newStripeId } from '../payouts/dispute-store.js';
import { PayoutAccountStore } from '../payouts/payout-account-store.js';
import type { DemoSocialContext } from './demo-social-seed.js';
import {
  demoCommunities,
  demoDisputes,
  demoEdgeMembers,
  demoHistorySubscriptionId,
  demoPaymentSubscriptions,
  demoPayoutAccounts,
  demoPlans,
  demoSubscriptions,
} from './demo-ids.js';

const dayMs = 86_400_000;

/**
 * The payment service's side of the demo: Market Minds' payout account (complete) and Trail
 * Runners' (onboarding unfinished), Market Minds' disputes in every status, its inactive plan, and
 * members for the edge cases of the creator's lists (no names, blocked, past due, cancelling).
 * Nothing here changes the paying members, MRR or revenue the dashboards add up, except the
 * refunded charge of the cancelled subscriber's last month.
 */
export function seedDemoPayouts({ db, personId, hoursFromNow }: DemoSocialContext): void {
  const accounts = new PayoutAccountStore(db);
  const payments = new PaymentStore(db);
  const subscriptions = new SubscriptionStore(db);
  const disputes = new DisputeStore(db);
  const now = Date.now();
  const at = (offsetDays: number) => new Date(now + offsetDays * dayMs).toISOString();
  const marketMinds = demoCommunities.marketMinds;

  accounts.ensure(marketMinds, at(-200), demoPayoutAccounts.marketMinds);
  accounts.setState(marketMinds, { onboardingComplete: true, chargesEnabled: true, payoutsEnabled: true }, at(-199));
  accounts.ensure(demoCommunities.trailRunners, at(-3), demoPayoutAccounts.trailRunners);

  db.prepare(
    `INSERT INTO billing_plans (id, community_id, name, description, is_free, price_monthly, price_yearly, trial_days, features, badge_label, sort_order, is_active)
     VALUES (?, ?, 'Legacy Insider', 'The first paid tier, closed to new subscribers.', 0, 29, NULL, 0, ?, NULL, 2, 0)`,
  ).run(demoPlans.legacyInsider, marketMinds, JSON.stringify(['Everything in Pro Investor', 'Founding member badge']));

  // Edge cases among the history's free members.
  db.prepare("UPDATE users SET first_name = '', last_name = '' WHERE id = ?").run(demoEdgeMembers.nameless);
  db.prepare('UPDATE memberships SET blocked_at = ? WHERE community_id = ? AND user_id = ?').run(at(-1), marketMinds, demoEdgeMembers.blocked);
  const pastDueJoined = (db.prepare('SELECT joined_at FROM memberships WHERE community_id = ? AND user_id = ?').get(marketMinds, demoEdgeMembers.pastDue) as { joined_at: string })
    .joined_at;
  // Its first charge failed; the member keeps the free role until it is paid.
  subscriptions.insert({
    id: demoPaymentSubscriptions.pastDue,
    userId: demoEdgeMembers.pastDue,
    communityId: marketMinds,
    planId: demoPlans.proInvestor,
    interval: 'month',
    amount: 19,
    status: SubscriptionStatus.PastDue,
    trialEnd: null,
    currentPeriodEnd: pastDueJoined,
    createdAt: pastDueJoined,
  });
  subscriptions.setCancelAtPeriodEnd(demoPaymentSubscriptions.canceling, true);

  const chargesOf = (subscriptionId: string) =>
    db.prepare('SELECT * FROM payments WHERE subscription_id = ? ORDER BY paid_at').all(subscriptionId) as PaymentRow[];
  // The cancelled subscriber's five monthly charges, oldest first.
  const cancelled = chargesOf(demoHistorySubscriptionId(1));
  const activeSubscriber = chargesOf(demoHistorySubscriptionId(3));
  const sam = chargesOf(demoSubscriptions.samProInvestor);
  if (cancelled.length < 5 || activeSubscriber.length === 0 || sam.length === 0) throw new Error('the demo disputes lack their charges');

  const onCharge = (payment: PaymentRow) => ({
    paymentId: payment.id,
    userId: payment.user_id,
    amount: payment.amount,
    stripeChargeId: payment.stripe_charge_id,
    stripePaymentIntentId: payment.stripe_payment_intent_id,
  });
  const open = (id: string, status: DisputeStatus, payment: PaymentRow, reason: string, filedDaysAgo: number, dueInDays: number) =>
    disputes.insert({
      id,
      communityId: marketMinds,
      ...onCharge(payment),
      status,
      reason,
      createdAt: at(-filedDaysAgo),
      updatedAt: at(-filedDaysAgo / 2),
      evidenceDueBy: at(dueInDays),
      stripeDisputeId: `du_test_demo${id.slice(-4)}`,
    });
  const closed = (id: string, status: DisputeStatus, payment: PaymentRow, reason: string, filedDaysAgo: number, resolvedDaysAgo: number) =>
    disputes.insert({
      id,
      communityId: marketMinds,
      ...onCharge(payment),
      status,
      reason,
      createdAt: at(-filedDaysAgo),
      updatedAt: at(-resolvedDaysAgo),
      resolvedAt: at(-resolvedDaysAgo),
      stripeDisputeId: `du_test_demo${id.slice(-4)}`,
    });

  open(demoDisputes.needsResponse, DisputeStatus.NeedsResponse, cancelled[3]!, 'product_not_received', 2, 5);
  open(demoDisputes.underReview, DisputeStatus.UnderReview, cancelled[2]!, 'fraudulent', 9, 1);
  open(demoDisputes.warningNeedsResponse, DisputeStatus.WarningNeedsResponse, cancelled[1]!, 'subscription_canceled', 1, 12);
  disputes.insert({
    id: demoDisputes.warningUnderReview,
    communityId: marketMinds,
    paymentId: null,
    userId: null,
    status: DisputeStatus.WarningUnderReview,
    reason: 'unrecognized',
    amount: 17.5,
    currency: 'EUR',
    createdAt: at(-4),
    updatedAt: at(-3),
    evidenceDueBy: at(10),
    stripeDisputeId: 'du_test_demo0004',
    stripeChargeId: newStripeId('ch_test_'),
  });
  closed(demoDisputes.warningClosed, DisputeStatus.WarningClosed, activeSubscriber[0]!, 'general', 60, 50);
  closed(demoDisputes.won, DisputeStatus.Won, sam[0]!, 'duplicate', 30, 12);
  closed(demoDisputes.lost, DisputeStatus.Lost, cancelled[0]!, 'credit_not_processed', 120, 95);
  const refunded = cancelled[4]!;
  closed(demoDisputes.chargeRefunded, DisputeStatus.ChargeRefunded, refunded, 'product_unacceptable', 20, 15);
  payments.markRefunded(refunded.id, hoursFromNow(-15 * 24));
  void personId;
}
