/** Author fields of a live chat or inbox message. */
export interface HubMessageAuthor {
  userId: string;
  firstName?: string | null;
  lastName?: string | null;
  profileImageUrl?: string | null;
  profileColor?: string | null;
  role?: number | null;
}

/**
 * A chat message as `ReceiveMessage` delivers it. `communityId` is "dm" for a direct message,
 * whose `chatRoomId` is then the conversation id. Further message fields pass through.
 */
export interface HubChatMessage {
  id: string;
  communityId: string;
  chatRoomId: string;
  isDeleted?: boolean;
  content: string;
  createdAt: string;
  author?: HubMessageAuthor | null;
  [field: string]: unknown;
}

/** `ReactionUpdated`: the message id and its reaction entries. */
export interface HubReactionSummary {
  id: string;
  reactions: unknown[];
}

/** `UserTyping`: who types, in a room or a conversation. */
export interface HubTypingRecord {
  userId: string;
  firstName: string;
  chatRoomId?: string;
  conversationId?: string;
}

/** `ChatRoomNotification`: activity in a room the user follows. */
export interface HubRoomNotification {
  roomId: string;
  roomName: string;
  communityId: string;
  /** Missing on some events (a deleted author, an older server). */
  authorName?: string | null;
  authorProfileImageUrl?: string | null;
  authorProfileColor?: string | null;
  messageSnippet?: string | null;
  timestamp?: string | null;
}

/** `MentionNotification`: the room notification plus the message that mentions the user. */
export interface HubMentionNotification extends HubRoomNotification {
  messageId: string;
}

/**
 * A support-inbox message (`InboxMessageReceived`, `InboxBroadcastReceived`); `chatRoomId` is the
 * thread's channel "inbox_" + community id + "_" + member user id. Broadcasts carry `communityId`.
 */
export interface HubInboxMessage {
  id: string;
  chatRoomId: string;
  content: string;
  createdAt: string;
  author?: HubMessageAuthor | null;
  communityId?: string;
  [field: string]: unknown;
}

/** `InboxAdminUnreadChanged`, its two arguments as one record. */
export interface InboxAdminUnreadChange {
  communityId: string;
  unreadCount: number;
}

/** `InboxMemberUnreadChanged`, its two arguments as one record. */
export interface InboxMemberUnreadChange {
  communityId: string;
  threadId: string;
}
