import { PagedResult, ResultEnvelope } from '../../core/records/result-envelope';

export interface InboxPerson {
  userId: string;
  firstName?: string | null;
  lastName?: string | null;
  profileImageUrl?: string | null;
  profileColor?: string | null;
}

/** One member's private conversation with the community's admins. */
export interface InboxThread {
  id: string;
  member: InboxPerson;
  isReadByAdmin: boolean;
  isReadByMember: boolean;
  lastMessageAt?: string | null;
  lastMessageSnippet?: string | null;
}

/** A message of a thread; `chatRoomId` is the thread's channel "inbox_" + community + "_" + member. */
export interface InboxMessage {
  id: string;
  chatRoomId: string;
  communityId?: string;
  content: string;
  createdAt: string;
  author?: (InboxPerson & { role?: number | null }) | null;
}

export interface InboxThreadsAnswer extends PagedResult {
  threads?: InboxThread[] | null;
  unreadCount?: number | null;
}
export interface InboxThreadAnswer extends ResultEnvelope {
  thread?: InboxThread | null;
}
export interface InboxMessagesAnswer extends ResultEnvelope {
  messages?: InboxMessage[] | null;
  hasMore?: boolean | null;
  oldestTimestamp?: string | null;
}
export interface InboxMessageAnswer extends ResultEnvelope {
  data?: InboxMessage | null;
}
export interface InboxBroadcastAnswer extends ResultEnvelope {
  sentCount?: number | null;
}
export interface InboxUnreadAnswer extends ResultEnvelope {
  unreadCount?: number | null;
}

export interface InboxBroadcast {
  content: string;
  sendToAll: boolean;
  memberIds: string[];
}

export const INBOX_PAGE_SIZE = 50;
export const DEFAULT_INBOX_LABEL = 'Contact Creator';

/** The thread id of a member in a community, as the hub and the answers name it. */
export function inboxThreadId(communityId: string, memberUserId: string): string {
  return `inbox_${communityId}_${memberUserId}`;
}
