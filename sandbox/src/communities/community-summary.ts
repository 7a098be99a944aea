import { compactRecord } from '../http/compact-record.js';
import type { CommunityRow } from './community-store.js';

export type CountedCommunityRow = CommunityRow & { member_count: number };

/** A community as any list shows it: identity, looks and size. */
export function toCommunityListing(row: CountedCommunityRow): Record<string, unknown> {
  return compactRecord({
    id: row.id,
    name: row.name,
    slug: row.slug,
    description: row.description ?? undefined,
    category: row.category ?? undefined,
    iconUrl: row.icon_url ?? undefined,
    bannerUrl: row.banner_url ?? undefined,
    bannerColor: row.banner_color ?? undefined,
    memberCount: row.member_count,
  });
}

/** A community as listed among the user's own, with the user's role in it. */
export function toCommunitySummary(row: CountedCommunityRow & { role: number }): Record<string, unknown> {
  return { ...toCommunityListing(row), userRole: row.role };
}
