import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import { compactRecord } from '../http/compact-record.js';

export interface NewNotification {
  userId: string;
  type: 'chat' | 'mention' | 'dm' | 'stock-alert';
  title: string;
  message: string;
  avatarUrl: string | null;
  avatarColor: string;
  avatarInitials: string;
  roomId: string;
  communityId: string;
  messageId: string;
  createdAt: string;
}

interface NotificationRow {
  seq: number;
  id: string;
  type: string;
  title: string;
  message: string | null;
  avatar_url: string | null;
  avatar_color: string | null;
  avatar_initials: string | null;
  room_id: string | null;
  community_id: string | null;
  message_id: string | null;
  created_at: string;
  read_at: string | null;
}

export interface NotificationPage {
  notifications: Record<string, unknown>[];
  hasMore: boolean;
  nextCursor: string | null;
}

/**
 * Stored notifications, each owned by one user with its own read flag. Pages run newest first;
 * the cursor is the insertion number of the last item given, so new arrivals never shift a page.
 */
export class NotificationStore {
  constructor(private readonly db: Db) {}

  add(notification: NewNotification): string {
    const id = randomUUID();
    this.db
      .prepare(
        `INSERT INTO notifications (id, user_id, type, title, message, avatar_url, avatar_color, avatar_initials,
           room_id, community_id, message_id, created_at)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
      )
      .run(
        id,
        notification.userId,
        notification.type,
        notification.title,
        notification.message,
        notification.avatarUrl,
        notification.avatarColor,
        notification.avatarInitials,
        notification.roomId,
        notification.communityId,
        notification.messageId,
        notification.createdAt,
      );
    return id;
  }

  /** Chat activity keeps one unread entry per user and room: a later message refreshes it and moves it to the top. */
  addOrRefreshChatActivity(notification: NewNotification): string {
    return this.db.transaction(() => {
      const unread = this.db
        .prepare("SELECT id FROM notifications WHERE user_id = ? AND room_id = ? AND type = 'chat' AND read_at IS NULL")
        .get(notification.userId, notification.roomId) as { id: string } | undefined;
      if (unread) this.db.prepare('DELETE FROM notifications WHERE id = ?').run(unread.id);
      return this.add(notification);
    })();
  }

  /** An edited message reads anew in the notifications it caused; they keep their place and read state. */
  rewordForMessage(messageId: string, message: string): void {
    this.db.prepare('UPDATE notifications SET message = ? WHERE message_id = ?').run(message, messageId);
  }

  page(userId: string, before: number | null, pageSize: number): NotificationPage {
    const rows = this.db
      .prepare('SELECT * FROM notifications WHERE user_id = ? AND seq < ? ORDER BY seq DESC LIMIT ?')
      .all(userId, before ?? Number.MAX_SAFE_INTEGER, pageSize + 1) as NotificationRow[];
    const hasMore = rows.length > pageSize;
    const shown = rows.slice(0, pageSize);
    return {
      notifications: shown.map(toStoredNotification),
      hasMore,
      nextCursor: hasMore ? String(shown[shown.length - 1]!.seq) : null,
    };
  }

  /** False when the user has no notification with this id (someone else's counts as none). */
  markRead(userId: string, id: string): boolean {
    const found = this.db.prepare('SELECT read_at FROM notifications WHERE id = ? AND user_id = ?').get(id, userId) as
      | { read_at: string | null }
      | undefined;
    if (!found) return false;
    if (found.read_at === null) {
      this.db.prepare('UPDATE notifications SET read_at = ? WHERE id = ? AND user_id = ?').run(new Date().toISOString(), id, userId);
    }
    return true;
  }

  markAllRead(userId: string): number {
    return this.db
      .prepare('UPDATE notifications SET read_at = ? WHERE user_id = ? AND read_at IS NULL')
      .run(new Date().toISOString(), userId).changes;
  }
}

function toStoredNotification(row: NotificationRow): Record<string, unknown> {
  return compactRecord({
    id: row.id,
    type: row.type,
    title: row.title,
    message: row.message ?? undefined,
    avatarUrl: row.avatar_url ?? undefined,
    avatarColor: row.avatar_color ?? undefined,
    avatarInitials: row.avatar_initials ?? undefined,
    createdAt: row.created_at,
    isRead: row.read_at !== null,
    roomId: row.room_id ?? undefined,
    communityId: row.community_id ?? undefined,
    messageId: row.message_id ?? undefined,
  });
}
