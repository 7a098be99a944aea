import { flatAuthorFields } from '../social/author-fields.js';
import type { PostCommentRow } from './post-comment-store.js';

/** A comment as clients read it; its text is plain. */
export function toPostComment(row: PostCommentRow): Record<string, unknown> {
  return { id: row.id, content: row.content, createdAt: row.created_at, ...flatAuthorFields(row) };
}
