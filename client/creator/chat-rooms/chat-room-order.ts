import { AdminChatRoom, ChatRoomPlacement } from './chat-room-admin.api';

export const UNGROUPED_LIST = 'ungrouped';
export const groupListId = (groupId: string) => `group-${groupId}`;

/** The rooms as the page arranges them: the ungrouped list and each group's list, in order. */
export interface RoomLists {
  ungrouped: AdminChatRoom[];
  /** by group id, in the groups' order */
  groups: { id: string; rooms: AdminChatRoom[] }[];
}

const bySortOrder = (a: AdminChatRoom, b: AdminChatRoom) => a.sortOrder - b.sortOrder;

export function roomLists(rooms: readonly AdminChatRoom[], groupIds: readonly string[]): RoomLists {
  const known = new Set(groupIds);
  return {
    ungrouped: rooms.filter((room) => !room.groupId || !known.has(room.groupId)).sort(bySortOrder),
    groups: groupIds.map((id) => ({ id, rooms: rooms.filter((room) => room.groupId === id).sort(bySortOrder) })),
  };
}

function listOf(lists: RoomLists, listId: string): AdminChatRoom[] | undefined {
  if (listId === UNGROUPED_LIST) return lists.ungrouped;
  return lists.groups.find((group) => groupListId(group.id) === listId)?.rooms;
}

/** A room dropped from one list (at `from`) into another or the same (at `to`): the new lists. */
export function moveRoom(lists: RoomLists, fromList: string, from: number, toList: string, to: number): RoomLists {
  const next: RoomLists = { ungrouped: [...lists.ungrouped], groups: lists.groups.map((group) => ({ id: group.id, rooms: [...group.rooms] })) };
  const source = listOf(next, fromList);
  const target = listOf(next, toList);
  if (!source || !target || from < 0 || from >= source.length) return lists;
  const [room] = source.splice(from, 1);
  target.splice(Math.max(0, Math.min(to, target.length)), 0, room!);
  return next;
}

/** Every room once: the ungrouped list first (no `groupId`), then each group's, counted from 0 within its list. */
export function reorderPayload(lists: RoomLists): ChatRoomPlacement[] {
  return [
    ...lists.ungrouped.map((room, sortOrder) => ({ id: room.id, sortOrder })),
    ...lists.groups.flatMap((group) => group.rooms.map((room, sortOrder) => ({ id: room.id, groupId: group.id, sortOrder }))),
  ];
}
