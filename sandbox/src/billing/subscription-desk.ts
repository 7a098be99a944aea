import type { WebhookEvents } from '../webhooks/webhook-events.js';
import type { BillingPlanRow } from '../communities/billing-plan.js';
import type { BillingPlanStore } from '../communities/billing-plan-store.js';
import type { CommunityStore } from '../communities/community-store.js';
import type { Db } from '../db/database.js';
import { badRequest, conflict, forbidden, notFound } from '../http/api-error.js';
import { compactRecord } from '../http/compact-record.js';
import { isGuid } from '../http/field-checks.js';
import { oneIntervalAfter, priceFor, type BillingInterval } from './billing-interval.js';
import type { PaymentStore } from './payment-store.js';
import { SubscriptionStatus } from './subscription-status.js';
import type { SubscriptionListing, SubscriptionRow, SubscriptionStore } from './subscription-store.js';

export interface SubscriptionDeskParts {
  db: Db;
  subscriptions: SubscriptionStore;
  payments: PaymentStore;
  plans: BillingPlanStore;
  communities: CommunityStore;
  /** told of renewals and their payments; absent where no one listens (tools, seeds) */
  webhookEvents?: WebhookEvents;
}

export interface PaidPlanStart {
  userId: string;
  communityId: string;
  plan: BillingPlanRow;
  interval: BillingInterval;
  referralCode: string | null;
  checkoutSessionId?: string;
}

const dayMs = 86_400_000;
/** A period left unsettled for years is renewed this many times at most in one go. */
const maxRenewalsAtOnce = 1000;

/**
 * What members do with their subscriptions, and what the payment service does over time: trials
 * turn into paid periods, periods renew, scheduled cancellations end access. Those changes are
 * applied when someone next reads (`settleDue`), as the payment service's webhooks would have.
 */
export class SubscriptionDesk {
  constructor(private readonly parts: SubscriptionDeskParts) {}

  /**
   * A paid plan bought at checkout: a free trial when the plan has one and the member has never had
   * a trial in the community, else the first period is charged. A subscription still live in the
   * community is replaced.
   */
  start(request: PaidPlanStart, now = new Date().toISOString()): SubscriptionRow {
    const { subscriptions, payments, communities } = this.parts;
    const { userId, communityId, plan, interval } = request;
    const amount = priceFor(plan, interval);
    if (amount === undefined) throw badRequest('This plan has no yearly price');
    const membership = communities.membershipOf(userId, communityId);
    const trial = plan.trial_days > 0 && membership?.has_used_trial !== 1;
    const replaced = subscriptions.liveIn(userId, communityId);
    if (replaced) subscriptions.end(replaced.id, now);
    const trialEnd = trial ? new Date(Date.parse(now) + plan.trial_days * dayMs).toISOString() : null;
    const subscription = subscriptions.insert({
      userId,
      communityId,
      planId: plan.id,
      interval,
      amount,
      trialEnd,
      currentPeriodEnd: trialEnd ?? oneIntervalAfter(now, interval),
      createdAt: now,
      checkoutSessionId: request.checkoutSessionId,
    });
    if (!trial) {
      payments.record({ userId, communityId, kind: 'subscription', amount, subscriptionId: subscription.id, checkoutSessionId: request.checkoutSessionId, paidAt: now });
    }
    communities.startPaidPlan(communityId, userId, plan.id, { usedTrial: trial, referralCode: request.referralCode });
    return subscription;
  }

