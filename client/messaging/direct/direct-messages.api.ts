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
  ChatMessagesAnswer,
  ChatReactionAnswer,
  ChatVideoUploadUrlAnswer,
} from '../chat/chat-message';
import { DmConversationAnswer, DmConversationsAnswer, DmMessageDraft, DmUsersAnswer } from './direct-message-records';

export const DM_PAGE_SIZE = 50;

/** One-to-one conversations between users: the list, starting one, people search and the messages. */
@Injectable({ providedIn: 'root' })
export class DirectMessagesApi extends PlatformApi {
  private conversation(conversationId: string): string {
    return `/dm/conversations/${pathSegment(conversationId)}`;
  }

  private message(conversationId: string, messageId: string): string {
    return `${this.conversation(conversationId)}/messages/${pathSegment(messageId)}`;
  }

  getDmConversations(): Observable<DmConversationsAnswer> {
    return this.get('/dm/conversations');
  }

  /** The conversation with that user, new or existing. */
  startDmConversation(body: { targetUserId: string }): Observable<DmConversationAnswer> {
    return this.post('/dm/conversations', body);
  }

  getDmMessages(conversationId: string, options: { before?: string; pageSize?: number } = {}): Observable<ChatMessagesAnswer> {
    return this.get(`${this.conversation(conversationId)}/messages`, {
      params: queryParams({ before: options.before, pageSize: options.pageSize ?? DM_PAGE_SIZE }),
    });
  }

  sendDmMessage(conversationId: string, body: DmMessageDraft): Observable<ChatMessageAnswer> {
    return this.post(`${this.conversation(conversationId)}/messages`, body);
  }

  editDmMessage(conversationId: string, messageId: string, body: { content: string }): Observable<ChatMessageAnswer> {
    return this.put(this.message(conversationId, messageId), body);
  }

  deleteDmMessage(conversationId: string, messageId: string): Observable<ResultEnvelope> {
    return this.remove(this.message(conversationId, messageId));
  }

  toggleDmReaction(conversationId: string, messageId: string, body: { emoji: string }): Observable<ChatReactionAnswer> {
    return this.post(`${this.message(conversationId, messageId)}/reactions`, body);
  }

  uploadDmImage(conversationId: string, file: Blob): Observable<UploadEvent<ChatImageUploadAnswer>> {
    return this.uploadWithProgress(`${this.conversation(conversationId)}/messages/upload-image`, file);
  }

  uploadDmFile(conversationId: string, file: Blob): Observable<UploadEvent<ChatFileUploadAnswer>> {
    return this.uploadWithProgress(`${this.conversation(conversationId)}/messages/upload-file`, file);
  }

  getDmVideoUploadUrl(conversationId: string): Observable<ChatVideoUploadUrlAnswer> {
    return this.post(`${this.conversation(conversationId)}/messages/upload-video`);
  }

  /** `search` goes only when there is a text. */
  searchDmUsers(search?: string): Observable<DmUsersAnswer> {
    return this.get('/dm/users', { params: queryParams({ search: search || undefined }) });
  }

  markDmAsRead(conversationId: string): Observable<ResultEnvelope> {
    return this.post(`${this.conversation(conversationId)}/read`);
  }
}
