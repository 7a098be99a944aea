import type { Db } from '../db/database.js';
import { memberDisplayName } from '../members/member-row.js';

export interface PaymentStats {
  totalRevenue: number;
  revenueThisMonth: number;
  mrrEstimate: number;
  activeSubscriptions: number;
}

export interface PaymentSubscriptionRow {
  memberName: string;
  memberEmail: string;
  planName: string;
  amount: number;
  billingInterval: string;
  status: string;
  createdAt: string;
}

const cents = (amount: number) => Math.round(amount * 100) / 100;

/** The first instant of the UTC month `now` falls in. */
export function utcMonthStartOf(now: Date): string {
  return new Date(Date.UTC(now.getUTCFullYear(), now.getUTCMonth(), 1)).toISOString();
}

/**
 * Conditions shared with the creator dashboard, so that both pages add up the same records:
 * revenue is what was charged and not refunded (refunded charges are left out, not subtracted);
 * MRR counts subscriptions that are active, charged (past their trial) and not held by a dispute,
 * yearly ones at a twelfth.
 */
export const revenuePaymentCondition = "status = 'Paid'";
export const mrrSubscriptionCondition = "status = 'Active' AND is_trialing = 0 AND paused_at IS NULL";
export const mrrAmountSql = "CASE billing_interval WHEN 'year' THEN amount / 12.0 ELSE amount END";

/** A community's takings and subscriptions as its payments page shows them. */
export class PaymentFigures {
  constructor(private readonly db: Db) {}

  stats(communityId: string, now = new Date()): PaymentStats {
    const params = { id: communityId, now: now.toISOString(), monthStart: utcMonthStartOf(now) };
    const revenue = this.db
      .prepare(
        `SELECT COALESCE(SUM(amount), 0) AS total, COALESCE(SUM(CASE WHEN paid_at >= @monthStart THEN amount ELSE 0 END), 0) AS thisMonth
         FROM payments WHERE community_id = @id AND ${revenuePaymentCondition} AND paid_at <= @now`,
      )
      .get(params) as { total: number; thisMonth: number };
    const mrr = this.db
      .prepare(`SELECT COALESCE(SUM(${mrrAmountSql}), 0) AS mrr FROM subscriptions WHERE community_id = @id AND ${mrrSubscriptionCondition}`)
      .get(params) as { mrr: number };
    // A trial is an active subscription that has not been charged yet; a disputed one is held.
    const active = this.db
      .prepare("SELECT COUNT(*) AS n FROM subscriptions WHERE community_id = @id AND status = 'Active' AND paused_at IS NULL")
      .get(params) as { n: number };
    return { totalRevenue: cents(revenue.total), revenueThisMonth: cents(revenue.thisMonth), mrrEstimate: cents(mrr.mrr), activeSubscriptions: active.n };
  }

  /** Every subscription of the community, ended ones included, newest first. */
  subscriptions(communityId: string, limit: number, offset: number): { subscriptions: PaymentSubscriptionRow[]; totalCount: number } {
    const rows = this.db
      .prepare(
        `SELECT u.first_name, u.last_name, u.email, p.name AS plan_name, s.amount, s.billing_interval, s.status, s.created_at
         FROM subscriptions s JOIN users u ON u.id = s.user_id JOIN billing_plans p ON p.id = s.billing_plan_id
         WHERE s.community_id = ? ORDER BY s.created_at DESC, s.id LIMIT ? OFFSET ?`,
      )
      .all(communityId, limit, offset) as {
      first_name: string;
      last_name: string;
      email: string;
      plan_name: string;
      amount: number;
      billing_interval: string;
      status: string;
      created_at: string;
    }[];
    const total = this.db.prepare('SELECT COUNT(*) AS n FROM subscriptions WHERE community_id = ?').get(communityId) as { n: number };
    return {
      subscriptions: rows.map((row) => ({
        memberName: memberDisplayName(row),
        memberEmail: row.email,
        planName: row.plan_name,
        amount: row.amount,
        billingInterval: row.billing_interval,
        status: row.status,
        createdAt: row.created_at,
      })),
      totalCount: total.n,
    };
  }
}
