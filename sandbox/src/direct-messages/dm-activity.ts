import type { ChatReaction } from '../chat/chat-reaction-store.js';
import type { GroupRegistry } from '../hub/group-registry.js';
import { hubGroups } from '../hub/hub-groups.js';
import type { NotificationStore } from '../notifications/notification-store.js';
import type { UserRow } from '../users/user-store.js';
import { otherParticipant, type DmConversationRow } from './dm-conversation-store.js';
import type { DmMessageRow } from './dm-message-store.js';
import { dmCommunityId } from './dm-message-presenter.js';
import { dmNotificationText } from './dm-notification-text.js';

const defaultAvatarColor = '#5865f2';

/**
 * What follows a direct message. A new one is first stored as the recipient's notification (the
 * client rebuilds its bell from the server after every live message, so an unstored entry would
 * vanish), then reaches the conversation's group and, as DmNotification, every connection of the
 * recipient. Changes in place reach the group only: nobody is notified anew.
 */
export class DmActivity {
  constructor(
    private readonly registry: GroupRegistry,
    private readonly notifications: NotificationStore,
  ) {}

  announce(conversation: DmConversationRow, author: UserRow, row: DmMessageRow, record: Record<string, unknown>): void {
    const recipientId = otherParticipant(conversation, author.id);
    this.notifications.add({
      userId: recipientId,
      type: 'dm',
      title: `${author.first_name} ${author.last_name}`.trim() || 'Unknown',
      message: dmNotificationText(row),
      avatarUrl: author.profile_image_url,
      avatarColor: author.profile_color ?? defaultAvatarColor,
      avatarInitials: initialsOf(author),
      roomId: conversation.id,
      communityId: dmCommunityId,
      messageId: row.id,
      createdAt: row.created_at,
    });
    this.registry.toGroup(hubGroups.dmConversation(conversation.id), 'ReceiveMessage', [record]);
    this.registry.toUser(recipientId, 'DmNotification', [record]);
  }

  announceChange(conversation: DmConversationRow, record: Record<string, unknown>): void {
    this.registry.toGroup(hubGroups.dmConversation(conversation.id), 'ReceiveMessage', [record]);
  }

  announceReactions(conversation: DmConversationRow, messageId: string, reactions: ChatReaction[]): void {
    this.registry.toGroup(hubGroups.dmConversation(conversation.id), 'ReactionUpdated', [
      { id: messageId, chatRoomId: conversation.conversation_id, reactions },
    ]);
  }
}

function initialsOf(user: UserRow): string {
  const letters = [user.first_name, user.last_name].map((name) => name.match(/\p{L}/u)?.[0] ?? '').join('');
  return letters === '' ? '?' : letters.toUpperCase();
}
