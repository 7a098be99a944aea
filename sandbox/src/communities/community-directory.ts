import type { Db } from '../db/database.js';
import { compactRecord } from '../http/compact-record.js';
import { toCommunityListing, type CountedCommunityRow } from './community-summary.js';

/** How many communities the landing page features. */
export const featuredCount = 6;

export interface DirectoryPage {
  communities: Record<string, unknown>[];
  categories: { name: string; communityCount: number }[];
  totalCount: number;
  hasMore: boolean;
}

/** Public discovery: every community, largest first, optionally of one category (any letter case). */
export class CommunityDirectory {
  constructor(private readonly db: Db) {}

  browse(category: string | undefined, page: number, pageSize: number): DirectoryPage {
    const filter = category === undefined ? '' : 'WHERE c.category = ? COLLATE NOCASE';
    const filterArgs = category === undefined ? [] : [category];
    const total = this.db.prepare(`SELECT COUNT(*) AS n FROM communities c ${filter}`).get(...filterArgs) as { n: number };
    const rows = this.db
      .prepare(
        `SELECT c.*, (SELECT COUNT(*) FROM memberships m WHERE m.community_id = c.id) AS member_count
         FROM communities c ${filter}
         ORDER BY member_count DESC, c.name, c.id
         LIMIT ? OFFSET ?`,
      )
      .all(...filterArgs, pageSize, (page - 1) * pageSize) as CountedCommunityRow[];
    const categories = this.db
      .prepare(
        `SELECT category AS name, COUNT(*) AS communityCount FROM communities
         WHERE category IS NOT NULL AND category <> '' GROUP BY category COLLATE NOCASE ORDER BY communityCount DESC, name`,
      )
      .all() as { name: string; communityCount: number }[];
    return {
      communities: rows.map(toCommunityListing),
      categories,
      totalCount: total.n,
      hasMore: page * pageSize < total.n,
    };
  }

  /** The largest communities, as the public landing page features them. */
  featured(): Record<string, unknown>[] {
    const rows = this.db
      .prepare(
        `SELECT c.*, (SELECT COUNT(*) FROM memberships m WHERE m.community_id = c.id) AS member_count
         FROM communities c ORDER BY member_count DESC, c.name, c.id LIMIT ?`,
      )
      .all(featuredCount) as CountedCommunityRow[];
    return rows.map((row) => {
      const { id, slug, name, description, iconUrl, bannerColor, memberCount } = toCommunityListing(row);
      return compactRecord({ id, slug, name, description, iconUrl, bannerColor, memberCount });
    });
  }
}
