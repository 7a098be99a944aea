import type { Db } from '../db/database.js';
import { mrrAmountSql, mrrSubscriptionCondition, revenuePaymentCondition } from '../payouts/payment-figures.js';
import { openStatusList } from '../payouts/dispute-status.js';

export interface MonthValue {
  /** English short month name of a UTC month ("Jul") */
  month: string;
  value: number;
}

export type DashboardActivityType = 'new_member' | 'post_published' | 'new_subscriber' | 'subscription_cancelled';

export interface DashboardActivity {
  type: DashboardActivityType;
  title: string;
  detail?: string;
  occurredAt: string;
}

export interface DashboardTopPost {
  title: string;
  viewCount: number;
  likeCount: number;
}

/** A community's figures as its creator's dashboard shows them; money in US dollars. */
export interface CommunityDashboard {
  mrr: number;
  revenueThisMonth: number;
  totalRevenue: number;
  paidMembers: number;
  totalMembers: number;
  activeMembers: number;
  churnRate: number;
  trendDirection: 'up' | 'down' | 'flat';
  trendPercentage: number;
  membersThisMonth: number;
  revenueByMonth: MonthValue[];
  memberGrowthByMonth: MonthValue[];
  topPosts: DashboardTopPost[];
  activeEmailSequences: number;
  emailsSentThisMonth: number;
  affiliateReferralsThisMonth: number;
  totalCourses: number;
  totalPodcastEpisodes: number;
  totalPosts: number;
  totalChatRooms: number;
  pendingCommissions: number;
  openDisputes: number;
  totalDisputes: number;
  recentActivity: DashboardActivity[];
}

export const chartMonths = 6;
export const activityLimit = 100;
const activeDays = 30;
const topPostDays = 30;
const topPostCount = 5;
const dayMs = 86_400_000;
const monthLabels = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];

const cents = (amount: number) => Math.round(amount * 100) / 100;
const roundTo = (value: number, decimals: number) => Math.round(value * 10 ** decimals) / 10 ** decimals;
const monthKey = (date: Date) => date.toISOString().slice(0, 7);

/** The first instant of the UTC month `back` months before the one `now` falls in. */
function utcMonthStart(now: Date, back: number): Date {
  return new Date(Date.UTC(now.getUTCFullYear(), now.getUTCMonth() - back, 1));
}

function money(amount: number): string {
  return Number.isInteger(amount) ? `$${amount}` : `$${amount.toFixed(2)}`;
}

interface ActivityRow {
  type: DashboardActivityType;
  title: string;
  plan_name: string | null;
  amount: number | null;
  billing_interval: string | null;
  occurred_at: string;
}

/**
 * Adds the dashboard up from the records themselves: memberships, sign-ins, subscriptions,
 * payments, posts and the libraries. Months are UTC calendar months; dates are stored as ISO text
 * in UTC, so that ranges and month keys compare as text and use the indexes.
 */
export class CommunityDashboardReader {
  constructor(private readonly db: Db) {}

