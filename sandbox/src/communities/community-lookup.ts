import { notFound } from '../http/api-error.js';
import { isGuid } from '../http/field-checks.js';
import type { CommunityRow, CommunityStore } from './community-store.js';

export const communityNotFound = 'Community not found';

/** The community a route names by id; anything else, an id of no community included, is not found. */
export function communityById(communities: CommunityStore, communityId: string): CommunityRow {
  const community = isGuid(communityId) ? communities.findById(communityId) : undefined;
  if (!community) throw notFound(communityNotFound);
  return community;
}
