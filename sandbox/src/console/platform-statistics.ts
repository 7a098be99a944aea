import type { Db } from '../db/database.js';
import { MemberRole } from '../communities/member-role.js';

export interface PlatformStatistics {
  totalUsers: number;
  newUsersThisMonth: number;
  totalCommunities: number;
  newCommunitiesThisMonth: number;
  totalPosts: number;
  totalBlogPosts: number;
  totalPaidMembers: number;
}

/** The month that "this month" means: the UTC month of the given moment, as an ISO prefix bound. */
function utcMonthStart(now: Date): string {
  return new Date(Date.UTC(now.getUTCFullYear(), now.getUTCMonth(), 1)).toISOString();
}

/** The console's headline figures, counted from the stored records. */
export function platformStatistics(db: Db, now: Date): PlatformStatistics {
  const count = (sql: string, ...params: unknown[]) => (db.prepare(sql).get(...params) as { n: number }).n;
  const monthStart = utcMonthStart(now);
  return {
    totalUsers: count('SELECT COUNT(*) AS n FROM users WHERE deleted_at IS NULL'),
    newUsersThisMonth: count('SELECT COUNT(*) AS n FROM users WHERE deleted_at IS NULL AND created_at >= ?', monthStart),
    totalCommunities: count('SELECT COUNT(*) AS n FROM communities'),
    newCommunitiesThisMonth: count('SELECT COUNT(*) AS n FROM communities WHERE created_at >= ?', monthStart),
    totalPosts: count('SELECT COUNT(*) AS n FROM posts'),
    totalBlogPosts: count('SELECT COUNT(*) AS n FROM blog_posts'),
    totalPaidMembers: count('SELECT COUNT(*) AS n FROM memberships WHERE role = ? AND blocked_at IS NULL', MemberRole.Paid),
  };
}