  /** Applies every change that has fallen due by `now`. */
  settleDue(now = new Date().toISOString()): void {
    const { db, subscriptions, payments, communities, webhookEvents } = this.parts;
    db.transaction(() => {
      for (const due of subscriptions.dueCancellations(now)) {
        subscriptions.end(due.id, due.current_period_end);
        communities.endPaidPlan(due.community_id, due.user_id);
      }
      for (const trial of subscriptions.endedTrials(now)) {
        const chargedAt = trial.trial_end!;
        payments.record({ userId: trial.user_id, communityId: trial.community_id, kind: 'subscription', amount: trial.amount, subscriptionId: trial.id, paidAt: chargedAt });
        webhookEvents?.raise(trial.community_id, 210, { subscriptionId: trial.id, userId: trial.user_id, amount: trial.amount, kind: 'subscription', paidAt: chargedAt });
        subscriptions.endTrial(trial.id, oneIntervalAfter(chargedAt, trial.billing_interval));
      }
      for (const due of subscriptions.dueRenewals(now)) {
        let periodEnd = due.current_period_end;
        for (let renewals = 0; periodEnd <= now && renewals < maxRenewalsAtOnce; renewals++) {
          payments.record({ userId: due.user_id, communityId: due.community_id, kind: 'subscription', amount: due.amount, subscriptionId: due.id, paidAt: periodEnd });
          webhookEvents?.raise(due.community_id, 202, { subscriptionId: due.id, userId: due.user_id, amount: due.amount, renewedAt: periodEnd });
          webhookEvents?.raise(due.community_id, 210, { subscriptionId: due.id, userId: due.user_id, amount: due.amount, kind: 'subscription', paidAt: periodEnd });
          periodEnd = oneIntervalAfter(periodEnd, due.billing_interval);
        }
        subscriptions.setPeriodEnd(due.id, periodEnd);
      }
    })();
  }

  /** The user's own subscription; someone else's is refused. */
  owned(userId: string, subscriptionId: string): SubscriptionListing {
    const subscription = isGuid(subscriptionId) ? this.parts.subscriptions.listing(subscriptionId) : undefined;
    if (!subscription) throw notFound('Subscription not found');
    if (subscription.user_id !== userId) throw forbidden('This subscription belongs to someone else');
    return subscription;
  }

  /** Access stays until the end of the period (or of the trial). */
  cancel(userId: string, subscriptionId: string): SubscriptionListing {
    const subscription = this.owned(userId, subscriptionId);
    if (subscription.status !== SubscriptionStatus.Active || subscription.cancel_at_period_end === 1) {
      throw conflict('Only an active subscription without a scheduled cancellation can be canceled');
    }
    this.parts.subscriptions.setCancelAtPeriodEnd(subscription.id, true);
    return this.owned(userId, subscriptionId);
  }

  reactivate(userId: string, subscriptionId: string): SubscriptionListing {
    const subscription = this.owned(userId, subscriptionId);
    if (subscription.status === SubscriptionStatus.Canceled || subscription.cancel_at_period_end !== 1) {
      throw conflict('Only a subscription with a scheduled cancellation can be reactivated');
    }
    this.parts.subscriptions.setCancelAtPeriodEnd(subscription.id, false);
    return this.owned(userId, subscriptionId);
  }

  /** Another paid plan of the same community; the difference is settled with the next invoice. */
  changePlan(userId: string, subscriptionId: string, planId: string, interval: BillingInterval): SubscriptionListing {
    const { db, subscriptions, plans, communities } = this.parts;
    const subscription = this.owned(userId, subscriptionId);
    if (subscription.status !== SubscriptionStatus.Active) throw conflict(`A subscription that is ${subscription.status} cannot change its plan`);
    const plan = plans.findOnSale(subscription.community_id, planId);
    if (!plan) throw notFound('Plan not found');
    if (plan.is_free === 1) throw badRequest('A subscription can only move to a paid plan; cancel it to go back to the free plan');
    if (plan.id === subscription.billing_plan_id) throw badRequest('The subscription is already on this plan');
    const amount = priceFor(plan, interval);
    if (amount === undefined) throw badRequest('This plan has no yearly price');
    db.transaction(() => {
      subscriptions.changePlan(subscription.id, plan.id, interval, amount);
      communities.followPlanChange(subscription.community_id, userId, plan.id);
    })();
    return this.owned(userId, subscriptionId);
  }

  /** The paid plans of the subscription's community it may move between, its own marked. */
  availablePlans(userId: string, subscriptionId: string): Record<string, unknown>[] {
    const subscription = this.owned(userId, subscriptionId);
    const { plans } = this.parts;
    const onSale = plans.listOnSale(subscription.community_id).filter((plan) => plan.is_free === 0);
    if (!onSale.some((plan) => plan.id === subscription.billing_plan_id)) {
      const current = plans.find(subscription.billing_plan_id);
      if (current) onSale.unshift(current);
    }
    return onSale.map((plan) =>
      compactRecord({
        id: plan.id,
        name: plan.name,
        priceMonthly: plan.price_monthly,
        priceYearly: plan.price_yearly ?? undefined,
        isCurrent: plan.id === subscription.billing_plan_id,
      }),
    );
  }
}
