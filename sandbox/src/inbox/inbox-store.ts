import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import { containsPattern, likeEscape } from '../http/like-pattern.js';

export interface InboxThreadRow {
  id: string;
  community_id: string;
  member_id: string;
  is_read_by_admin: number;
  is_read_by_member: number;
  last_message_at: string | null;
  last_message_snippet: string | null;
  created_at: string;
  first_name: string;
  last_name: string;
  profile_image_url: string | null;
  profile_color: string | null;
}

export interface InboxMessageRow {
  id: string;
  thread_id: string;
  community_id: string;
  author_id: string | null;
  content: string;
  is_broadcast: number;
  created_at: string;
  first_name: string | null;
  last_name: string | null;
  profile_image_url: string | null;
  profile_color: string | null;
  /** the author's role in the community now (null: no longer a member) */
  author_role: number | null;
}

export interface InboxThreadQuery {
  search?: string;
  unreadOnly: boolean;
  offset: number;
  limit: number;
}

/** Which side wrote a message: the member marks it unread for the admins, an admin for the member. */
export type InboxSide = 'member' | 'admin';

const snippetLength = 100;

/** The thread id the hub's groups and the clients route by. */
export function inboxThreadId(communityId: string, memberUserId: string): string {
  return `inbox_${communityId}_${memberUserId}`;
}

const selectThreads = `SELECT t.*, u.first_name, u.last_name, u.profile_image_url, u.profile_color
  FROM inbox_threads t JOIN users u ON u.id = t.member_id`;

const selectMessages = `SELECT m.*, t.community_id, u.first_name, u.last_name, u.profile_image_url, u.profile_color,
    (SELECT ms.role FROM memberships ms WHERE ms.community_id = t.community_id AND ms.user_id = m.author_id) AS author_role
  FROM inbox_messages m JOIN inbox_threads t ON t.id = m.thread_id LEFT JOIN users u ON u.id = m.author_id`;

/** Every member's one private thread with a community's admins, and its messages. */
export class InboxStore {
  constructor(private readonly db: Db) {}

  find(threadId: string): InboxThreadRow | undefined {
    return this.db.prepare(`${selectThreads} WHERE t.id = ?`).get(threadId) as InboxThreadRow | undefined;
  }

  /** The member's thread, made on first need. */
  ensure(communityId: string, memberUserId: string, at = new Date().toISOString()): InboxThreadRow {
    const id = inboxThreadId(communityId, memberUserId);
    this.db
      .prepare('INSERT INTO inbox_threads (id, community_id, member_id, created_at) VALUES (?, ?, ?, ?) ON CONFLICT (id) DO NOTHING')
      .run(id, communityId, memberUserId, at);
    return this.find(id)!;
  }

  /** Threads with the newest message first; threads without messages after them, newest made first. */
  list(communityId: string, query: InboxThreadQuery): { rows: InboxThreadRow[]; totalCount: number } {
    const where = ['t.community_id = ?'];
    const params: unknown[] = [communityId];
    if (query.unreadOnly) where.push('t.is_read_by_admin = 0');
    if (query.search) {
      const pattern = containsPattern(query.search);
      where.push(`(trim(u.first_name || ' ' || u.last_name) LIKE ? ESCAPE '${likeEscape}' OR u.email LIKE ? ESCAPE '${likeEscape}')`);
      params.push(pattern, pattern);
    }
    const filter = `WHERE ${where.join(' AND ')}`;
    const rows = this.db
      .prepare(`${selectThreads} ${filter} ORDER BY t.last_message_at IS NULL, t.last_message_at DESC, t.created_at DESC LIMIT ? OFFSET ?`)
      .all(...params, query.limit, query.offset) as InboxThreadRow[];
    const { n } = this.db.prepare(`SELECT COUNT(*) AS n FROM inbox_threads t JOIN users u ON u.id = t.member_id ${filter}`).get(...params) as { n: number };
    return { rows, totalCount: n };
  }

  unreadByAdmins(communityId: string): number {
    return (this.db.prepare('SELECT COUNT(*) AS n FROM inbox_threads WHERE community_id = ? AND is_read_by_admin = 0').get(communityId) as { n: number }).n;
  }

  /** A page of the thread's messages, oldest first, ending before `before` when given. */
  messages(threadId: string, before: string | undefined, pageSize: number): { rows: InboxMessageRow[]; hasMore: boolean } {
    const rows = this.db
      .prepare(`${selectMessages} WHERE m.thread_id = ? ${before ? 'AND m.created_at < ?' : ''} ORDER BY m.created_at DESC, m.rowid DESC LIMIT ?`)
      .all(...(before ? [threadId, before, pageSize + 1] : [threadId, pageSize + 1])) as InboxMessageRow[];
    const hasMore = rows.length > pageSize;
    return { rows: rows.slice(0, pageSize).reverse(), hasMore };
  }

  findMessage(id: string): InboxMessageRow | undefined {
    return this.db.prepare(`${selectMessages} WHERE m.id = ?`).get(id) as InboxMessageRow | undefined;
  }

  /** Stores a message; the other side's read flag drops, the writer's side counts as read. */
  add(threadId: string, authorId: string, side: InboxSide, content: string, isBroadcast = false, at = new Date().toISOString()): InboxMessageRow {
    const id = randomUUID();
    this.db.transaction(() => {
      this.db
        .prepare('INSERT INTO inbox_messages (id, thread_id, author_id, content, is_broadcast, created_at) VALUES (?, ?, ?, ?, ?, ?)')
        .run(id, threadId, authorId, content, isBroadcast ? 1 : 0, at);
      const flags = side === 'member' ? 'is_read_by_admin = 0, is_read_by_member = 1' : 'is_read_by_admin = 1, is_read_by_member = 0';
      this.db
        .prepare(`UPDATE inbox_threads SET ${flags}, last_message_at = ?, last_message_snippet = ? WHERE id = ?`)
        .run(at, content.slice(0, snippetLength), threadId);
    })();
    return this.findMessage(id)!;
  }

  /** true when the flag changed. */
  markRead(threadId: string, side: InboxSide): boolean {
    const column = side === 'admin' ? 'is_read_by_admin' : 'is_read_by_member';
    return this.db.prepare(`UPDATE inbox_threads SET ${column} = 1 WHERE id = ? AND ${column} = 0`).run(threadId).changes === 1;
  }

  /** Who a broadcast to all members reaches: members below Admin who are not blocked. */
  membersBelowAdmin(communityId: string): string[] {
    return (
      this.db.prepare('SELECT user_id FROM memberships WHERE community_id = ? AND role < 2 AND blocked_at IS NULL ORDER BY joined_at').all(communityId) as { user_id: string }[]
    ).map((row) => row.user_id);
  }
}
