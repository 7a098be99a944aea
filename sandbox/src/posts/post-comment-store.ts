import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import { authorColumns, type AuthorColumns } from '../social/author-fields.js';

export interface PostCommentRow extends AuthorColumns {
  id: string;
  post_id: string;
  content: string;
  created_at: string;
  /** the community of the post the comment is on */
  community_id: string;
}

const selectComments = `
  SELECT pc.id, pc.post_id, pc.author_id, pc.content, pc.created_at, p.community_id, ${authorColumns}
  FROM post_comments pc
  JOIN posts p ON p.id = pc.post_id
  JOIN users u ON u.id = pc.author_id`;

/** Comments on community posts, newest first: a comment just written leads the list. */
export class PostCommentStore {
  constructor(private readonly db: Db) {}

  findById(id: string): PostCommentRow | undefined {
    return this.db.prepare(`${selectComments} WHERE pc.id = ?`).get(id) as PostCommentRow | undefined;
  }

  /** A page of the post's comments; without a limit, all of them. */
  listForPost(postId: string, limit = -1, offset = 0): PostCommentRow[] {
    return this.db
      .prepare(`${selectComments} WHERE pc.post_id = ? ORDER BY pc.created_at DESC, pc.rowid DESC LIMIT ? OFFSET ?`)
      .all(postId, limit, offset) as PostCommentRow[];
  }

  countForPost(postId: string): number {
    return (this.db.prepare('SELECT COUNT(*) AS n FROM post_comments WHERE post_id = ?').get(postId) as { n: number }).n;
  }

  insert(comment: { id?: string; postId: string; authorId: string; content: string; createdAt?: string }): PostCommentRow {
    const id = comment.id ?? randomUUID();
    this.db
      .prepare('INSERT INTO post_comments (id, post_id, author_id, content, created_at) VALUES (?, ?, ?, ?, ?)')
      .run(id, comment.postId, comment.authorId, comment.content, comment.createdAt ?? new Date().toISOString());
    return this.findById(id)!;
  }

  delete(id: string): void {
    this.db.prepare('DELETE FROM post_comments WHERE id = ?').run(id);
  }
}
