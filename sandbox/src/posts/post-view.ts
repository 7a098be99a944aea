import type { PostRow } from './post-store.js';
import type { PostCommentRow } from './post-comment-store.js';
import { toPostComment } from './post-comment-record.js';
import type { PostSummaryBuilder } from './post-summary.js';
import { MemberRole } from '../communities/member-role.js';

/** A post as read on its own page: the summary plus body, views, the viewer's standing and every comment. */
export function toPostView(
  row: PostRow,
  viewer: { userId: string; role: number | null },
  comments: readonly PostCommentRow[],
  summaries: PostSummaryBuilder,
): Record<string, unknown> {
  return {
    ...summaries.summary(row, viewer.userId),
    content: row.content,
    viewCount: row.view_count,
    isSeededAuthor: row.seeded_author_id !== null,
    isMember: viewer.role !== null,
    userRole: viewer.role ?? MemberRole.Member,
    comments: comments.map(toPostComment),
  };
}
