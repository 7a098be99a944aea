import type { ChatRoomRow } from '../communities/community-store.js';
import { MemberRole } from '../communities/member-role.js';

/** What one person may do in one room. */
export interface ChatRoomAccess {
  /** not listed at all (staff rooms below Admin, inactive rooms) */
  hidden: boolean;
  /** listed with a lock: the room needs a higher membership */
  locked: boolean;
  canRead: boolean;
  canPost: boolean;
  /** why posting is refused, when it is */
  postRefusal: string | null;
}

export const roomRefusals = {
  noAccess: 'You do not have access to this chat room',
  adminOnly: 'Only admins and owners can post in this channel',
  muted: 'You are muted in this channel',
} as const;

/**
 * The one place that decides room access. `role` is the person's role in the room's community
 * (null: no member); `isMuted` whether a mute of this room is in force for them. Rooms open to
 * everyone, rooms for paying members (listed, locked below Paid), staff rooms (hidden below Admin);
 * admin-only rooms are read by all who may read them, and posted in by admins and owners only.
 */
export function chatRoomAccess(room: Pick<ChatRoomRow, 'min_role' | 'is_admin_only' | 'is_active'>, role: number | null, isMuted = false): ChatRoomAccess {
  const isStaff = role !== null && role >= MemberRole.Admin;
  const hidden = room.is_active !== 1 || (room.min_role >= MemberRole.Admin && !isStaff);
  const locked = !hidden && (role === null || role < room.min_role);
  const canRead = !hidden && !locked;
  let postRefusal: string | null = null;
  if (!canRead) postRefusal = roomRefusals.noAccess;
  else if (room.is_admin_only === 1 && !isStaff) postRefusal = roomRefusals.adminOnly;
  else if (isMuted) postRefusal = roomRefusals.muted;
  return { hidden, locked, canRead, canPost: postRefusal === null, postRefusal };
}
