import type { Db } from '../db/database.js';

/** How far each member has read each room. A read mark only ever moves forward, and never past now. */
export class ChatReadStateStore {
  constructor(private readonly db: Db) {}

  /** Moves the mark to `readUpTo` (clamped to now) unless it already lies later; gives the mark as it then stands. */
  markRead(roomId: string, userId: string, readUpTo: number): string {
    const at = new Date(Math.min(readUpTo, Date.now())).toISOString();
    this.db
      .prepare(
        `INSERT INTO chat_room_reads (room_id, user_id, last_read_at) VALUES (?, ?, ?)
         ON CONFLICT (room_id, user_id) DO UPDATE SET last_read_at = MAX(last_read_at, excluded.last_read_at)`,
      )
      .run(roomId, userId, at);
    return this.lastReadAt(roomId, userId)!;
  }

  lastReadAt(roomId: string, userId: string): string | null {
    const row = this.db.prepare('SELECT last_read_at FROM chat_room_reads WHERE room_id = ? AND user_id = ?').get(roomId, userId) as
      | { last_read_at: string }
      | undefined;
    return row?.last_read_at ?? null;
  }
}
