import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { queryParams } from '../../core/api/query-params';
import { UploadEvent } from '../../core/api/upload-progress';
import { ResultEnvelope } from '../../core/records/result-envelope';
import {
  ChatFileUploadAnswer,
  ChatImageUploadAnswer,
  ChatMessageAnswer,
  ChatMessageDraft,
  ChatMessagesAnswer,
  ChatReactionAnswer,
  ChatVideoStatusAnswer,
  ChatVideoUploadUrlAnswer,
} from '../chat/chat-message';
import {
  ChatRoomMembersAnswer,
  ChatRoomMuteRequest,
  ChatRoomMutesAnswer,
  ChatRoomNotificationsAnswer,
  ChatRoomUnreadStateAnswer,
  ChatRoomsSidebarAnswer,
} from './channel-records';

export const CHAT_PAGE_SIZE = 50;

/** The chat rooms of a community: the room list, read state, members, mutes and the messages of a room. */
@Injectable({ providedIn: 'root' })
export class ChatApi extends PlatformApi {
  private rooms(communityId: string): string {
    return `/community/${pathSegment(communityId)}/chatrooms`;
  }

  private room(communityId: string, roomId: string): string {
    return `${this.rooms(communityId)}/${pathSegment(roomId)}`;
  }

  private message(communityId: string, roomId: string, messageId: string): string {
    return `${this.room(communityId, roomId)}/messages/${pathSegment(messageId)}`;
  }

  getChatRoomsSidebar(communityId: string): Observable<ChatRoomsSidebarAnswer> {
    return this.get(`${this.rooms(communityId)}/sidebar`);
  }

  getChatRoomUnreadState(communityId: string): Observable<ChatRoomUnreadStateAnswer> {
    return this.get(`${this.rooms(communityId)}/unread-state`);
  }

  /** Without a body the server reads the room up to now. */
  markChatRoomAsRead(communityId: string, roomId: string, body: { lastMessageTimestamp: string } | null = null): Observable<ResultEnvelope> {
    return this.put(`${this.room(communityId, roomId)}/read`, body ?? {});
  }

  getChatRoomMembers(communityId: string, roomId: string): Observable<ChatRoomMembersAnswer> {
    return this.get(`${this.room(communityId, roomId)}/members`);
  }

  toggleChatRoomNotifications(communityId: string, roomId: string): Observable<ChatRoomNotificationsAnswer> {
    return this.put(`${this.room(communityId, roomId)}/notifications`);
  }

  muteChatRoomUser(communityId: string, roomId: string, body: ChatRoomMuteRequest): Observable<ResultEnvelope> {
    return this.post(`${this.room(communityId, roomId)}/mutes`, body);
  }

  listChatRoomMutes(communityId: string, roomId: string): Observable<ChatRoomMutesAnswer> {
    return this.get(`${this.room(communityId, roomId)}/mutes`);
  }

  unmuteChatRoomUser(communityId: string, roomId: string, userId: string): Observable<ResultEnvelope> {
    return this.remove(`${this.room(communityId, roomId)}/mutes/${pathSegment(userId)}`);
  }

  /** `before` pages back from a page's `oldestTimestamp`. */
  getChatMessages(communityId: string, roomId: string, options: { before?: string; pageSize?: number } = {}): Observable<ChatMessagesAnswer> {
    return this.get(`${this.room(communityId, roomId)}/messages`, {
      params: queryParams({ before: options.before, pageSize: options.pageSize ?? CHAT_PAGE_SIZE }),
    });
  }

  sendChatMessage(communityId: string, roomId: string, body: ChatMessageDraft): Observable<ChatMessageAnswer> {
    return this.post(`${this.room(communityId, roomId)}/messages`, body);
  }

  editChatMessage(communityId: string, roomId: string, messageId: string, body: { content: string }): Observable<ChatMessageAnswer> {
    return this.put(this.message(communityId, roomId, messageId), body);
  }

  deleteChatMessage(communityId: string, roomId: string, messageId: string): Observable<ResultEnvelope> {
    return this.remove(this.message(communityId, roomId, messageId));
  }

  toggleReaction(communityId: string, roomId: string, messageId: string, body: { emoji: string }): Observable<ChatReactionAnswer> {
    return this.post(`${this.message(communityId, roomId, messageId)}/reactions`, body);
  }

  uploadChatImage(communityId: string, roomId: string, file: Blob): Observable<UploadEvent<ChatImageUploadAnswer>> {
    return this.uploadWithProgress(`${this.room(communityId, roomId)}/messages/upload-image`, file);
  }

  uploadChatFile(communityId: string, roomId: string, file: Blob): Observable<UploadEvent<ChatFileUploadAnswer>> {
    return this.uploadWithProgress(`${this.room(communityId, roomId)}/messages/upload-file`, file);
  }

  getChatVideoUploadUrl(communityId: string, roomId: string): Observable<ChatVideoUploadUrlAnswer> {
    return this.post(`${this.room(communityId, roomId)}/messages/upload-video`);
  }

  checkChatVideoStatus(communityId: string, roomId: string, messageId: string): Observable<ChatVideoStatusAnswer> {
    return this.get(`${this.message(communityId, roomId, messageId)}/video-status`);
  }
}
