import { NotificationEntry } from './notification-entry';

/** Where a click on an entry leads; the shell carries it out. */
export type NotificationDestination =
  | { kind: 'conversation'; conversationId: string; otherUserId: string | null }
  | { kind: 'room'; roomId: string; communityId: string | null; messageId: string | null }
  | { kind: 'address'; url: string }
  | { kind: 'none' };

export interface ShellPlace {
  adminMode: boolean;
  /** The current member community, or null on the home entry. */
  currentCommunityId: string | null;
}

/** The community named by an inbox channel "inbox_{community}_{member}": between the first two underscores. */
export function inboxCommunityId(chatRoomId: string | null | undefined): string | null {
  if (!chatRoomId) return null;
  const first = chatRoomId.indexOf('_');
  if (first < 0) return null;
  const second = chatRoomId.indexOf('_', first + 1);
  const id = second < 0 ? chatRoomId.slice(first + 1) : chatRoomId.slice(first + 1, second);
  return id === '' ? null : id;
}

/**
 * What a click marks read, decided before (and whatever) the destination: room activity,
 * mentions and inbox messages with data are read in the list, mentions on the server too. A
 * direct message is read when its conversation opens.
 */
export function clickReads(entry: NotificationEntry): { inList: boolean; onServer: boolean } {
  const inList = entry.data != null && (entry.type === 'chat' || entry.type === 'mention' || entry.type === 'inbox');
  return { inList, onServer: inList && entry.type === 'mention' };
}

export function notificationDestination(entry: NotificationEntry, place: ShellPlace): NotificationDestination {
  const data = entry.data;
  if (!data) return { kind: 'none' };
  switch (entry.type) {
    case 'dm':
      return data.roomId ? { kind: 'conversation', conversationId: data.roomId, otherUserId: data.otherUser?.userId ?? null } : { kind: 'none' };
    case 'chat':
    case 'mention':
      return data.roomId
        ? {
            kind: 'room',
            roomId: data.roomId,
            communityId: data.communityId ?? null,
            messageId: data.messageId ?? null,
          }
        : { kind: 'none' };
    case 'inbox': {
      if (place.adminMode) return { kind: 'address', url: '/app/admin/inbox' };
      const communityId = data.communityId || inboxCommunityId(data.chatRoomId) || place.currentCommunityId;
      return communityId ? { kind: 'address', url: `/app/community/${encodeURIComponent(communityId)}/inbox` } : { kind: 'none' };
    }
    default:
      return { kind: 'none' };
  }
}
