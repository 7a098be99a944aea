import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import type { BillingInterval } from './billing-interval.js';
import { SubscriptionStatus } from './subscription-status.js';

export interface SubscriptionRow {
  id: string;
  user_id: string;
  community_id: string;
  billing_plan_id: string;
  billing_interval: BillingInterval;
  amount: number;
  status: SubscriptionStatus;
  cancel_at_period_end: number;
  is_trialing: number;
  trial_end: string | null;
  current_period_end: string;
  created_at: string;
  canceled_at: string | null;
  checkout_session_id: string | null;
  /** set while a dispute on one of its charges holds it: no renewals and no paid access */
  paused_at: string | null;
}

/** A subscription with the names its owner sees it by. */
export interface SubscriptionListing extends SubscriptionRow {
  community_name: string;
  community_icon_url: string | null;
  community_slug: string;
  plan_name: string;
}

export interface NewSubscription {
  id?: string;
  userId: string;
  communityId: string;
  planId: string;
  interval: BillingInterval;
  amount: number;
  status?: SubscriptionStatus;
  trialEnd: string | null;
  currentPeriodEnd: string;
  cancelAtPeriodEnd?: boolean;
  createdAt: string;
  canceledAt?: string;
  checkoutSessionId?: string;
}

const listingSelect = `SELECT s.*, c.name AS community_name, c.icon_url AS community_icon_url, c.slug AS community_slug, p.name AS plan_name
  FROM subscriptions s JOIN communities c ON c.id = s.community_id JOIN billing_plans p ON p.id = s.billing_plan_id`;

/** The subscriptions table; the rules of what may change when live in SubscriptionDesk. */
export class SubscriptionStore {
  constructor(private readonly db: Db) {}

  listing(id: string): SubscriptionListing | undefined {
    return this.db.prepare(`${listingSelect} WHERE s.id = ?`).get(id) as SubscriptionListing | undefined;
  }

  /** Newest first, ended ones included. */
  listingsOf(userId: string): SubscriptionListing[] {
    return this.db.prepare(`${listingSelect} WHERE s.user_id = ? ORDER BY s.created_at DESC, s.id`).all(userId) as SubscriptionListing[];
  }

  /** The subscription of the member in the community that has not ended, if any. */
  liveIn(userId: string, communityId: string): SubscriptionRow | undefined {
    return this.db
      .prepare('SELECT * FROM subscriptions WHERE user_id = ? AND community_id = ? AND status <> ?')
      .get(userId, communityId, SubscriptionStatus.Canceled) as SubscriptionRow | undefined;
  }

  insert(subscription: NewSubscription): SubscriptionRow {
    const id = subscription.id ?? randomUUID();
    this.db
      .prepare(
        `INSERT INTO subscriptions (id, user_id, community_id, billing_plan_id, billing_interval, amount, status, cancel_at_period_end,
           is_trialing, trial_end, current_period_end, created_at, canceled_at, checkout_session_id)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
      )
      .run(
        id,
        subscription.userId,
        subscription.communityId,
        subscription.planId,
        subscription.interval,
        subscription.amount,
        subscription.status ?? SubscriptionStatus.Active,
        subscription.cancelAtPeriodEnd ? 1 : 0,
        subscription.trialEnd !== null && (subscription.status ?? SubscriptionStatus.Active) === SubscriptionStatus.Active ? 1 : 0,
        subscription.trialEnd,
        subscription.currentPeriodEnd,
        subscription.createdAt,
        subscription.canceledAt ?? null,
        subscription.checkoutSessionId ?? null,
      );
    return this.db.prepare('SELECT * FROM subscriptions WHERE id = ?').get(id) as SubscriptionRow;
  }

  /** Ends the subscription at once (it was replaced, or its paid period is over). */
  end(id: string, at: string): void {
    this.db
      .prepare('UPDATE subscriptions SET status = ?, canceled_at = ?, cancel_at_period_end = 0, is_trialing = 0 WHERE id = ?')
      .run(SubscriptionStatus.Canceled, at, id);
  }

  setCancelAtPeriodEnd(id: string, scheduled: boolean): void {
    this.db.prepare('UPDATE subscriptions SET cancel_at_period_end = ? WHERE id = ?').run(scheduled ? 1 : 0, id);
  }

  changePlan(id: string, planId: string, interval: BillingInterval, amount: number): void {
    this.db.prepare('UPDATE subscriptions SET billing_plan_id = ?, billing_interval = ?, amount = ? WHERE id = ?').run(planId, interval, amount, id);
  }

  /** The trial is over and paid for; the period runs from its end. */
  endTrial(id: string, currentPeriodEnd: string): void {
    this.db.prepare('UPDATE subscriptions SET is_trialing = 0, current_period_end = ? WHERE id = ?').run(currentPeriodEnd, id);
  }

  setPeriodEnd(id: string, currentPeriodEnd: string): void {
    this.db.prepare('UPDATE subscriptions SET current_period_end = ? WHERE id = ?').run(currentPeriodEnd, id);
  }

  find(id: string): SubscriptionRow | undefined {
    return this.db.prepare('SELECT * FROM subscriptions WHERE id = ?').get(id) as SubscriptionRow | undefined;
  }

  /** A dispute holds the subscription (at: when), or lets it go (null). */
  setPaused(id: string, at: string | null): void {
    this.db.prepare('UPDATE subscriptions SET paused_at = ? WHERE id = ?').run(at, id);
  }

  /** Scheduled cancellations whose period is over. */
  dueCancellations(now: string): SubscriptionRow[] {
    return this.db
      .prepare('SELECT * FROM subscriptions WHERE status <> ? AND cancel_at_period_end = 1 AND current_period_end <= ?')
      .all(SubscriptionStatus.Canceled, now) as SubscriptionRow[];
  }

  /** Trials that are over and not paid for yet. */
  endedTrials(now: string): SubscriptionRow[] {
    return this.db
      .prepare('SELECT * FROM subscriptions WHERE status = ? AND is_trialing = 1 AND trial_end <= ? AND paused_at IS NULL')
      .all(SubscriptionStatus.Active, now) as SubscriptionRow[];
  }

  /** Paid periods that are over and renew. */
  dueRenewals(now: string): SubscriptionRow[] {
    return this.db
      .prepare('SELECT * FROM subscriptions WHERE status = ? AND current_period_end <= ? AND is_trialing = 0 AND cancel_at_period_end = 0 AND paused_at IS NULL')
      .all(SubscriptionStatus.Active, now) as SubscriptionRow[];
  }

  /** How many members subscribe to each plan of the community (past-due ones included: they have not ended). */
  subscriberCounts(communityId: string): Map<string, number> {
    const rows = this.db
      .prepare('SELECT billing_plan_id, COUNT(*) AS n FROM subscriptions WHERE community_id = ? AND status <> ? GROUP BY billing_plan_id')
      .all(communityId, SubscriptionStatus.Canceled) as { billing_plan_id: string; n: number }[];
    return new Map(rows.map((row) => [row.billing_plan_id, row.n]));
  }
}
