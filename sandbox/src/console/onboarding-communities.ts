import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import { badRequest } from '../http/api-error.js';
import { isGuid } from '../http/field-checks.js';
import { MemberRole } from '../communities/member-role.js';

export interface OnboardingCommunity {
  id: string;
  communityId: string;
  name: string;
  slug: string;
  iconUrl: string | null;
  memberCount: number;
  ownerName: string;
  createdAt: string;
}

/** The most communities the list may hold; far beyond what staff would pick. */
export const maxOnboardingCommunities = 100;

/** The communities that new creators and newly promoted admins join, in the staff's order. */
export class OnboardingCommunityStore {
  constructor(private readonly db: Db) {}

  list(): OnboardingCommunity[] {
    return this.db
      .prepare(
        `SELECT o.id, o.community_id AS communityId, c.name, c.slug, c.icon_url AS iconUrl, o.created_at AS createdAt,
                TRIM(u.first_name || ' ' || u.last_name) AS ownerName,
                (SELECT COUNT(*) FROM memberships m WHERE m.community_id = c.id AND m.blocked_at IS NULL) AS memberCount
         FROM onboarding_communities o JOIN communities c ON c.id = o.community_id JOIN users u ON u.id = c.owner_id
         ORDER BY o.sort_order`,
      )
      .all() as OnboardingCommunity[];
  }

  /** Replaces the list with these existing communities in this order; anything else is refused whole. */
  replace(communityIds: unknown): OnboardingCommunity[] {
    if (!Array.isArray(communityIds) || communityIds.length > maxOnboardingCommunities) {
      throw badRequest(`communityIds must be a list of at most ${maxOnboardingCommunities} community ids`);
    }
    if (!communityIds.every((id): id is string => typeof id === 'string' && isGuid(id))) throw badRequest('Each community id must be a community id');
    if (new Set(communityIds.map((id) => id.toLowerCase())).size !== communityIds.length) throw badRequest('A community can be listed only once');
    const exists = this.db.prepare('SELECT id FROM communities WHERE id = ?');
    const ids = communityIds.map((id) => {
      const row = exists.get(id) as { id: string } | undefined;
      if (!row) throw badRequest(`Community not found: ${id}`);
      return row.id;
    });
    const now = new Date().toISOString();
    this.db.transaction(() => {
      const kept = new Map(
        (this.db.prepare('SELECT community_id, id, created_at FROM onboarding_communities').all() as { community_id: string; id: string; created_at: string }[]).map((row) => [
          row.community_id,
          row,
        ]),
      );
      this.db.prepare('DELETE FROM onboarding_communities').run();
      const insert = this.db.prepare('INSERT INTO onboarding_communities (id, community_id, sort_order, created_at) VALUES (?, ?, ?, ?)');
      ids.forEach((communityId, index) => {
        const before = kept.get(communityId);
        insert.run(before?.id ?? randomUUID(), communityId, index, before?.created_at ?? now);
      });
    })();
    return this.list();
  }
}

/**
 * Makes the user a member of every onboarding community they are not yet in, on its free plan
 * when it has one. Existing memberships, blocked ones included, stay as they are.
 */
export function joinOnboardingCommunities(db: Db, userId: string, now = new Date().toISOString()): void {
  db.prepare(
    `INSERT OR IGNORE INTO memberships (community_id, user_id, role, joined_at, billing_plan_id)
     SELECT o.community_id, ?, ?, ?,
            (SELECT p.id FROM billing_plans p WHERE p.community_id = o.community_id AND p.is_free = 1 ORDER BY p.sort_order LIMIT 1)
     FROM onboarding_communities o ORDER BY o.sort_order`,
  ).run(userId, MemberRole.Member, now);
}
