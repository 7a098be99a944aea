import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import type { LinkPreview, MessageAttachments } from '../chat/chat-message-store.js';

export interface DmMessageRow {
  id: string;
  conversation_id: string;
  author_id: string;
  content: string;
  reply_to_message_id: string | null;
  attachments: string;
  created_at: string;
  edited_at: string | null;
  is_deleted: number;
  link_preview: string | null;
  video_status: number;
  mux_playback_id: string | null;
  is_hidden: number;
}

export interface NewDmMessage {
  conversationId: string;
  authorId: string;
  content: string;
  replyToMessageId: string | null;
  attachments: MessageAttachments;
  linkPreview?: LinkPreview | null;
  videoStatus?: number;
  muxPlaybackId?: string | null;
  /** a video message before its file arrives */
  isHidden?: boolean;
  /** exact time for fixtures and demo records; otherwise the next moment of the conversation */
  createdAt?: string;
  id?: string;
}

const listed = 'is_hidden = 0';

/** Messages of direct conversations, kept and paged the way channel messages are. */
export class DmMessageStore {
  constructor(private readonly db: Db) {}

  insert(message: NewDmMessage): DmMessageRow {
    const id = message.id ?? randomUUID();
    this.db
      .prepare(
        `INSERT INTO dm_messages (id, conversation_id, author_id, content, reply_to_message_id, attachments, created_at,
           link_preview, video_status, mux_playback_id, is_hidden)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
      )
      .run(
        id,
        message.conversationId,
        message.authorId,
        message.content,
        message.replyToMessageId,
        JSON.stringify(message.attachments),
        message.createdAt ?? this.nextMoment(message.conversationId),
        message.linkPreview ? JSON.stringify(message.linkPreview) : null,
        message.videoStatus ?? 0,
        message.muxPlaybackId ?? null,
        message.isHidden ? 1 : 0,
      );
    return this.findById(id)!;
  }

  /** Times of one conversation never repeat, so a page cursor always falls between two messages. */
  private nextMoment(conversationId: string): string {
    const newest = this.db.prepare('SELECT MAX(created_at) AS at FROM dm_messages WHERE conversation_id = ?').get(conversationId) as { at: string | null };
    const last = newest.at === null ? Number.NEGATIVE_INFINITY : Date.parse(newest.at);
    return new Date(Math.max(Date.now(), last + 1)).toISOString();
  }

  findById(id: string): DmMessageRow | undefined {
    return this.db.prepare('SELECT * FROM dm_messages WHERE id = ?').get(id) as DmMessageRow | undefined;
  }

  /** A message of the conversation as its participants see it: not deleted, not waiting for its video. */
  findLive(conversationId: string, id: string): DmMessageRow | undefined {
    const row = this.findById(id);
    return row && row.conversation_id === conversationId && row.is_deleted === 0 && row.is_hidden === 0 ? row : undefined;
  }

  newestTime(conversationId: string): string | null {
    return (this.db.prepare(`SELECT MAX(created_at) AS at FROM dm_messages WHERE conversation_id = ? AND ${listed}`).get(conversationId) as { at: string | null }).at;
  }

  edit(id: string, content: string): DmMessageRow {
    this.db.prepare('UPDATE dm_messages SET content = ?, edited_at = ? WHERE id = ?').run(content, new Date().toISOString(), id);
    return this.findById(id)!;
  }

  /** The message keeps its place without words, files or reactions; its notification goes with them. */
  markDeleted(id: string): DmMessageRow {
    this.db.transaction(() => {
      this.db
        .prepare(
          `UPDATE dm_messages SET is_deleted = 1, content = '', attachments = '{}', link_preview = NULL,
             video_status = 0, mux_playback_id = NULL WHERE id = ?`,
        )
        .run(id);
      this.db.prepare('DELETE FROM dm_message_reactions WHERE message_id = ?').run(id);
      this.db.prepare('DELETE FROM notifications WHERE message_id = ?').run(id);
    })();
    return this.findById(id)!;
  }

  /** A video message whose file arrived: shown from now on, at the end of the conversation. */
  reveal(id: string, videoStatus: number): DmMessageRow {
    const row = this.findById(id)!;
    this.db
      .prepare('UPDATE dm_messages SET is_hidden = 0, video_status = ?, created_at = ? WHERE id = ?')
      .run(videoStatus, this.nextMoment(row.conversation_id), id);
    return this.findById(id)!;
  }

  setVideoState(id: string, videoStatus: number, playbackId: string | null): DmMessageRow {
    this.db.prepare('UPDATE dm_messages SET video_status = ?, mux_playback_id = COALESCE(?, mux_playback_id) WHERE id = ?').run(videoStatus, playbackId, id);
    return this.findById(id)!;
  }

  hasPlaybackId(playbackId: string): boolean {
    return this.db.prepare('SELECT 1 FROM dm_messages WHERE mux_playback_id = ? AND is_deleted = 0 LIMIT 1').get(playbackId) !== undefined;
  }

  /**
   * The newest messages older than the cursor (a time), oldest first; as with channels a page never
   * ends inside a millisecond, so messages sharing the oldest time all come along.
   */
  pageBefore(conversationId: string, before: string | null, pageSize: number): { rows: DmMessageRow[]; hasMore: boolean } {
    const cursor = before ?? '9999';
    const boundary = this.db
      .prepare(`SELECT created_at AS createdAt FROM dm_messages WHERE conversation_id = ? AND ${listed} AND created_at < ? ORDER BY created_at DESC LIMIT 1 OFFSET ?`)
      .get(conversationId, cursor, pageSize - 1) as { createdAt: string } | undefined;
    const oldest = boundary?.createdAt ?? '';
    const rows = this.db
      .prepare(`SELECT * FROM dm_messages WHERE conversation_id = ? AND ${listed} AND created_at < ? AND created_at >= ? ORDER BY created_at, rowid`)
      .all(conversationId, cursor, oldest) as DmMessageRow[];
    const hasMore =
      boundary !== undefined &&
      this.db.prepare(`SELECT 1 FROM dm_messages WHERE conversation_id = ? AND ${listed} AND created_at < ? LIMIT 1`).get(conversationId, oldest) !== undefined;
    return { rows, hasMore };
  }
}
