import { ResultEnvelope } from '../../core/records/result-envelope';

/** The other participant of a conversation, and a person offered by the user search. */
export interface DmUser {
  userId: string;
  firstName: string;
  lastName: string;
  profileImageUrl?: string | null;
  profileColor?: string | null;
}

/**
 * A one-to-one conversation. `id` names it in every call and hub group; `conversationId` is its
 * chat room, which live messages carry as `chatRoomId`.
 */
export interface DmConversation {
  id: string;
  conversationId: string;
  otherUser: DmUser;
  lastMessageAt: string | null;
  lastMessageSnippet: string | null;
  hasUnread: boolean;
  isBlocked: boolean;
}

export interface DmConversationsAnswer extends ResultEnvelope {
  conversations?: DmConversation[] | null;
}

export interface DmConversationAnswer extends ResultEnvelope {
  conversation?: DmConversation | null;
}

export interface DmUsersAnswer extends ResultEnvelope {
  users?: DmUser[] | null;
}

/** A message as sent: no mentions in a conversation. */
export interface DmMessageDraft {
  content: string;
  replyToMessageId?: string;
  imageUrls?: string[];
  fileUrl?: string;
  fileName?: string;
  fileSize?: number;
  fileContentType?: string;
}

export function dmFullName(user: Pick<DmUser, 'firstName' | 'lastName'> | null | undefined): string {
  return [user?.firstName, user?.lastName].filter((part) => part).join(' ');
}

/** First characters of first and last name, upper case; "?" when there are none. */
export function dmInitials(user: Pick<DmUser, 'firstName' | 'lastName'> | null | undefined): string {
  const letters = `${(user?.firstName ?? '').charAt(0)}${(user?.lastName ?? '').charAt(0)}`.toUpperCase();
  return letters === '' ? '?' : letters;
}

/** Records come from the server as they are: rows without ids are left out. */
export function readConversations(answer: DmConversationsAnswer): DmConversation[] {
  return (Array.isArray(answer.conversations) ? answer.conversations : []).filter(
    (conversation): conversation is DmConversation => typeof conversation?.id === 'string' && !!conversation.otherUser,
  );
}