  read(communityId: string, now = new Date()): CommunityDashboard {
    const months = Array.from({ length: chartMonths }, (_, i) => utcMonthStart(now, chartMonths - 1 - i));
    const windowStart = months[0]!.toISOString();
    const monthStart = months[chartMonths - 1]!.toISOString();
    const lastMonthStart = months[chartMonths - 2]!.toISOString();
    const at = now.toISOString();
    const params = { id: communityId, now: at, windowStart, monthStart, lastMonthStart };

    const members = this.db
      .prepare(
        `SELECT COUNT(*) AS total,
                COALESCE(SUM(joined_at >= @monthStart AND joined_at <= @now), 0) AS thisMonth,
                COALESCE(SUM(joined_at >= @lastMonthStart AND joined_at < @monthStart), 0) AS lastMonth,
                COALESCE(SUM(joined_at >= @monthStart AND joined_at <= @now AND referral_code IS NOT NULL), 0) AS referred
         FROM memberships WHERE community_id = @id`,
      )
      .get(params) as { total: number; thisMonth: number; lastMonth: number; referred: number };
    const growth = this.byMonth(
      `SELECT substr(joined_at, 1, 7) AS month, COUNT(*) AS value FROM memberships
       WHERE community_id = @id AND joined_at >= @windowStart AND joined_at <= @now GROUP BY month`,
      params,
    );
    const activeMembers = this.count(
      `SELECT COUNT(*) AS n FROM memberships m WHERE m.community_id = @id
         AND EXISTS (SELECT 1 FROM sessions s WHERE s.user_id = m.user_id AND s.last_active_at >= @since)`,
      { id: communityId, since: new Date(now.getTime() - activeDays * dayMs).toISOString() },
    );

    const revenue = this.byMonth(
      `SELECT substr(paid_at, 1, 7) AS month, SUM(amount) AS value FROM payments
       WHERE community_id = @id AND ${revenuePaymentCondition} AND paid_at >= @windowStart AND paid_at <= @now GROUP BY month`,
      params,
    );
    const totalRevenue = (
      this.db.prepare(`SELECT COALESCE(SUM(amount), 0) AS total FROM payments WHERE community_id = @id AND ${revenuePaymentCondition} AND paid_at <= @now`).get(params) as {
        total: number;
      }
    ).total;
    // Paying means charged: a subscription still in its free trial is no paid membership yet.
    const paying = this.db
      .prepare(
        `SELECT COUNT(DISTINCT user_id) AS members,
                COALESCE(SUM(${mrrAmountSql}), 0) AS mrr
         FROM subscriptions WHERE community_id = @id AND ${mrrSubscriptionCondition}`,
      )
      .get(params) as { members: number; mrr: number };
    const paidAtMonthStart = this.count(
      `SELECT COUNT(DISTINCT user_id) AS n FROM subscriptions
       WHERE community_id = @id AND created_at < @monthStart
         AND (canceled_at IS NULL OR canceled_at >= @monthStart)
         AND (trial_end IS NULL OR trial_end <= @monthStart)`,
      params,
    );
    // A subscription ended for another plan is no cancellation: the member still pays.
    const cancelledThisMonth = this.count(
      `SELECT COUNT(DISTINCT s.user_id) AS n FROM subscriptions s
       WHERE s.community_id = @id AND s.status = 'Canceled' AND s.canceled_at >= @monthStart AND s.canceled_at <= @now
         AND (s.trial_end IS NULL OR s.trial_end <= s.canceled_at)
         AND NOT EXISTS (SELECT 1 FROM subscriptions l WHERE l.user_id = s.user_id AND l.community_id = s.community_id AND l.status <> 'Canceled')`,
      params,
    );

    const topPosts = this.db
      .prepare(
        `SELECT p.title, p.view_count AS viewCount, (SELECT COUNT(*) FROM post_reactions r WHERE r.post_id = p.id) AS likeCount
         FROM posts p WHERE p.community_id = @id AND p.status = 1 AND p.published_at >= @since AND p.published_at <= @now
         ORDER BY p.view_count DESC, p.published_at DESC, p.id LIMIT ${topPostCount}`,
      )
      .all({ id: communityId, now: at, since: new Date(now.getTime() - topPostDays * dayMs).toISOString() }) as DashboardTopPost[];
    const counts = this.db
      .prepare(
        `SELECT (SELECT COUNT(*) FROM courses WHERE community_id = @id AND status = 1) AS courses,
                (SELECT COUNT(*) FROM podcast_episodes e JOIN community_content c ON c.id = e.category_id WHERE c.community_id = @id) AS episodes,
                (SELECT COUNT(*) FROM posts WHERE community_id = @id AND status = 1) AS posts,
                (SELECT COUNT(*) FROM chat_rooms WHERE community_id = @id AND is_active = 1) AS rooms,
                (SELECT COALESCE(SUM(commission_amount), 0) FROM affiliate_commissions
                   WHERE community_id = @id AND status IN ('pending', 'available', 'approved')) AS commissionsDue,
                (SELECT COUNT(*) FROM disputes WHERE community_id = @id AND status IN (${openStatusList})) AS openDisputes,
                (SELECT COUNT(*) FROM disputes WHERE community_id = @id) AS totalDisputes`,
      )
      .get({ id: communityId }) as { courses: number; episodes: number; posts: number; rooms: number; commissionsDue: number; openDisputes: number; totalDisputes: number };

    const trend = members.lastMonth === 0 ? (members.thisMonth > 0 ? 100 : 0) : ((members.thisMonth - members.lastMonth) / members.lastMonth) * 100;
    const series = (values: Map<string, number>, round: (n: number) => number) =>
      months.map((start) => ({ month: monthLabels[start.getUTCMonth()]!, value: round(values.get(monthKey(start)) ?? 0) }));

    return {
      mrr: cents(paying.mrr),
      revenueThisMonth: cents(revenue.get(monthKey(months[chartMonths - 1]!)) ?? 0),
      totalRevenue: cents(totalRevenue),
      paidMembers: paying.members,
      totalMembers: members.total,
      activeMembers,
      churnRate: paidAtMonthStart === 0 ? 0 : roundTo((cancelledThisMonth / paidAtMonthStart) * 100, 1),
      trendDirection: trend > 0 ? 'up' : trend < 0 ? 'down' : 'flat',
      trendPercentage: roundTo(trend, 2),
      membersThisMonth: members.thisMonth,
      revenueByMonth: series(revenue, cents),
      memberGrowthByMonth: series(growth, (n) => n),
      topPosts,
      // No e-mail sequences or campaigns are sent from the sandbox.
      activeEmailSequences: 0,
      emailsSentThisMonth: 0,
      affiliateReferralsThisMonth: members.referred,
      totalCourses: counts.courses,
      totalPodcastEpisodes: counts.episodes,
      totalPosts: counts.posts,
      totalChatRooms: counts.rooms,
      pendingCommissions: cents(counts.commissionsDue),
      openDisputes: counts.openDisputes,
      totalDisputes: counts.totalDisputes,
      recentActivity: this.recentActivity(communityId, at),
    };
  }

