import { compactRecord } from '../http/compact-record.js';
import type { UserRow } from './user-store.js';
import { SOCIAL_HANDLES, SOCIAL_LINKS } from './profile-update.js';

/** What anyone may see of a user: the public fields of the profile, never the e-mail or settings. */
export function publicProfileFields(row: UserRow): Record<string, unknown> {
  let socials: Record<string, unknown> = {};
  try {
    const parsed: unknown = JSON.parse(row.social_links);
    if (parsed && typeof parsed === 'object' && !Array.isArray(parsed)) socials = parsed as Record<string, unknown>;
  } catch {
    socials = {};
  }
  const social = Object.fromEntries(
    [...SOCIAL_HANDLES, ...SOCIAL_LINKS].map((field) => [field, typeof socials[field] === 'string' ? socials[field] : undefined]),
  );
  return compactRecord({
    userId: row.id,
    displayName: row.display_name || `${row.first_name} ${row.last_name}`.trim(),
    username: row.username ?? undefined,
    bio: row.bio ?? undefined,
    profileImageUrl: row.profile_image_url ?? undefined,
    heroImageUrl: row.hero_image_url ?? undefined,
    profileColor: row.profile_color ?? undefined,
    location: row.location ?? undefined,
    website: row.website ?? undefined,
    ...social,
    joinedAt: row.created_at,
  });
}
