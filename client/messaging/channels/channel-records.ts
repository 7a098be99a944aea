import { ResultEnvelope } from '../../core/records/result-envelope';

/** A chat room of a community, as its sidebar lists it. */
export interface ChatChannel {
  id: string;
  name: string;
  /** Shown instead of "#". */
  emoji?: string | null;
  /** The member's role is below the room's: it is listed but cannot be read. */
  isLocked?: boolean;
  /** Only administrators and owners post here. */
  isAdminOnly?: boolean;
  notificationsEnabled?: boolean;
}

export interface ChatChannelGroup {
  id: string;
  name: string;
  rooms: ChatChannel[];
}

export interface ChatRoomsSidebarAnswer extends ResultEnvelope {
  groups?: ChatChannelGroup[] | null;
  ungroupedRooms?: ChatChannel[] | null;
}

export interface ChatRoomUnreadState {
  roomId: string;
  hasUnread: boolean;
  lastReadAt?: string | null;
}

export interface ChatRoomUnreadStateAnswer extends ResultEnvelope {
  roomStates?: ChatRoomUnreadState[] | null;
}

export interface ChatRoomMember {
  userId: string;
  firstName: string;
  lastName: string;
  profileImageUrl?: string | null;
  profileColor?: string | null;
  isOnline?: boolean;
}

export interface ChatRoomMembersAnswer extends ResultEnvelope {
  members?: ChatRoomMember[] | null;
}

export interface ChatRoomNotificationsAnswer extends ResultEnvelope {
  notificationsEnabled?: boolean;
}

export interface ChatRoomMuteRequest {
  userId: string;
  /** Null mutes for good. */
  durationMinutes: number | null;
  reason: string | null;
}

export interface ChatRoomMute {
  userId: string;
  mutedUntil?: string | null;
  reason?: string | null;
}

export interface ChatRoomMutesAnswer extends ResultEnvelope {
  mutes?: ChatRoomMute[] | null;
}

export interface ChannelSidebar {
  groups: ChatChannelGroup[];
  ungroupedRooms: ChatChannel[];
}

/** Missing lists count as empty, and a group without rooms as an empty group. */
export function readChannelSidebar(answer: ChatRoomsSidebarAnswer): ChannelSidebar {
  const groups = Array.isArray(answer.groups) ? answer.groups.map((group) => ({ ...group, rooms: Array.isArray(group.rooms) ? group.rooms : [] })) : [];
  return { groups, ungroupedRooms: Array.isArray(answer.ungroupedRooms) ? answer.ungroupedRooms : [] };
}

export function allChannels(sidebar: ChannelSidebar): ChatChannel[] {
  return [...sidebar.ungroupedRooms, ...sidebar.groups.flatMap((group) => group.rooms)];
}

/** The first ungrouped room, else the first room of the first group. */
export function defaultChannel(sidebar: ChannelSidebar): ChatChannel | null {
  return sidebar.ungroupedRooms[0] ?? sidebar.groups[0]?.rooms[0] ?? null;
}
