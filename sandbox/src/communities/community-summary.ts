import type { CommunityRow } from './community-store.js';

/** A community as listed among the user's own, with the user's role in it. */
export function toCommunitySummary(row: CommunityRow & { role: number; member_count: number }): Record<string, unknown> {
  const summary: Record<string, unknown> = {
    id: row.id,
    name: row.name,
    slug: row.slug,
    description: row.description ?? undefined,
    category: row.category ?? undefined,
    iconUrl: row.icon_url ?? undefined,
    bannerColor: row.banner_color ?? undefined,
    memberCount: row.member_count,
    userRole: row.role,
  };
  for (const key of Object.keys(summary)) if (summary[key] === undefined) delete summary[key];
  return summary;
}
