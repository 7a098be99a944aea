import type { ChatRoomRow } from '../communities/community-store.js';
import type { SandboxServices } from '../sandbox-services.js';
import type { MessageAttachments, MessageMention } from './chat-message-store.js';

export interface MessageToPost {
  content: string;
  attachments?: MessageAttachments;
  mentions?: MessageMention[];
  replyToMessageId?: string | null;
  /** set when an API key posts: the message shows with a bot badge */
  apiKeyId?: string;
}

/**
 * Stores a new chat message and everything it causes (the live message, unread marks,
 * notifications, the community's "Chat Message Posted" event) together or not at all, for
 * members, API keys and alerts alike. The room's access has been checked by the caller.
 */
export function postChatMessage(services: SandboxServices, room: ChatRoomRow, authorId: string, message: MessageToPost): Record<string, unknown> {
  const { db, users, chatMessages, chatPresenter, chatActivity, webhookEvents } = services;
  const attachments = message.attachments ?? {};
  const mentions = message.mentions ?? [];
  return db.transaction(() => {
    const row = chatMessages.insert({
      roomId: room.id,
      authorId,
      content: message.content,
      replyToMessageId: message.replyToMessageId ?? null,
      attachments,
      mentions,
      apiKeyId: message.apiKeyId ?? null,
    });
    const posted = chatPresenter.present(row, room.community_id);
    chatActivity.announce(room, users.findById(authorId)!, {
      record: posted,
      id: row.id,
      content: row.content,
      createdAt: row.created_at,
      hasImages: (attachments.imageUrls?.length ?? 0) > 0,
      hasFile: attachments.fileUrl !== undefined,
      mentionedUserIds: mentions.map((mention) => mention.userId),
    });
    webhookEvents.raise(room.community_id, 510, {
      messageId: row.id,
      roomId: room.id,
      roomName: room.name,
      authorId,
      content: row.content,
      isBot: Boolean(row.api_key_id),
      createdAt: row.created_at,
    });
    return posted;
  })();
}
