import type { Db } from '../db/database.js';
import type { GroupRegistry } from './group-registry.js';
import { hubGroups, parseInboxThreadId } from './hub-groups.js';

/**
 * Takes a person who no longer belongs to a community out of every hub group of it on all their
 * open connections: its own group, its rooms and its support inbox. Without this a live connection
 * would keep hearing the community until it reconnected.
 */
export function leaveCommunityGroups(db: Db, registry: GroupRegistry, userId: string, communityId: string): void {
  const roomGroups = new Set(
    (db.prepare('SELECT id FROM chat_rooms WHERE community_id = ?').all(communityId) as { id: string }[]).map((room) => hubGroups.room(room.id)),
  );
  const threadPrefix = hubGroups.inboxThread('');
  const ofCommunity = (group: string) =>
    group === hubGroups.community(communityId) ||
    group === hubGroups.inboxAdmin(communityId) ||
    roomGroups.has(group) ||
    (group.startsWith(threadPrefix) && parseInboxThreadId(group.slice(threadPrefix.length))?.communityId === communityId);
  for (const connection of registry.all()) {
    if (connection.userId !== userId) continue;
    for (const group of [...connection.groups]) if (ofCommunity(group)) registry.leave(connection, group);
  }
}
