import type { ChatRoomRow } from '../communities/community-store.js';
import { MemberRole } from '../communities/member-role.js';

/** What one person may do in one room. */
export interface ChatRoomAccess {
  /** not listed at all (inactive rooms or groups, paid rooms of no plan, for everyone below Admin) */
  hidden: boolean;
  /** listed with a lock: the room needs one of its plans */
  locked: boolean;
  canRead: boolean;
  canPost: boolean;
  /** why posting is refused, when it is */
  postRefusal: string | null;
}

/** Who looks at a room: their role in its community (null: no member) and the plan they are on. */
export interface RoomViewer {
  role: number | null;
  billingPlanId: string | null;
}

export const roomRefusals = {
  noAccess: 'You do not have access to this chat room',
  adminOnly: 'Only admins and owners can post in this channel',
  muted: 'You are muted in this channel',
} as const;

export type RoomAccessFields = Pick<ChatRoomRow, 'is_free' | 'plan_ids' | 'is_admin_only' | 'is_active' | 'group_active'>;

function roomPlans(room: RoomAccessFields): string[] {
  try {
    const plans: unknown = JSON.parse(room.plan_ids ?? '[]');
    return Array.isArray(plans) ? plans.filter((plan): plan is string => typeof plan === 'string') : [];
  } catch {
    return [];
  }
}

/**
 * The one place that decides room access. Admins and owners read every room, switched off or
 * not. Members read free rooms and the paid rooms of their plan (others are listed locked); a
 * paid room of no plan is for admins only and, like a room or group switched off, not listed.
 * Admin-only rooms are read by all who may read them and posted in by admins and owners only.
 */
export function chatRoomAccess(room: RoomAccessFields, viewer: RoomViewer | null, isMuted = false): ChatRoomAccess {
  const role = viewer?.role ?? null;
  const isStaff = role !== null && role >= MemberRole.Admin;
  const plans = room.is_free === 1 ? [] : roomPlans(room);
  const switchedOff = room.is_active !== 1 || room.group_active !== 1;
  const staffOnly = room.is_free !== 1 && plans.length === 0;
  const hidden = !isStaff && (switchedOff || staffOnly);
  const opensToViewer = room.is_free === 1 || (viewer?.billingPlanId != null && plans.includes(viewer.billingPlanId));
  const locked = !hidden && !isStaff && (role === null || !opensToViewer);
  const canRead = !hidden && !locked;
  let postRefusal: string | null = null;
  if (!canRead) postRefusal = roomRefusals.noAccess;
  else if (room.is_admin_only === 1 && !isStaff) postRefusal = roomRefusals.adminOnly;
  else if (isMuted) postRefusal = roomRefusals.muted;
  return { hidden, locked, canRead, canPost: postRefusal === null, postRefusal };
}
