import { authorRecord } from '../social/author-fields.js';
import type { ReactionState } from '../social/reaction-store.js';
import type { StatusCommentRow, StatusPostRow } from './status-post-store.js';

export function toStatusPost(row: StatusPostRow, reactions: ReactionState): Record<string, unknown> {
  return {
    id: row.id,
    author: authorRecord(row),
    content: row.content,
    images: parseImages(row.image_urls),
    ...reactions,
    commentCount: row.comment_count,
    createdAt: row.created_at,
  };
}

export function toStatusComment(row: StatusCommentRow): Record<string, unknown> {
  return { id: row.id, content: row.content, createdAt: row.created_at, author: authorRecord(row) };
}

function parseImages(text: string): string[] {
  try {
    const parsed: unknown = JSON.parse(text);
    return Array.isArray(parsed) ? parsed.filter((item): item is string => typeof item === 'string') : [];
  } catch {
    return [];
  }
}
