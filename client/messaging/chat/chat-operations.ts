import { Observable } from 'rxjs';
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
} from './chat-message';

/**
 * The calls of one open chat, a community room or a direct conversation: the message engine
 * works the same on either. A new set is made for every opening, so answers that arrive for a
 * set that is no longer the engine's are recognised as stale.
 */
export interface ChatOperations {
  /** The room or conversation: live messages and typing records are matched against it. */
  readonly chatId: string;
  /** The community, or "dm" for a direct conversation. */
  readonly communityId: string;
  /** Mentions go with sends (rooms only). */
  readonly mentions: boolean;
  /** The id typing records name this chat by, when it is not `chatId` (a conversation's own id). */
  readonly typingChatId?: string;
  getMessages(before?: string): Observable<ChatMessagesAnswer>;
  sendMessage(draft: ChatMessageDraft): Observable<ChatMessageAnswer>;
  editMessage(messageId: string, content: string): Observable<ChatMessageAnswer>;
  deleteMessage(messageId: string): Observable<ResultEnvelope>;
  toggleReaction(messageId: string, emoji: string): Observable<ChatReactionAnswer>;
  uploadImage(file: File): Observable<UploadEvent<ChatImageUploadAnswer>>;
  uploadFile(file: File): Observable<UploadEvent<ChatFileUploadAnswer>>;
  /** A one-time address at the video service and the message made for the video. */
  getVideoUploadUrl(): Observable<ChatVideoUploadUrlAnswer>;
  /** Absent where a video's state arrives only live: no status poll follows the upload. */
  checkVideoStatus?(messageId: string): Observable<ChatVideoStatusAnswer>;
  /** The chat was read up to this message's time (only asked while the user can see it). */
  markRead(lastMessageTimestamp: string): void;
  /** Tells the others the user is typing; the engine limits how often. */
  sendTyping(): void;
}
