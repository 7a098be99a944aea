import type { UserRow } from '../users/user-store.js';
import type { DmConversationSummaryRow } from './dm-conversation-store.js';
import { dmNotificationText } from './dm-notification-text.js';

const snippetLength = 100;

/** A conversation as its participant's list shows it. */
export function dmConversationRecord(summary: DmConversationSummaryRow, other: UserRow | undefined, isBlocked: boolean): Record<string, unknown> {
  const snippet =
    summary.last_message_content === null
      ? null
      : dmNotificationText(
          { content: summary.last_message_content, attachments: summary.last_message_attachments ?? '{}', video_status: summary.last_message_video_status ?? 0 },
          snippetLength,
        );
  return {
    id: summary.id,
    conversationId: summary.conversation_id,
    otherUser: {
      userId: summary.other_user_id,
      firstName: other?.first_name ?? '',
      lastName: other?.last_name ?? '',
      profileImageUrl: other?.profile_image_url ?? null,
      profileColor: other?.profile_color ?? null,
    },
    lastMessageAt: summary.last_message_at,
    lastMessageSnippet: snippet,
    hasUnread: summary.has_unread === 1,
    isBlocked,
  };
}
