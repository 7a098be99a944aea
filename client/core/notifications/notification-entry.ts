/** The person behind a live direct-message entry (`data.otherUser`). */
export interface NotificationPerson {
  userId: string;
  firstName?: string | null;
  lastName?: string | null;
  profileImageUrl?: string | null;
  profileColor?: string | null;
}

/**
 * What an entry is about: for stored notifications `roomId`, `communityId` and `messageId`;
 * live direct messages add `otherUser`; live inbox entries carry the inbox message itself.
 */
export interface NotificationEntryData {
  roomId?: string | null;
  communityId?: string | null;
  messageId?: string | null;
  otherUser?: NotificationPerson | null;
  /** Inbox messages: the thread's channel, "inbox_" + community id + "_" + member user id. */
  chatRoomId?: string | null;
  [field: string]: unknown;
}

/** One entry of the in-app list behind the bell. */
export interface NotificationEntry {
  id: string;
  /** The client acts on "dm", "chat", "mention" and "inbox". */
  type: string;
  title: string;
  message?: string;
  avatarUrl?: string | null;
  avatarColor?: string | null;
  avatarInitials?: string | null;
  /** ISO 8601. */
  timestamp?: string | null;
  isUnread: boolean;
  data?: NotificationEntryData;
}
