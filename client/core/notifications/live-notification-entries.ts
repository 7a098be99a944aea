import { DEFAULT_PROFILE_COLOR } from '../display/avatar-color';
import { HubMentionNotification, HubRoomNotification } from '../../messaging/hub/hub-event-records';
import { NotificationEntry, NotificationPerson } from './notification-entry';

/** A direct message or support-inbox message: the fields a live entry reads. */
export interface LiveMessage {
  id: string;
  content: string;
  createdAt: string;
  author?: NotificationPerson | null;
  [field: string]: unknown;
}

const MESSAGE_LENGTH = 80;
const LATIN_LETTER = /\p{Script=Latin}/u;

/** Message text cut to 80 characters plus "..." when longer. */
export function shortMessage(text: string): string {
  const characters = Array.from(text);
  return characters.length > MESSAGE_LENGTH ? `${characters.slice(0, MESSAGE_LENGTH).join('')}...` : text;
}

/** The first Latin letter of each given word, upper-cased; "?" when there is none. */
export function latinInitials(words: readonly (string | null | undefined)[]): string {
  const letters = words.map((word) => (word ?? '').match(LATIN_LETTER)?.[0] ?? '').join('');
  return letters === '' ? '?' : letters.toUpperCase();
}

function personName(person: NotificationPerson | null | undefined): string {
  return [person?.firstName, person?.lastName].filter((part) => part).join(' ');
}

function fromRoom(activity: HubRoomNotification): Pick<NotificationEntry, 'message' | 'avatarUrl' | 'avatarColor' | 'avatarInitials' | 'isUnread'> {
  // Events come from the server as they are: a missing name or snippet must not lose the entry.
  const author = typeof activity.authorName === 'string' ? activity.authorName.trim() : '';
  const snippet = typeof activity.messageSnippet === 'string' ? activity.messageSnippet : '';
  const words = author.split(/\s+/).filter((word) => word !== '').slice(0, 2);
  return {
    message: author ? `${author}: ${snippet}` : snippet,
    avatarUrl: activity.authorProfileImageUrl,
    avatarColor: activity.authorProfileColor || DEFAULT_PROFILE_COLOR,
    avatarInitials: latinInitials(words),
    isUnread: true,
  };
}

function fromMessage(message: LiveMessage): Pick<NotificationEntry, 'message' | 'avatarUrl' | 'avatarColor' | 'avatarInitials' | 'timestamp' | 'isUnread'> {
  return {
    message: shortMessage(message.content),
    avatarUrl: message.author?.profileImageUrl,
    avatarColor: message.author?.profileColor,
    avatarInitials: latinInitials([message.author?.firstName, message.author?.lastName]),
    timestamp: message.createdAt,
    isUnread: true,
  };
}

/** Activity in a chat room: one entry per room ("chat_" + room id). */
export function chatActivityEntry(activity: HubRoomNotification): NotificationEntry {
  return {
    id: `chat_${activity.roomId}`,
    type: 'chat',
    title: `#${activity.roomName ?? ''}`,
    ...fromRoom(activity),
    timestamp: activity.timestamp,
    data: { roomId: activity.roomId, communityId: activity.communityId },
  };
}

/** A mention: every one its own entry, its id carrying the time it arrived. */
export function mentionEntry(mention: HubMentionNotification, now: Date = new Date()): NotificationEntry {
  return {
    id: `mention_${mention.roomId}_${now.getTime()}`,
    type: 'mention',
    title: `@Mentioned in #${mention.roomName ?? ''}`,
    ...fromRoom(mention),
    timestamp: mention.timestamp || now.toISOString(),
    data: { roomId: mention.roomId, communityId: mention.communityId, messageId: mention.messageId },
  };
}

/** A direct message in a conversation that is not open. */
export function directMessageEntry(message: LiveMessage, conversationId: string): NotificationEntry {
  return {
    id: `dm_${message.id}`,
    type: 'dm',
    title: personName(message.author) || 'Unknown',
    ...fromMessage(message),
    data: { roomId: conversationId, otherUser: message.author ?? null },
  };
}

/** A support-inbox message, or a broadcast, written by someone else. */
export function inboxEntry(message: LiveMessage, broadcast: boolean): NotificationEntry {
  const name = personName(message.author) || 'Unknown';
  return {
    id: `inbox_${message.id}`,
    type: 'inbox',
    title: broadcast ? `${name} (Broadcast)` : name,
    ...fromMessage(message),
    data: { ...message },
  };
}
