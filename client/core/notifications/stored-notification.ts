import { CursorPage } from '../records/result-envelope';
import { NotificationEntry } from './notification-entry';

/** A notification as the platform stores it (element of `notifications`). */
export interface StoredNotification {
  id: string;
  type: string;
  title: string;
  message?: string | null;
  avatarUrl?: string | null;
  avatarColor?: string | null;
  avatarInitials?: string | null;
  createdAt: string;
  isRead: boolean;
  roomId?: string | null;
  communityId?: string | null;
  messageId?: string | null;
}

/** The answer of `getNotifications`: one cursor page. */
export interface NotificationsAnswer extends CursorPage {
  notifications?: StoredNotification[] | null;
}

export function entryFromStored(stored: StoredNotification): NotificationEntry {
  return {
    id: stored.id,
    type: stored.type,
    title: stored.title,
    message: stored.message ?? undefined,
    avatarUrl: stored.avatarUrl,
    avatarColor: stored.avatarColor,
    avatarInitials: stored.avatarInitials,
    timestamp: stored.createdAt,
    isUnread: !stored.isRead,
    data: { roomId: stored.roomId, communityId: stored.communityId, messageId: stored.messageId },
  };
}
