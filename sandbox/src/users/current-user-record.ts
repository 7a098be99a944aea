import { compactRecord } from '../http/compact-record.js';
import type { UserRow } from './user-store.js';

/** The signed-in user as the client stores it; optional fields are left out when empty. */
export function toCurrentUser(row: UserRow): Record<string, unknown> {
  const socials = parseSocialLinks(row.social_links);
  return compactRecord({
    id: row.id,
    email: row.email,
    firstName: row.first_name,
    lastName: row.last_name,
    username: row.username ?? undefined,
    displayName: row.display_name ?? undefined,
    bio: row.bio ?? undefined,
    profileImageUrl: row.profile_image_url ?? undefined,
    heroImageUrl: row.hero_image_url ?? undefined,
    profileColor: row.profile_color ?? undefined,
    location: row.location ?? undefined,
    website: row.website ?? undefined,
    ...socials,
    themePreference: row.theme_preference,
    emailConfirmed: row.email_confirmed === 1,
    interestsSelectedAt: row.interests_selected_at,
    masterAccess: row.master_access === 1,
    createdAt: row.created_at,
  });
}

function parseSocialLinks(text: string): Record<string, string> {
  try {
    const parsed: unknown = JSON.parse(text);
    if (parsed && typeof parsed === 'object' && !Array.isArray(parsed)) {
      return Object.fromEntries(Object.entries(parsed).filter((entry): entry is [string, string] => typeof entry[1] === 'string'));
    }
  } catch {
    // a damaged column shows as no links
  }
  return {};
}
