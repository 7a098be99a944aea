import { ChatHubService } from '../hub/chat-hub.service';
import { ChatOperations } from '../chat/chat-operations';
import { ChatApi } from './chat.api';

/** The engine's calls for one community room; a read mark also tells the room list. */
export function channelOperations(
  api: ChatApi,
  hub: ChatHubService,
  communityId: string,
  roomId: string,
  mentions: boolean,
  onRead: (roomId: string, lastMessageTimestamp: string) => void,
): ChatOperations {
  return {
    chatId: roomId,
    communityId,
    mentions,
    getMessages: (before) => api.getChatMessages(communityId, roomId, { before }),
    sendMessage: (draft) => api.sendChatMessage(communityId, roomId, draft),
    editMessage: (messageId, content) => api.editChatMessage(communityId, roomId, messageId, { content }),
    deleteMessage: (messageId) => api.deleteChatMessage(communityId, roomId, messageId),
    toggleReaction: (messageId, emoji) => api.toggleReaction(communityId, roomId, messageId, { emoji }),
    uploadImage: (file) => api.uploadChatImage(communityId, roomId, file),
    uploadFile: (file) => api.uploadChatFile(communityId, roomId, file),
    getVideoUploadUrl: () => api.getChatVideoUploadUrl(communityId, roomId),
    checkVideoStatus: (messageId) => api.checkChatVideoStatus(communityId, roomId, messageId),
    markRead: (lastMessageTimestamp) => {
      onRead(roomId, lastMessageTimestamp);
      api.markChatRoomAsRead(communityId, roomId, { lastMessageTimestamp }).subscribe({ error: () => undefined });
    },
    sendTyping: () => void hub.sendTyping(roomId),
  };
}

