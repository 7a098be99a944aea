import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';

/** How a history row names what was sent. */
export type BroadcastContentType = 'Post' | 'Event' | 'DirectEmail';
export type BroadcastStatus = 'Pending' | 'Processing' | 'Sent' | 'Failed';

export interface BroadcastRow {
  id: string;
  community_id: string;
  content_type: string;
  content_title: string;
  html_body: string | null;
  content_excerpt: string | null;
  author_id: string | null;
  author_name: string;
  recipients_count: number;
  success_count: number;
  failure_count: number;
  status: BroadcastStatus;
  created_at: string;
}

export interface NewBroadcast {
  communityId: string;
  contentType: BroadcastContentType;
  title: string;
  htmlBody: string | null;
  excerpt: string | null;
  authorId: string | null;
  status: BroadcastStatus;
  recipientsCount: number;
  successCount?: number;
  failureCount?: number;
  createdAt: string;
}

/** The record of every member e-mail a community sent, direct, post or event. */
export class BroadcastHistory {
  constructor(private readonly db: Db) {}

  /** A user's shown name, or a seeded author's: the history keeps the name beside the id. */
  private authorOf(authorId: string | null): { id: string | null; name: string } {
    if (!authorId) return { id: null, name: '' };
    const user = this.db.prepare("SELECT trim(first_name || ' ' || last_name) AS name FROM users WHERE id = ?").get(authorId) as { name: string } | undefined;
    if (user) return { id: authorId, name: user.name };
    const seeded = this.db.prepare('SELECT name FROM seeded_authors WHERE id = ?').get(authorId) as { name: string } | undefined;
    return { id: null, name: seeded?.name ?? '' };
  }

  add(broadcast: NewBroadcast): string {
    const id = randomUUID();
    const author = this.authorOf(broadcast.authorId);
    this.db
      .prepare(
        `INSERT INTO email_broadcasts (id, community_id, content_type, content_title, html_body, content_excerpt, author_id, author_name,
           recipients_count, success_count, failure_count, status, created_at)
         VALUES (@id, @communityId, @contentType, @title, @htmlBody, @excerpt, @authorId, @authorName, @recipientsCount, @successCount, @failureCount, @status, @createdAt)`,
      )
      .run({
        ...broadcast,
        id,
        authorId: author.id,
        authorName: author.name,
        successCount: broadcast.successCount ?? 0,
        failureCount: broadcast.failureCount ?? 0,
      });
    return id;
  }

  find(id: string): BroadcastRow | undefined {
    return this.db.prepare('SELECT * FROM email_broadcasts WHERE id = ?').get(id) as BroadcastRow | undefined;
  }

  page(communityId: string, offset: number, limit: number): { rows: BroadcastRow[]; totalCount: number } {
    const rows = this.db
      .prepare('SELECT * FROM email_broadcasts WHERE community_id = ? ORDER BY created_at DESC, rowid DESC LIMIT ? OFFSET ?')
      .all(communityId, limit, offset) as BroadcastRow[];
    const total = this.db.prepare('SELECT COUNT(*) AS n FROM email_broadcasts WHERE community_id = ?').get(communityId) as { n: number };
    return { rows, totalCount: total.n };
  }
}

export function toHistoryItem(row: BroadcastRow, withMessage: boolean): Record<string, unknown> {
  const item: Record<string, unknown> = {
    id: row.id,
    createdAt: row.created_at,
    contentType: row.content_type,
    contentTitle: row.content_title,
    recipientsCount: row.recipients_count,
    successCount: row.success_count,
    failureCount: row.failure_count,
    status: row.status,
    authorName: row.author_name,
  };
  if (withMessage) {
    if (row.html_body !== null) item.htmlBody = row.html_body;
    if (row.content_excerpt !== null) item.contentExcerpt = row.content_excerpt;
  }
  return item;
}
