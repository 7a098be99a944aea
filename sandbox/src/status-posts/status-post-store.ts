import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import { authorColumns, type AuthorColumns } from '../social/author-fields.js';

export interface StatusPostRow extends AuthorColumns {
  id: string;
  content: string;
  /** JSON list of picture addresses */
  image_urls: string;
  created_at: string;
  comment_count: number;
}

export interface StatusCommentRow extends AuthorColumns {
  id: string;
  status_post_id: string;
  content: string;
  created_at: string;
}

const selectPosts = `
  SELECT sp.id, sp.author_id, sp.content, sp.image_urls, sp.created_at, ${authorColumns},
         (SELECT COUNT(*) FROM status_post_comments c WHERE c.status_post_id = sp.id) AS comment_count
  FROM status_posts sp JOIN users u ON u.id = sp.author_id`;

const selectComments = `
  SELECT c.id, c.status_post_id, c.author_id, c.content, c.created_at, ${authorColumns}
  FROM status_post_comments c JOIN users u ON u.id = c.author_id`;

/** Members' personal posts and their comments; comments read oldest first, as a conversation. */
export class StatusPostStore {
  constructor(private readonly db: Db) {}

  findById(id: string): StatusPostRow | undefined {
    return this.db.prepare(`${selectPosts} WHERE sp.id = ?`).get(id) as StatusPostRow | undefined;
  }

  /** Newest first. */
  listByAuthor(authorId: string, limit: number, offset: number): StatusPostRow[] {
    return this.db
      .prepare(`${selectPosts} WHERE sp.author_id = ? ORDER BY sp.created_at DESC, sp.rowid DESC LIMIT ? OFFSET ?`)
      .all(authorId, limit, offset) as StatusPostRow[];
  }

  countByAuthor(authorId: string): number {
    return (this.db.prepare('SELECT COUNT(*) AS n FROM status_posts WHERE author_id = ?').get(authorId) as { n: number }).n;
  }

  insert(post: { id?: string; authorId: string; content: string; imageUrls: readonly string[]; createdAt?: string }): StatusPostRow {
    const id = post.id ?? randomUUID();
    this.db
      .prepare('INSERT INTO status_posts (id, author_id, content, image_urls, created_at) VALUES (?, ?, ?, ?, ?)')
      .run(id, post.authorId, post.content, JSON.stringify(post.imageUrls), post.createdAt ?? new Date().toISOString());
    return this.findById(id)!;
  }

  /** Comments and reactions go with the post. */
  delete(id: string): void {
    this.db.prepare('DELETE FROM status_posts WHERE id = ?').run(id);
  }

  findComment(id: string): StatusCommentRow | undefined {
    return this.db.prepare(`${selectComments} WHERE c.id = ?`).get(id) as StatusCommentRow | undefined;
  }

  comments(postId: string, limit: number, offset: number): StatusCommentRow[] {
    return this.db
      .prepare(`${selectComments} WHERE c.status_post_id = ? ORDER BY c.created_at, c.rowid LIMIT ? OFFSET ?`)
      .all(postId, limit, offset) as StatusCommentRow[];
  }

  commentCount(postId: string): number {
    return (this.db.prepare('SELECT COUNT(*) AS n FROM status_post_comments WHERE status_post_id = ?').get(postId) as { n: number }).n;
  }

  insertComment(comment: { id?: string; postId: string; authorId: string; content: string; createdAt?: string }): StatusCommentRow {
    const id = comment.id ?? randomUUID();
    this.db
      .prepare('INSERT INTO status_post_comments (id, status_post_id, author_id, content, created_at) VALUES (?, ?, ?, ?, ?)')
      .run(id, comment.postId, comment.authorId, comment.content, comment.createdAt ?? new Date().toISOString());
    return this.findComment(id)!;
  }

  deleteComment(id: string): void {
    this.db.prepare('DELETE FROM status_post_comments WHERE id = ?').run(id);
  }
}
