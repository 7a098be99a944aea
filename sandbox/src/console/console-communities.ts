import type { Db } from '../db/database.js';
import { containsPattern, likeEscape } from '../http/like-pattern.js';
import type { EmailBroadcastQuota } from '../mail/email-broadcast-quota.js';
import { MemberRole } from '../communities/member-role.js';

export interface ConsoleCommunityRow {
  id: string;
  name: string;
  slug: string;
  iconUrl: string | null;
  ownerName: string;
  ownerEmail: string;
  memberCount: number;
  paidMemberCount: number;
  freeMemberCount: number;
  emailBroadcastsSentToday: number;
  dailyEmailBroadcastLimit: number;
  isPublished: boolean;
  createdAt: string;
}

interface StoredRow {
  id: string;
  name: string;
  slug: string;
  icon_url: string | null;
  owner_name: string;
  owner_email: string;
  member_count: number;
  paid_count: number;
  free_count: number;
  created_at: string;
}

/** Every community of the platform as the console lists it, newest first. */
export class ConsoleCommunities {
  constructor(
    private readonly db: Db,
    private readonly quota: EmailBroadcastQuota,
  ) {}

  /** Communities whose name, address or owner's e-mail contains the search (any case; `%` and `_` literal). */
  page(search: string, page: number, pageSize: number): { communities: ConsoleCommunityRow[]; totalCount: number } {
    const where = search
      ? `WHERE c.name LIKE @pattern ESCAPE '${likeEscape}' OR c.slug LIKE @pattern ESCAPE '${likeEscape}' OR u.email LIKE @pattern ESCAPE '${likeEscape}'`
      : '';
    const params = { pattern: containsPattern(search), paid: MemberRole.Paid, free: MemberRole.Member, limit: pageSize, offset: (page - 1) * pageSize };
    const totalCount = (this.db.prepare(`SELECT COUNT(*) AS n FROM communities c JOIN users u ON u.id = c.owner_id ${where}`).get(params) as { n: number }).n;
    const rows = this.db
      .prepare(
        `SELECT c.id, c.name, c.slug, c.icon_url, c.created_at, TRIM(u.first_name || ' ' || u.last_name) AS owner_name, u.email AS owner_email,
                (SELECT COUNT(*) FROM memberships m WHERE m.community_id = c.id AND m.blocked_at IS NULL) AS member_count,
                (SELECT COUNT(*) FROM memberships m WHERE m.community_id = c.id AND m.blocked_at IS NULL AND m.role = @paid) AS paid_count,
                (SELECT COUNT(*) FROM memberships m WHERE m.community_id = c.id AND m.blocked_at IS NULL AND m.role = @free) AS free_count
         FROM communities c JOIN users u ON u.id = c.owner_id ${where}
         ORDER BY c.created_at DESC, c.id LIMIT @limit OFFSET @offset`,
      )
      .all(params) as StoredRow[];
    return { communities: rows.map((row) => this.toRow(row)), totalCount };
  }

  private toRow(row: StoredRow): ConsoleCommunityRow {
    const quota = this.quota.status(row.id);
    return {
      id: row.id,
      name: row.name,
      slug: row.slug,
      iconUrl: row.icon_url,
      ownerName: row.owner_name,
      ownerEmail: row.owner_email,
      memberCount: row.member_count,
      paidMemberCount: row.paid_count,
      freeMemberCount: row.free_count,
      emailBroadcastsSentToday: quota.used,
      dailyEmailBroadcastLimit: quota.limit,
      // Communities are public from their creation here; there is no unpublished state to show.
      isPublished: true,
      createdAt: row.created_at,
    };
  }
}