  /** The latest events of each kind, merged newest first; each kind's own newest suffice to fill the list. */
  private recentActivity(communityId: string, now: string): DashboardActivity[] {
    const rows = this.db
      .prepare(
        `SELECT * FROM (
           SELECT 'new_member' AS type, u.first_name || ' ' || u.last_name AS title, NULL AS plan_name, NULL AS amount,
                  NULL AS billing_interval, m.joined_at AS occurred_at
           FROM memberships m JOIN users u ON u.id = m.user_id
           WHERE m.community_id = @id AND m.joined_at <= @now ORDER BY m.joined_at DESC LIMIT @limit)
         UNION ALL SELECT * FROM (
           SELECT 'post_published', title, NULL, NULL, NULL, published_at FROM posts
           WHERE community_id = @id AND status = 1 AND published_at <= @now ORDER BY published_at DESC LIMIT @limit)
         UNION ALL SELECT * FROM (
           SELECT 'new_subscriber', u.first_name || ' ' || u.last_name, p.name, s.amount, s.billing_interval, s.created_at
           FROM subscriptions s JOIN users u ON u.id = s.user_id JOIN billing_plans p ON p.id = s.billing_plan_id
           WHERE s.community_id = @id AND s.created_at <= @now ORDER BY s.created_at DESC LIMIT @limit)
         UNION ALL SELECT * FROM (
           SELECT 'subscription_cancelled', u.first_name || ' ' || u.last_name, p.name, NULL, NULL, s.canceled_at
           FROM subscriptions s JOIN users u ON u.id = s.user_id JOIN billing_plans p ON p.id = s.billing_plan_id
           WHERE s.community_id = @id AND s.status = 'Canceled' AND s.canceled_at <= @now ORDER BY s.canceled_at DESC LIMIT @limit)
         ORDER BY occurred_at DESC LIMIT @limit`,
      )
      .all({ id: communityId, now, limit: activityLimit }) as ActivityRow[];
    return rows.map((row) => {
      const detail = detailOf(row);
      return { type: row.type, title: row.title, ...(detail === undefined ? {} : { detail }), occurredAt: row.occurred_at };
    });
  }

  private byMonth(sql: string, params: Record<string, string>): Map<string, number> {
    const rows = this.db.prepare(sql).all(params) as { month: string; value: number }[];
    return new Map(rows.map((row) => [row.month, row.value]));
  }

  private count(sql: string, params: Record<string, string>): number {
    return (this.db.prepare(sql).get(params) as { n: number }).n;
  }
}

function detailOf(row: ActivityRow): string | undefined {
  switch (row.type) {
    case 'new_member':
      return 'Joined the community';
    case 'post_published':
      return undefined;
    case 'new_subscriber':
      return `${row.plan_name} · ${money(row.amount ?? 0)}/${row.billing_interval === 'year' ? 'year' : 'month'}`;
    case 'subscription_cancelled':
      return `Cancelled ${row.plan_name}`;
  }
}
