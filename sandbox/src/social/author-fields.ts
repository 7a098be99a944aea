import { compactRecord } from '../http/compact-record.js';

/** The author's columns as the social queries select them (see `authorColumns`). */
export interface AuthorColumns {
  author_id: string;
  author_first_name: string | null;
  author_last_name: string | null;
  author_display_name: string | null;
  author_username: string | null;
  author_profile_image_url: string | null;
  author_profile_color: string | null;
}

/** Select list for a join of `users` under the alias `u`. */
export const authorColumns = `u.first_name AS author_first_name, u.last_name AS author_last_name, u.display_name AS author_display_name,
  u.username AS author_username, u.profile_image_url AS author_profile_image_url, u.profile_color AS author_profile_color`;

export function authorFullName(row: AuthorColumns): string {
  return `${row.author_first_name ?? ''} ${row.author_last_name ?? ''}`.trim();
}

/** The flat author fields of posts and post comments. */
export function flatAuthorFields(row: AuthorColumns): Record<string, unknown> {
  return compactRecord({
    authorId: row.author_id,
    authorName: authorFullName(row),
    authorUsername: row.author_username ?? undefined,
    authorProfileImageUrl: row.author_profile_image_url ?? undefined,
    authorProfileColor: row.author_profile_color ?? undefined,
  });
}

/** The `author` record of status posts and their comments; the chosen display name comes first. */
export function authorRecord(row: AuthorColumns): Record<string, unknown> {
  return compactRecord({
    userId: row.author_id,
    displayName: row.author_display_name || authorFullName(row),
    username: row.author_username ?? undefined,
    profileImageUrl: row.author_profile_image_url ?? undefined,
    profileColor: row.author_profile_color ?? undefined,
  });
}
