import type { Db } from '../db/database.js';

export interface BlockedUserRow {
  id: string;
  first_name: string;
  last_name: string;
  profile_image_url: string | null;
  profile_color: string | null;
  blocked_at: string;
}

/** Whom a user has blocked; blocking twice keeps the first date, unblocking someone not blocked changes nothing. */
export class BlockStore {
  constructor(private readonly db: Db) {}

  block(blockerId: string, blockedId: string): void {
    this.db
      .prepare('INSERT OR IGNORE INTO user_blocks (blocker_id, blocked_id, blocked_at) VALUES (?, ?, ?)')
      .run(blockerId, blockedId, new Date().toISOString());
  }

  unblock(blockerId: string, blockedId: string): void {
    this.db.prepare('DELETE FROM user_blocks WHERE blocker_id = ? AND blocked_id = ?').run(blockerId, blockedId);
  }

  hasBlocked(blockerId: string, blockedId: string): boolean {
    return this.db.prepare('SELECT 1 AS found FROM user_blocks WHERE blocker_id = ? AND blocked_id = ?').get(blockerId, blockedId) !== undefined;
  }

  /** The people the user blocked, the latest first. */
  blockedBy(blockerId: string): BlockedUserRow[] {
    return this.db
      .prepare(
        `SELECT u.id, u.first_name, u.last_name, u.profile_image_url, u.profile_color, b.blocked_at
         FROM user_blocks b JOIN users u ON u.id = b.blocked_id
         WHERE b.blocker_id = ? ORDER BY b.blocked_at DESC, u.id`,
      )
      .all(blockerId) as BlockedUserRow[];
  }
}
