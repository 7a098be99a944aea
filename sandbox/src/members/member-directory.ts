import type { Db } from '../db/database.js';
import { MemberRole } from '../communities/member-role.js';
import { startOfMonthUtc, type MemberListQuery } from './member-list-query.js';
import { memberColumns, type MemberRow } from './member-row.js';

/** The figures of the statistic cards; blocked members count in the total as they are listed there. */
export interface MemberStats {
  totalMembers: number;
  adminCount: number;
  paidMemberCount: number;
  newThisMonth: number;
  blockedCount: number;
}

/** What creators read about the members of one community. */
export class MemberDirectory {
  constructor(private readonly db: Db) {}

  /** One page of the list, newest members first, with the count of all that match. */
  page(query: MemberListQuery): { rows: MemberRow[]; totalCount: number } {
    const where = query.conditions.join(' AND ');
    const { n } = this.db
      .prepare(`SELECT COUNT(*) AS n FROM memberships m JOIN users u ON u.id = m.user_id WHERE ${where}`)
      .get(query.params) as { n: number };
    // The page's rows are picked first, so that the figures beside each member are worked out for
    // those rows only and not for every row a deep page skips.
    const rows = this.db
      .prepare(
        `SELECT ${memberColumns}
         FROM (SELECT m.rowid AS picked FROM memberships m JOIN users u ON u.id = m.user_id WHERE ${where}
               ORDER BY m.joined_at DESC, m.id LIMIT @limit OFFSET @offset) page
         JOIN memberships m ON m.rowid = page.picked JOIN users u ON u.id = m.user_id
         ORDER BY m.joined_at DESC, m.id`,
      )
      .all({ ...query.params, limit: query.pageSize, offset: query.offset }) as MemberRow[];
    return { rows, totalCount: n };
  }

  stats(communityId: string, now = new Date()): MemberStats {
    const row = this.db
      .prepare(
        `SELECT COUNT(*) AS totalMembers,
                COALESCE(SUM(role >= @admin), 0) AS adminCount,
                COALESCE(SUM(role = @paid), 0) AS paidMemberCount,
                COALESCE(SUM(joined_at >= @monthStart), 0) AS newThisMonth,
                COALESCE(SUM(blocked_at IS NOT NULL), 0) AS blockedCount
         FROM memberships WHERE community_id = @communityId`,
      )
      .get({ communityId, admin: MemberRole.Admin, paid: MemberRole.Paid, monthStart: startOfMonthUtc(now) }) as MemberStats;
    return row;
  }

  /** The membership with this id, in whichever community it is; callers check the community. */
  find(membershipId: string): (MemberRow & { community_id: string }) | undefined {
    return this.db
      .prepare(`SELECT ${memberColumns}, m.community_id FROM memberships m JOIN users u ON u.id = m.user_id WHERE m.id = ?`)
      .get(membershipId) as (MemberRow & { community_id: string }) | undefined;
  }

  /**
   * Up to `limit` members after the member `after` (from the start when null) in the list's order:
   * the export reads the community in such batches so that no query stays open while it waits.
   */
  batch(communityId: string, after: Pick<MemberRow, 'joined_at' | 'id'> | null, limit: number): MemberRow[] {
    return this.db
      .prepare(
        `SELECT ${memberColumns} FROM memberships m JOIN users u ON u.id = m.user_id
         WHERE m.community_id = @communityId
           AND (@afterId IS NULL OR m.joined_at < @afterJoined OR (m.joined_at = @afterJoined AND m.id > @afterId))
         ORDER BY m.joined_at DESC, m.id LIMIT @limit`,
      )
      .all({ communityId, afterJoined: after?.joined_at ?? null, afterId: after?.id ?? null, limit }) as MemberRow[];
  }
}
