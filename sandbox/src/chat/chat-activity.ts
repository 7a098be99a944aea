import type { ChatRoomRow } from '../communities/community-store.js';
import type { Db } from '../db/database.js';
import type { GroupRegistry } from '../hub/group-registry.js';
import { hubGroups } from '../hub/hub-groups.js';
import type { NewNotification, NotificationStore } from '../notifications/notification-store.js';
import type { UserRow } from '../users/user-store.js';
import { chatRoomAccess } from './chat-room-access.js';
import type { ChatReaction } from './chat-reaction-store.js';

const defaultAvatarColor = '#5865f2';
const snippetLength = 100;
const zeroWidthSpace = '\u200b';

export interface PostedMessage {
  record: Record<string, unknown>;
  id: string;
  content: string;
  createdAt: string;
  hasImages: boolean;
  hasFile: boolean;
  hasVideo?: boolean;
  mentionedUserIds: string[];
}

/**
 * What follows a new chat message: the room sees it, the other members learn the room is
 * unread, mentioned members and members watching the room get a stored notification and the
 * matching hub event on every one of their connections. A mention wins over plain activity.
 */
export class ChatActivity {
  constructor(
    private readonly db: Db,
    private readonly registry: GroupRegistry,
    private readonly notifications: NotificationStore,
  ) {}

  announce(room: ChatRoomRow, author: UserRow, message: PostedMessage): void {
    this.registry.toGroup(hubGroups.room(room.id), 'ReceiveMessage', [message.record]);
    const readers = new Set(this.readersOf(room));
    readers.delete(author.id);
    for (const userId of readers) this.registry.toUser(userId, 'UnreadStateChanged', [room.id]);

    const authorName = `${author.first_name} ${author.last_name}`.trim();
    const snippet = snippetOf(message);
    const event = {
      roomId: room.id,
      roomName: room.name,
      communityId: room.community_id,
      authorName,
      authorProfileImageUrl: author.profile_image_url,
      authorProfileColor: author.profile_color ?? defaultAvatarColor,
      messageSnippet: snippet,
      timestamp: message.createdAt,
    };
    const stored = (userId: string, type: NewNotification['type'], title: string): NewNotification => ({
      userId,
      type,
      title,
      message: `${authorName}: ${snippet}`,
      avatarUrl: author.profile_image_url,
      avatarColor: author.profile_color ?? defaultAvatarColor,
      avatarInitials: initialsOf(author),
      roomId: room.id,
      communityId: room.community_id,
      messageId: message.id,
      createdAt: message.createdAt,
    });

    const mentioned = new Set(message.mentionedUserIds.filter((id) => readers.has(id)));
    for (const userId of mentioned) {
      this.notifications.add(stored(userId, 'mention', `@Mentioned in #${room.name}`));
      this.registry.toUser(userId, 'MentionNotification', [{ ...event, messageId: message.id }]);
    }
    for (const userId of this.watchersOf(room.id)) {
      if (!readers.has(userId) || mentioned.has(userId)) continue;
      this.notifications.addOrRefreshChatActivity(stored(userId, 'chat', `#${room.name}`));
      this.registry.toUser(userId, 'ChatRoomNotification', [event]);
    }
  }

  /**
   * A message changed in place (edited, deleted, its video further along): only those in the room
   * see it again. Nobody is told of unread activity and nobody is notified anew.
   */
  announceChange(room: ChatRoomRow, record: Record<string, unknown>): void {
    this.registry.toGroup(hubGroups.room(room.id), 'ReceiveMessage', [record]);
  }

  announceReactions(room: ChatRoomRow, messageId: string, reactions: ChatReaction[]): void {
    this.registry.toGroup(hubGroups.room(room.id), 'ReactionUpdated', [{ id: messageId, chatRoomId: room.id, reactions }]);
  }

  /** Members who may read the room, as the room access rule decides. */
  readersOf(room: ChatRoomRow): string[] {
    const rows = this.db
      .prepare('SELECT user_id, role, billing_plan_id FROM memberships WHERE community_id = ? AND blocked_at IS NULL')
      .all(room.community_id) as { user_id: string; role: number; billing_plan_id: string | null }[];
    return rows.filter((row) => chatRoomAccess(room, { role: row.role, billingPlanId: row.billing_plan_id }).canRead).map((row) => row.user_id);
  }

  private watchersOf(roomId: string): string[] {
    const rows = this.db.prepare('SELECT user_id FROM chat_room_subscriptions WHERE room_id = ?').all(roomId) as { user_id: string }[];
    return rows.map((row) => row.user_id);
  }
}

function snippetOf(message: PostedMessage): string {
  const text = message.content === zeroWidthSpace ? '' : message.content.trim();
  if (text === '') return message.hasImages ? 'sent an image' : message.hasFile ? 'sent a file' : message.hasVideo ? 'sent a video' : '';
  return text.length > snippetLength ? `${text.slice(0, snippetLength)}...` : text;
}

function initialsOf(user: UserRow): string {
  const letters = [user.first_name, user.last_name].map((name) => name.match(/\p{L}/u)?.[0] ?? '').join('');
  return letters === '' ? '?' : letters.toUpperCase();
}
