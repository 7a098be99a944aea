import { chatRoomSelect, type ChatRoomRow } from '../communities/community-store.js';
import type { Db } from '../db/database.js';

export interface ChatRoomMemberRow {
  user_id: string;
  role: number;
  billing_plan_id: string | null;
  first_name: string;
  last_name: string;
  profile_image_url: string | null;
  profile_color: string | null;
}

export interface ChatRoomGroupRow {
  id: string;
  community_id: string;
  name: string;
  sort_order: number;
  is_active: number;
}

/** The rooms and room groups of a community, in the order their admins arranged them. */
export class ChatRoomDirectory {
  constructor(private readonly db: Db) {}

  rooms(communityId: string): ChatRoomRow[] {
    return this.db.prepare(`${chatRoomSelect} WHERE r.community_id = ? ORDER BY r.sort_order, r.name, r.id`).all(communityId) as ChatRoomRow[];
  }

  groups(communityId: string): ChatRoomGroupRow[] {
    return this.db
      .prepare('SELECT id, community_id, name, sort_order, is_active FROM chat_room_groups WHERE community_id = ? ORDER BY sort_order, name, id')
      .all(communityId) as ChatRoomGroupRow[];
  }

  /** Rooms whose activity the user asked to be told about. */
  watchedRoomIds(communityId: string, userId: string): Set<string> {
    const rows = this.db
      .prepare('SELECT s.room_id FROM chat_room_subscriptions s JOIN chat_rooms r ON r.id = s.room_id WHERE r.community_id = ? AND s.user_id = ?')
      .all(communityId, userId) as { room_id: string }[];
    return new Set(rows.map((row) => row.room_id));
  }

  /** Flips the user's notification switch of the room; gives the new state. */
  toggleWatching(roomId: string, userId: string): boolean {
    return this.db.transaction(() => {
      const removed = this.db.prepare('DELETE FROM chat_room_subscriptions WHERE room_id = ? AND user_id = ?').run(roomId, userId);
      if (removed.changes > 0) return false;
      this.db.prepare('INSERT INTO chat_room_subscriptions (room_id, user_id) VALUES (?, ?)').run(roomId, userId);
      return true;
    })();
  }

  /** Members of the community with their role, by name, for a room's member list. */
  membersOf(communityId: string): ChatRoomMemberRow[] {
    return this.db
      .prepare(
        `SELECT m.user_id, m.role, m.billing_plan_id, u.first_name, u.last_name, u.profile_image_url, u.profile_color
         FROM memberships m JOIN users u ON u.id = m.user_id WHERE m.community_id = ?
         ORDER BY u.first_name COLLATE NOCASE, u.last_name COLLATE NOCASE, u.id`,
      )
      .all(communityId) as ChatRoomMemberRow[];
  }
}
