import { tap } from 'rxjs';
import { ChatOperations } from '../chat/chat-operations';
import { ChatHubService } from '../hub/chat-hub.service';
import { DmConversation } from './direct-message-records';
import { DirectMessagesApi } from './direct-messages.api';

/**
 * The engine's calls for one conversation: live messages come by its room, typing by its id; no
 * mentions, and a video's state arrives only live.
 */
export function directMessageOperations(
  api: DirectMessagesApi,
  hub: ChatHubService,
  conversation: DmConversation,
  onRead: (conversation: DmConversation) => void,
  onSent: () => void,
): ChatOperations {
  const id = conversation.id;
  return {
    chatId: conversation.conversationId,
    communityId: 'dm',
    mentions: false,
    typingChatId: id,
    getMessages: (before) => api.getDmMessages(id, { before }),
    // The list's snippet and order follow a stored message.
    sendMessage: ({ mentionedUserIds: _mentions, ...draft }) => api.sendDmMessage(id, draft).pipe(tap((answer) => answer?.success === true && onSent())),
    editMessage: (messageId, content) => api.editDmMessage(id, messageId, { content }),
    deleteMessage: (messageId) => api.deleteDmMessage(id, messageId),
    toggleReaction: (messageId, emoji) => api.toggleDmReaction(id, messageId, { emoji }),
    uploadImage: (file) => api.uploadDmImage(id, file),
    uploadFile: (file) => api.uploadDmFile(id, file),
    getVideoUploadUrl: () => api.getDmVideoUploadUrl(id),
    markRead: () => {
      onRead(conversation);
      api.markDmAsRead(id).subscribe({ error: () => undefined });
    },
    sendTyping: () => void hub.sendDmTyping(id),
  };
}
