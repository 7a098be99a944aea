import { randomBytes, randomUUID } from 'node:crypto';
import { MemberRole } from '../communities/member-role.js';
import type { Db } from '../db/database.js';

export const bulkCommunityLimit = 200;

export interface BulkCommunities {
  category: string;
  count: number;
  /** names are the prefix and a number of equal width ("Music 01" ... "Music 45"), so that they sort in order */
  namePrefix: string;
  ownerId: string;
}

function slugOf(text: string): string {
  return (
    text
      .toLowerCase()
      .replace(/[^a-z0-9]+/g, '-')
      .replace(/^-+|-+$/g, '')
      .slice(0, 40) || 'community'
  );
}

/** Communities that differ only by number, each with its owner as the one member. One transaction. */
export function createCommunities(db: Db, request: BulkCommunities): { id: string; slug: string; name: string }[] {
  const width = String(request.count).length;
  // A batch tag keeps the addresses of a second batch with the same prefix apart from the first's.
  const batch = randomBytes(3).toString('hex');
  const base = slugOf(request.namePrefix);
  const insertCommunity = db.prepare(
    'INSERT INTO communities (id, name, slug, description, category, owner_id, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)',
  );
  const insertOwner = db.prepare('INSERT INTO memberships (community_id, user_id, role, joined_at) VALUES (?, ?, ?, ?)');
  return db.transaction(() => {
    const now = new Date().toISOString();
    return Array.from({ length: request.count }, (_, index) => {
      const number = String(index + 1).padStart(width, '0');
      const community = { id: randomUUID(), slug: `${base}-${batch}-${number}`, name: `${request.namePrefix} ${number}` };
      insertCommunity.run(community.id, community.name, community.slug, `Community ${number} of ${request.category}.`, request.category, request.ownerId, now);
      insertOwner.run(community.id, request.ownerId, MemberRole.Owner, now);
      return community;
    });
  })();
}
