import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';

export interface MessageAttachments {
  imageUrls?: string[];
  fileUrl?: string;
  fileName?: string;
  fileSize?: number;
  fileContentType?: string;
}

export interface MessageMention {
  name: string;
  userId: string;
}

export interface ChatMessageRow {
  id: string;
  room_id: string;
  author_id: string;
  content: string;
  reply_to_message_id: string | null;
  attachments: string;
  mentions: string;
  created_at: string;
  edited_at: string | null;
  is_deleted: number;
}

export interface NewChatMessage {
  roomId: string;
  authorId: string;
  content: string;
  replyToMessageId: string | null;
  attachments: MessageAttachments;
  mentions: MessageMention[];
}

export class ChatMessageStore {
  constructor(private readonly db: Db) {}

  insert(message: NewChatMessage): ChatMessageRow {
    const id = randomUUID();
    this.db
      .prepare(
        `INSERT INTO chat_messages (id, room_id, author_id, content, reply_to_message_id, attachments, mentions, created_at)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?)`,
      )
      .run(
        id,
        message.roomId,
        message.authorId,
        message.content,
        message.replyToMessageId,
        JSON.stringify(message.attachments),
        JSON.stringify(message.mentions),
        new Date().toISOString(),
      );
    return this.findById(id)!;
  }

  findById(id: string): ChatMessageRow | undefined {
    return this.db.prepare('SELECT * FROM chat_messages WHERE id = ?').get(id) as ChatMessageRow | undefined;
  }

  /**
   * The newest messages older than the cursor, returned oldest first. The cursor is a time
   * (the oldest `created_at` of the page before), and messages can share a millisecond, so a
   * page never ends inside one: the messages stamped with its oldest time all come along,
   * even past pageSize. Otherwise those left out would be neither on this page nor, being
   * no older than the cursor, on the next. Messages of the same millisecond keep the order
   * they were stored in.
   */
  pageBefore(roomId: string, before: string | null, pageSize: number): { rows: ChatMessageRow[]; hasMore: boolean } {
    const cursor = before ?? '9999';
    const boundary = this.db
      .prepare(
        `SELECT created_at AS createdAt FROM chat_messages WHERE room_id = ? AND is_deleted = 0 AND created_at < ?
         ORDER BY created_at DESC LIMIT 1 OFFSET ?`,
      )
      .get(roomId, cursor, pageSize - 1) as { createdAt: string } | undefined;
    const oldest = boundary?.createdAt ?? '';
    const rows = this.db
      .prepare(
        `SELECT * FROM chat_messages WHERE room_id = ? AND is_deleted = 0 AND created_at < ? AND created_at >= ?
         ORDER BY created_at, rowid`,
      )
      .all(roomId, cursor, oldest) as ChatMessageRow[];
    const hasMore =
      boundary !== undefined &&
      this.db.prepare('SELECT 1 FROM chat_messages WHERE room_id = ? AND is_deleted = 0 AND created_at < ? LIMIT 1').get(roomId, oldest) !==
        undefined;
    return { rows, hasMore };
  }
}
