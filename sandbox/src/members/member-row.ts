import { compactRecord } from '../http/compact-record.js';

/** One membership with its person and the figures creators see beside it. */
export interface MemberRow {
  id: string;
  user_id: string;
  first_name: string;
  last_name: string;
  email: string;
  profile_image_url: string | null;
  profile_color: string | null;
  role: number;
  blocked_at: string | null;
  billing_plan_name: string | null;
  total_revenue: number;
  joined_at: string;
  last_login_at: string | null;
}

/**
 * The columns of a member row; `m` is the membership. Revenue counts what was paid and not
 * refunded; the last sign-in is when the newest session began.
 */
export const memberColumns = `m.id, m.user_id, u.first_name, u.last_name, u.email, u.profile_image_url, u.profile_color, m.role, m.blocked_at,
  (SELECT p.name FROM billing_plans p WHERE p.id = m.billing_plan_id) AS billing_plan_name,
  (SELECT COALESCE(SUM(pay.amount), 0) FROM payments pay
     WHERE pay.user_id = m.user_id AND pay.community_id = m.community_id AND pay.status = 'Paid') AS total_revenue,
  m.joined_at,
  (SELECT MAX(s.created_at) FROM sessions s WHERE s.user_id = m.user_id) AS last_login_at`;

/** A membership as the creator's member list shows it. */
export function toMemberListItem(row: MemberRow): Record<string, unknown> {
  return compactRecord({
    id: row.id,
    userId: row.user_id,
    firstName: row.first_name,
    lastName: row.last_name,
    email: row.email,
    profileImageUrl: row.profile_image_url ?? undefined,
    profileColor: row.profile_color ?? undefined,
    role: row.role,
    isBlocked: row.blocked_at !== null,
    billingPlanName: row.billing_plan_name ?? undefined,
    totalRevenue: Math.round(row.total_revenue * 100) / 100,
    joinedAt: row.joined_at,
    blockedAt: row.blocked_at ?? undefined,
    lastLoginAt: row.last_login_at ?? undefined,
  });
}

/** First and last name joined, else the e-mail address. */
export function memberDisplayName(row: { first_name: string; last_name: string; email: string }): string {
  return `${row.first_name} ${row.last_name}`.trim() || row.email;
}
