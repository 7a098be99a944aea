import type { ReactionStore } from '../social/reaction-store.js';
import { toStatusPost } from './status-post-record.js';
import type { StatusPostStore } from './status-post-store.js';

/** One page of an author's status posts, newest first, with the viewer's reactions (none for visitors). */
export function statusPostPage(
  parts: { statusPosts: StatusPostStore; statusPostReactions: ReactionStore },
  authorId: string,
  viewerId: string | null,
  page: number,
  pageSize: number,
): { posts: Record<string, unknown>[]; totalCount: number } {
  const rows = parts.statusPosts.listByAuthor(authorId, pageSize, (page - 1) * pageSize);
  const states = parts.statusPostReactions.stateOf(
    rows.map((row) => row.id),
    viewerId ?? '',
  );
  return { posts: rows.map((row) => toStatusPost(row, states.get(row.id)!)), totalCount: parts.statusPosts.countByAuthor(authorId) };
}
