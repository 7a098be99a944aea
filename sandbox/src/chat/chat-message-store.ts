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

export interface LinkPreview {
  url: string;
  siteName?: string;
  title?: string;
  description?: string;
  imageUrl?: string;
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
  link_preview: string | null;
  video_status: number;
  mux_playback_id: string | null;
  is_hidden: number;
  /** the developer API key that posted it (a bot's message) */
  api_key_id?: string | null;
}

export interface NewChatMessage {
  roomId: string;
  authorId: string;
  content: string;
  replyToMessageId: string | null;
  attachments: MessageAttachments;
  mentions: MessageMention[];
  linkPreview?: LinkPreview | null;
  videoStatus?: number;
  muxPlaybackId?: string | null;
  /** a video message before its file arrives */
  isHidden?: boolean;
  apiKeyId?: string | null;
  /** exact time for fixtures and demo records; otherwise the next moment of the room */
  createdAt?: string;
  id?: string;
}

/** What a page of messages shows: everything but the video messages still waiting for their file. */
const listed = 'is_hidden = 0';

export class ChatMessageStore {
  constructor(private readonly db: Db) {}

  insert(message: NewChatMessage): ChatMessageRow {
    const id = message.id ?? randomUUID();
    this.db
      .prepare(
        `INSERT INTO chat_messages (id, room_id, author_id, content, reply_to_message_id, attachments, mentions, created_at,
           link_preview, video_status, mux_playback_id, is_hidden, api_key_id)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
      )
      .run(
        id,
        message.roomId,
        message.authorId,
        message.content,
        message.replyToMessageId,
        JSON.stringify(message.attachments),
        JSON.stringify(message.mentions),
        message.createdAt ?? this.nextMoment(message.roomId),
        message.linkPreview ? JSON.stringify(message.linkPreview) : null,
        message.videoStatus ?? 0,
        message.muxPlaybackId ?? null,
        message.isHidden ? 1 : 0,
        message.apiKeyId ?? null,
      );
    return this.findById(id)!;
  }

  /**
   * Now, or one millisecond after the room's newest message when that is not older: times of one
   * room never repeat, so a page cursor (a time) always falls between two messages.
   */
  private nextMoment(roomId: string): string {
    const newest = this.db.prepare('SELECT MAX(created_at) AS at FROM chat_messages WHERE room_id = ?').get(roomId) as { at: string | null };
    const last = newest.at === null ? Number.NEGATIVE_INFINITY : Date.parse(newest.at);
    return new Date(Math.max(Date.now(), last + 1)).toISOString();
  }

  findById(id: string): ChatMessageRow | undefined {
    return this.db.prepare('SELECT * FROM chat_messages WHERE id = ?').get(id) as ChatMessageRow | undefined;
  }

  /** A message of the room as readers see it: not deleted, not waiting for its video. */
  findLive(roomId: string, id: string): ChatMessageRow | undefined {
    const row = this.findById(id);
    return row && row.room_id === roomId && row.is_deleted === 0 && row.is_hidden === 0 ? row : undefined;
  }

  edit(id: string, content: string): ChatMessageRow {
    this.db.prepare('UPDATE chat_messages SET content = ?, edited_at = ? WHERE id = ?').run(content, new Date().toISOString(), id);
    return this.findById(id)!;
  }

  /**
   * The message stays in its place in the room, without its words, files, mentions or reactions;
   * the notifications it caused go with them.
   */
  markDeleted(id: string): ChatMessageRow {
    this.db.transaction(() => {
      this.db
        .prepare(
          `UPDATE chat_messages SET is_deleted = 1, content = '', attachments = '{}', mentions = '[]', link_preview = NULL,
             video_status = 0, mux_playback_id = NULL WHERE id = ?`,
        )
        .run(id);
      this.db.prepare('DELETE FROM chat_message_reactions WHERE message_id = ?').run(id);
      this.db.prepare('DELETE FROM notifications WHERE message_id = ?').run(id);
    })();
    return this.findById(id)!;
  }

  /** A video message whose file arrived: shown from now on, at the end of the room. */
  reveal(id: string, videoStatus: number): ChatMessageRow {
    const row = this.findById(id)!;
    this.db
      .prepare('UPDATE chat_messages SET is_hidden = 0, video_status = ?, created_at = ? WHERE id = ?')
      .run(videoStatus, this.nextMoment(row.room_id), id);
    return this.findById(id)!;
  }

  setVideoState(id: string, videoStatus: number, playbackId: string | null): ChatMessageRow {
    this.db.prepare('UPDATE chat_messages SET video_status = ?, mux_playback_id = COALESCE(?, mux_playback_id) WHERE id = ?').run(videoStatus, playbackId, id);
    return this.findById(id)!;
  }

  hasPlaybackId(playbackId: string): boolean {
    return this.db.prepare('SELECT 1 FROM chat_messages WHERE mux_playback_id = ? AND is_deleted = 0 LIMIT 1').get(playbackId) !== undefined;
  }

  /**
   * The newest messages older than the cursor, returned oldest first. The cursor is a time
   * (the oldest `created_at` of the page before). New messages of a room never share a
   * millisecond, but older data and fixtures can, so a page never ends inside one: the messages
   * stamped with its oldest time all come along, even past pageSize. Otherwise those left out
   * would be neither on this page nor, being no older than the cursor, on the next. Messages of
   * the same millisecond keep the order they were stored in. Deleted messages keep their place.
   */
  pageBefore(roomId: string, before: string | null, pageSize: number): { rows: ChatMessageRow[]; hasMore: boolean } {
    const cursor = before ?? '9999';
    const boundary = this.db
      .prepare(
        `SELECT created_at AS createdAt FROM chat_messages WHERE room_id = ? AND ${listed} AND created_at < ?
         ORDER BY created_at DESC LIMIT 1 OFFSET ?`,
      )
      .get(roomId, cursor, pageSize - 1) as { createdAt: string } | undefined;
    const oldest = boundary?.createdAt ?? '';
    const rows = this.db
      .prepare(
        `SELECT * FROM chat_messages WHERE room_id = ? AND ${listed} AND created_at < ? AND created_at >= ?
         ORDER BY created_at, rowid`,
      )
      .all(roomId, cursor, oldest) as ChatMessageRow[];
    const hasMore =
      boundary !== undefined &&
      this.db.prepare(`SELECT 1 FROM chat_messages WHERE room_id = ? AND ${listed} AND created_at < ? LIMIT 1`).get(roomId, oldest) !== undefined;
    return { rows, hasMore };
  }

  /** Whether another member wrote in the room after the time (deleted and waiting messages do not count). */
  hasNewerFromOthers(roomId: string, userId: string, after: string): boolean {
    return (
      this.db
        .prepare(`SELECT 1 FROM chat_messages WHERE room_id = ? AND ${listed} AND is_deleted = 0 AND author_id <> ? AND created_at > ? LIMIT 1`)
        .get(roomId, userId, after) !== undefined
    );
  }
}
