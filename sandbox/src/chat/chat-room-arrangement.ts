import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';

export interface RoomFields {
  name: string;
  description: string | null;
  emoji: string | null;
  groupId: string | null;
  isActive: boolean;
  isAdminOnly: boolean;
  isFree: boolean;
}

export interface RoomPlacement {
  id: string;
  groupId: string | null;
  sortOrder: number;
}

/** Writes of a community's rooms and room groups as its admins arrange them. */
export class ChatRoomArrangement {
  constructor(private readonly db: Db) {}

  private nextOrder(communityId: string, groupId: string | null): number {
    const row = this.db
      .prepare(`SELECT COALESCE(MAX(sort_order) + 1, 0) AS n FROM chat_rooms WHERE community_id = ? AND group_id IS ?`)
      .get(communityId, groupId) as { n: number };
    return row.n;
  }

  /** A new room goes to the end of its group or of the ungrouped list. */
  createRoom(communityId: string, fields: RoomFields): string {
    const id = randomUUID();
    this.db
      .prepare(
        `INSERT INTO chat_rooms (id, community_id, name, min_role, sort_order, emoji, description, is_admin_only, group_id, is_active, is_free)
         VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?)`,
      )
      .run(id, communityId, fields.name, this.nextOrder(communityId, fields.groupId), fields.emoji, fields.description, fields.isAdminOnly ? 1 : 0, fields.groupId, fields.isActive ? 1 : 0, fields.isFree ? 1 : 0);
    return id;
  }

  /** A room moved to another group goes to that group's end. */
  updateRoom(communityId: string, roomId: string, fields: RoomFields, currentGroupId: string | null): void {
    const moved = currentGroupId !== fields.groupId;
    this.db
      .prepare(
        `UPDATE chat_rooms SET name = ?, emoji = ?, description = ?, is_admin_only = ?, group_id = ?, is_active = ?, is_free = ?
           ${moved ? ', sort_order = ?' : ''} WHERE id = ?`,
      )
      .run(
        ...[fields.name, fields.emoji, fields.description, fields.isAdminOnly ? 1 : 0, fields.groupId, fields.isActive ? 1 : 0, fields.isFree ? 1 : 0],
        ...(moved ? [this.nextOrder(communityId, fields.groupId)] : []),
        roomId,
      );
  }

  deleteRoom(roomId: string): void {
    this.db.prepare('DELETE FROM chat_rooms WHERE id = ?').run(roomId);
  }

  place(placements: readonly RoomPlacement[]): void {
    const move = this.db.prepare('UPDATE chat_rooms SET group_id = ?, sort_order = ? WHERE id = ?');
    this.db.transaction(() => {
      for (const placement of placements) move.run(placement.groupId, placement.sortOrder, placement.id);
    })();
  }

  createGroup(communityId: string, name: string): string {
    const id = randomUUID();
    const { n } = this.db.prepare('SELECT COALESCE(MAX(sort_order) + 1, 0) AS n FROM chat_room_groups WHERE community_id = ?').get(communityId) as { n: number };
    this.db
      .prepare('INSERT INTO chat_room_groups (id, community_id, name, sort_order, created_at, is_active) VALUES (?, ?, ?, ?, ?, 1)')
      .run(id, communityId, name, n, new Date().toISOString());
    return id;
  }

  updateGroup(groupId: string, name: string, isActive: boolean): void {
    this.db.prepare('UPDATE chat_room_groups SET name = ?, is_active = ? WHERE id = ?').run(name, isActive ? 1 : 0, groupId);
  }

  /** The group's rooms move to the end of the ungrouped list, in their order. */
  deleteGroup(communityId: string, groupId: string): void {
    this.db.transaction(() => {
      const rooms = this.db.prepare('SELECT id FROM chat_rooms WHERE group_id = ? ORDER BY sort_order, name, id').all(groupId) as { id: string }[];
      let order = this.nextOrder(communityId, null);
      const move = this.db.prepare('UPDATE chat_rooms SET group_id = NULL, sort_order = ? WHERE id = ?');
      for (const room of rooms) move.run(order++, room.id);
      this.db.prepare('DELETE FROM chat_room_groups WHERE id = ?').run(groupId);
    })();
  }

  orderGroups(groupIds: readonly string[]): void {
    const move = this.db.prepare('UPDATE chat_room_groups SET sort_order = ? WHERE id = ?');
    this.db.transaction(() => groupIds.forEach((id, index) => move.run(index, id)))();
  }
}
