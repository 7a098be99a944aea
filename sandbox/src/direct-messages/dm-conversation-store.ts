import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';

export interface DmConversationRow {
  id: string;
  /** the conversation's own room id: live messages carry it as chatRoomId */
  conversation_id: string;
  first_user_id: string;
  second_user_id: string;
  created_at: string;
}

/** What a participant's conversation list shows of one conversation. */
export interface DmConversationSummaryRow extends DmConversationRow {
  other_user_id: string;
  last_message_at: string | null;
  last_message_content: string | null;
  last_message_attachments: string | null;
  last_message_video_status: number | null;
  last_read_at: string | null;
  has_unread: number;
}

/** Conversations between two people: one per pair, whoever started it. */
export class DmConversationStore {
  constructor(private readonly db: Db) {}

  findById(id: string): DmConversationRow | undefined {
    return this.db.prepare('SELECT * FROM dm_conversations WHERE id = ?').get(id) as DmConversationRow | undefined;
  }

  findByPair(oneUserId: string, otherUserId: string): DmConversationRow | undefined {
    const [first, second] = ordered(oneUserId, otherUserId);
    return this.db.prepare('SELECT * FROM dm_conversations WHERE first_user_id = ? AND second_user_id = ?').get(first, second) as
      | DmConversationRow
      | undefined;
  }

  /** The pair's conversation, made now when there is none; fixed ids are for demo records. */
  create(oneUserId: string, otherUserId: string, fixed: { id?: string; conversationId?: string; createdAt?: string } = {}): DmConversationRow {
    const [first, second] = ordered(oneUserId, otherUserId);
    const id = fixed.id ?? randomUUID();
    this.db
      .prepare('INSERT INTO dm_conversations (id, conversation_id, first_user_id, second_user_id, created_at) VALUES (?, ?, ?, ?, ?)')
      .run(id, fixed.conversationId ?? randomUUID(), first, second, fixed.createdAt ?? new Date().toISOString());
    return this.findById(id)!;
  }

  /**
   * The user's conversations, the latest activity first, with the newest message not deleted
   * (a deleted one leaves no trace in the list) and whether the other wrote after the user's read mark.
   */
  summariesFor(userId: string): DmConversationSummaryRow[] {
    return this.db
      .prepare(
        `SELECT c.*,
           CASE WHEN c.first_user_id = @user THEN c.second_user_id ELSE c.first_user_id END AS other_user_id,
           last.created_at AS last_message_at, last.content AS last_message_content,
           last.attachments AS last_message_attachments, last.video_status AS last_message_video_status,
           r.last_read_at,
           EXISTS (SELECT 1 FROM dm_messages m WHERE m.conversation_id = c.id AND m.author_id <> @user
                     AND m.is_deleted = 0 AND m.is_hidden = 0 AND (r.last_read_at IS NULL OR m.created_at > r.last_read_at)) AS has_unread
         FROM dm_conversations c
         LEFT JOIN dm_reads r ON r.conversation_id = c.id AND r.user_id = @user
         LEFT JOIN dm_messages last ON last.id = (
           SELECT m.id FROM dm_messages m WHERE m.conversation_id = c.id AND m.is_deleted = 0 AND m.is_hidden = 0
           ORDER BY m.created_at DESC, m.rowid DESC LIMIT 1)
         WHERE c.first_user_id = @user OR c.second_user_id = @user
         ORDER BY COALESCE(last.created_at, c.created_at) DESC, c.id`,
      )
      .all({ user: userId }) as DmConversationSummaryRow[];
  }

  /** Moves the user's read mark to the time given, never back. */
  markRead(conversationId: string, userId: string, at: string): void {
    this.db
      .prepare(
        `INSERT INTO dm_reads (conversation_id, user_id, last_read_at) VALUES (?, ?, ?)
         ON CONFLICT (conversation_id, user_id) DO UPDATE SET last_read_at = MAX(last_read_at, excluded.last_read_at)`,
      )
      .run(conversationId, userId, at);
  }
}

export function otherParticipant(conversation: DmConversationRow, userId: string): string {
  return conversation.first_user_id === userId ? conversation.second_user_id : conversation.first_user_id;
}

function ordered(a: string, b: string): [string, string] {
  return a < b ? [a, b] : [b, a];
}
