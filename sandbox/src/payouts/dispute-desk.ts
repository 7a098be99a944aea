import { PaymentStatus, type PaymentRow, type PaymentStore } from '../billing/payment-store.js';
import { SubscriptionStatus } from '../billing/subscription-status.js';
import type { SubscriptionStore } from '../billing/subscription-store.js';
import type { CommunityStore } from '../communities/community-store.js';
import type { Db } from '../db/database.js';
import { conflict } from '../http/api-error.js';
import { DisputeStatus, isOpenDisputeStatus, restoresAccess } from './dispute-status.js';
import type { DisputeRow, DisputeStore } from './dispute-store.js';

export interface DisputeDeskParts {
  db: Db;
  disputes: DisputeStore;
  payments: PaymentStore;
  subscriptions: SubscriptionStore;
  communities: CommunityStore;
}

export interface DisputeOpening {
  reason?: string;
  status?: DisputeStatus;
  amount?: number;
  currency?: string | null;
  /** days the community has to answer; 7 when left out */
  evidenceDays?: number;
}

const dayMs = 86_400_000;

/**
 * What the payment service's dispute notices do. A dispute opened on a subscription's charge pauses
 * the subscription and takes the member's paid access away (the membership falls back to free, as
 * every member-side read honours); closing it in the community's favour (Won, or a warning closed)
 * resumes both, while Lost and ChargeRefunded end the subscription, and a refund marks the charge
 * refunded. Charges of products and content take no access away here.
 */
export class DisputeDesk {
  constructor(private readonly parts: DisputeDeskParts) {}

  open(payment: PaymentRow, opening: DisputeOpening = {}, now = new Date().toISOString()): DisputeRow {
    const { db, disputes } = this.parts;
    const status = opening.status ?? DisputeStatus.NeedsResponse;
    if (!isOpenDisputeStatus(status)) throw conflict('A dispute opens with an open status');
    return db.transaction(() => {
      const revoked = this.revoke(payment, now);
      return disputes.insert({
        communityId: payment.community_id,
        paymentId: payment.id,
        userId: payment.user_id,
        status,
        reason: opening.reason ?? 'product_not_received',
        amount: opening.amount ?? payment.amount,
        currency: opening.currency ?? null,
        createdAt: now,
        evidenceDueBy: new Date(Date.parse(now) + (opening.evidenceDays ?? 7) * dayMs).toISOString(),
        stripeChargeId: payment.stripe_charge_id,
        stripePaymentIntentId: payment.stripe_payment_intent_id,
        revokedAccess: revoked,
      });
    })();
  }

  /** Moves an open dispute on (under review) or closes it; a closed dispute stays as it closed. */
  setStatus(dispute: DisputeRow, status: DisputeStatus, now = new Date().toISOString()): DisputeRow {
    const { db, disputes, payments, subscriptions, communities } = this.parts;
    if (!isOpenDisputeStatus(dispute.status)) throw conflict('This dispute is already closed');
    return db.transaction(() => {
      disputes.setStatus(dispute.id, status, now);
      if (isOpenDisputeStatus(status)) return disputes.find(dispute.id)!;
      const payment = dispute.payment_id ? payments.find(dispute.payment_id) : undefined;
      if (status === DisputeStatus.ChargeRefunded && payment && payment.status === PaymentStatus.Paid) payments.markRefunded(payment.id, now);
      const subscription = payment?.subscription_id ? subscriptions.find(payment.subscription_id) : undefined;
      if (dispute.revoked_access === 1 && subscription && disputes.otherOpenRevokingOn(subscription.id, dispute.id) === 0) {
        if (restoresAccess(status)) {
          subscriptions.setPaused(subscription.id, null);
          if (subscription.status !== SubscriptionStatus.Canceled) communities.restorePaidPlan(subscription.community_id, subscription.user_id, subscription.billing_plan_id);
        } else {
          subscriptions.setPaused(subscription.id, null);
          if (subscription.status !== SubscriptionStatus.Canceled) subscriptions.end(subscription.id, now);
        }
      }
      return disputes.find(dispute.id)!;
    })();
  }

  /** Pauses the live subscription a charge paid for and takes the paid access away; whether it did. */
  private revoke(payment: PaymentRow, now: string): boolean {
    const { subscriptions, communities } = this.parts;
    if (payment.kind !== 'subscription' || !payment.subscription_id) return false;
    const subscription = subscriptions.find(payment.subscription_id);
    if (!subscription || subscription.status === SubscriptionStatus.Canceled) return false;
    if (subscription.paused_at === null) subscriptions.setPaused(subscription.id, now);
    communities.endPaidPlan(subscription.community_id, subscription.user_id);
    return true;
  }
}
