import type { Db } from '../db/database.js';

export interface ChatMuteRow {
  room_id: string;
  user_id: string;
  muted_by: string | null;
  muted_until: string | null;
  reason: string | null;
  created_at: string;
}

/** Mutes of members in rooms; one per member and room, a new one replacing the old. Expired mutes count as none. */
export class ChatMuteStore {
  constructor(private readonly db: Db) {}

  mute(roomId: string, userId: string, mutedBy: string, minutes: number | null, reason: string | null): ChatMuteRow {
    const now = Date.now();
    this.db
      .prepare(
        `INSERT INTO chat_room_mutes (room_id, user_id, muted_by, muted_until, reason, created_at) VALUES (?, ?, ?, ?, ?, ?)
         ON CONFLICT (room_id, user_id) DO UPDATE SET muted_by = excluded.muted_by, muted_until = excluded.muted_until,
           reason = excluded.reason, created_at = excluded.created_at`,
      )
      .run(roomId, userId, mutedBy, minutes === null ? null : new Date(now + minutes * 60_000).toISOString(), reason, new Date(now).toISOString());
    return this.activeMute(roomId, userId)!;
  }

  /** True when a mute was in force and is lifted now. */
  unmute(roomId: string, userId: string): boolean {
    const active = this.activeMute(roomId, userId) !== undefined;
    this.db.prepare('DELETE FROM chat_room_mutes WHERE room_id = ? AND user_id = ?').run(roomId, userId);
    return active;
  }

  activeMute(roomId: string, userId: string): ChatMuteRow | undefined {
    return this.db
      .prepare('SELECT * FROM chat_room_mutes WHERE room_id = ? AND user_id = ? AND (muted_until IS NULL OR muted_until > ?)')
      .get(roomId, userId, new Date().toISOString()) as ChatMuteRow | undefined;
  }

  isMuted(roomId: string, userId: string): boolean {
    return this.activeMute(roomId, userId) !== undefined;
  }

  activeMutes(roomId: string): ChatMuteRow[] {
    return this.db
      .prepare('SELECT * FROM chat_room_mutes WHERE room_id = ? AND (muted_until IS NULL OR muted_until > ?) ORDER BY created_at, user_id')
      .all(roomId, new Date().toISOString()) as ChatMuteRow[];
  }
}
