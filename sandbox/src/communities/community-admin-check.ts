import { forbidden, notFound } from '../http/api-error.js';
import { communityById } from './community-lookup.js';
import type { CommunityRow, CommunityStore } from './community-store.js';
import { isAdminRole } from './member-role.js';

export const notCommunityAdmin = 'Only the owner or an admin of this community can do this';

/**
 * The one gate of every creator operation: the community must exist (404) and the caller must be
 * its owner or one of its admins (403). The caller is already signed in (the route's auth level).
 */
export function administeredCommunity(communities: CommunityStore, userId: string, communityId: string): CommunityRow {
  const community = communityById(communities, communityId);
  if (!isAdminRole(communities.roleOf(userId, community.id))) throw forbidden(notCommunityAdmin);
  return community;
}

/**
 * A record named under a community's path must belong to that community: one of another
 * community is as unknown here as one that does not exist, so that no id is confirmed across.
 */
export function recordOfCommunity<Record extends { community_id: string }>(
  record: Record | undefined,
  community: CommunityRow,
  missing: string,
): Record {
  if (!record || record.community_id !== community.id) throw notFound(missing);
  return record;
}
