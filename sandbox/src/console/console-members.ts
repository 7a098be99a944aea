import type { Db } from '../db/database.js';
import { containsPattern, likeEscape } from '../http/like-pattern.js';

export interface ConsoleMemberRow {
  id: string;
  userId: string;
  firstName: string;
  lastName: string;
  email: string;
  profileImageUrl: string | null;
  profileColor: string | null;
  role: number;
  billingPlanName: string | null;
  joinedAt: string;
  lastLoginAt: string | null;
  isBlocked: boolean;
  postEmailsEnabled: boolean;
  eventEmailsEnabled: boolean;
}

interface StoredRow {
  id: string;
  user_id: string;
  first_name: string;
  last_name: string;
  email: string;
  profile_image_url: string | null;
  profile_color: string | null;
  role: number;
  plan_name: string | null;
  joined_at: string;
  last_login_at: string | null;
  blocked_at: string | null;
  posts_off: number;
  events_off: number;
}

/**
 * A community's members for the console, blocked ones included and flagged: the last sign-in is
 * the newest session, the e-mail switches are the opt-outs that members' own preferences write.
 */
export function consoleMembers(db: Db, communityId: string, search: string, page: number, pageSize: number): { members: ConsoleMemberRow[]; totalCount: number } {
  const where = `m.community_id = @communityId AND u.deleted_at IS NULL${
    search
      ? ` AND (u.first_name LIKE @pattern ESCAPE '${likeEscape}' OR u.last_name LIKE @pattern ESCAPE '${likeEscape}'
          OR (u.first_name || ' ' || u.last_name) LIKE @pattern ESCAPE '${likeEscape}' OR u.email LIKE @pattern ESCAPE '${likeEscape}')`
      : ''
  }`;
  const params = { communityId, pattern: containsPattern(search), limit: pageSize, offset: (page - 1) * pageSize };
  const totalCount = (db.prepare(`SELECT COUNT(*) AS n FROM memberships m JOIN users u ON u.id = m.user_id WHERE ${where}`).get(params) as { n: number }).n;
  const rows = db
    .prepare(
      `SELECT m.id, m.user_id, u.first_name, u.last_name, u.email, u.profile_image_url, u.profile_color, m.role, m.joined_at, m.blocked_at,
              p.name AS plan_name,
              (SELECT MAX(s.created_at) FROM sessions s WHERE s.user_id = m.user_id) AS last_login_at,
              EXISTS (SELECT 1 FROM email_opt_outs o WHERE o.user_id = m.user_id AND o.community_id = m.community_id AND o.content_type = 'posts') AS posts_off,
              EXISTS (SELECT 1 FROM email_opt_outs o WHERE o.user_id = m.user_id AND o.community_id = m.community_id AND o.content_type = 'events') AS events_off
       FROM memberships m JOIN users u ON u.id = m.user_id LEFT JOIN billing_plans p ON p.id = m.billing_plan_id
       WHERE ${where}
       ORDER BY m.role DESC, m.joined_at, m.id LIMIT @limit OFFSET @offset`,
    )
    .all(params) as StoredRow[];
  return {
    totalCount,
    members: rows.map((row) => ({
      id: row.id,
      userId: row.user_id,
      firstName: row.first_name,
      lastName: row.last_name,
      email: row.email,
      profileImageUrl: row.profile_image_url,
      profileColor: row.profile_color,
      role: row.role,
      billingPlanName: row.plan_name,
      joinedAt: row.joined_at,
      lastLoginAt: row.last_login_at,
      isBlocked: row.blocked_at !== null,
      postEmailsEnabled: row.posts_off === 0,
      eventEmailsEnabled: row.events_off === 0,
    })),
  };
}
