import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import type { CommunityStore } from './community-store.js';
import { uniqueSlug } from './community-slug.js';
import { MemberRole } from './member-role.js';
import { joinOnboardingCommunities } from '../console/onboarding-communities.js';

export interface NewCommunity {
  name: string;
  description: string;
  category: string;
}

/**
 * A community ready to use at once: its creator as owner, a free plan to join on and a "general"
 * room to talk in, and the creator in each onboarding community. One transaction, so that two creations with one name get two addresses.
 */
export function createCommunity(db: Db, communities: CommunityStore, ownerId: string, fields: NewCommunity): string {
  return db.transaction(() => {
    const id = randomUUID();
    const now = new Date().toISOString();
    db.prepare(
      `INSERT INTO communities (id, name, slug, description, category, owner_id, created_at, support_inbox_enabled)
       VALUES (?, ?, ?, ?, ?, ?, ?, 1)`,
    ).run(id, fields.name, uniqueSlug(communities, fields.name), fields.description, fields.category, ownerId, now);
    db.prepare('INSERT INTO memberships (community_id, user_id, role, joined_at) VALUES (?, ?, ?, ?)').run(id, ownerId, MemberRole.Owner, now);
    db.prepare(
      `INSERT INTO billing_plans (id, community_id, name, description, is_free, price_monthly, features, sort_order)
       VALUES (?, ?, 'Free', 'Join for free.', 1, 0, '[]', 0)`,
    ).run(randomUUID(), id);
    db.prepare("INSERT INTO chat_rooms (id, community_id, name, min_role, sort_order) VALUES (?, ?, 'general', ?, 0)").run(randomUUID(), id, MemberRole.Member);
    joinOnboardingCommunities(db, ownerId, now);
    return id;
  })();
}
