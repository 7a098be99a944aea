import type { InboxMessageRow, InboxThreadRow } from './inbox-store.js';

const defaultColor = '#6366f1';

export function toInboxThread(row: InboxThreadRow) {
  return {
    id: row.id,
    communityId: row.community_id,
    member: {
      userId: row.member_id,
      firstName: row.first_name,
      lastName: row.last_name,
      profileImageUrl: row.profile_image_url,
      profileColor: row.profile_color ?? defaultColor,
    },
    isReadByAdmin: row.is_read_by_admin === 1,
    isReadByMember: row.is_read_by_member === 1,
    lastMessageAt: row.last_message_at,
    lastMessageSnippet: row.last_message_snippet,
    createdAt: row.created_at,
  };
}

/** A message as both pages and the hub carry it; `chatRoomId` is the thread id, broadcasts also name their community. */
export function toInboxMessage(row: InboxMessageRow) {
  return {
    id: row.id,
    chatRoomId: row.thread_id,
    ...(row.is_broadcast === 1 ? { communityId: row.community_id, isBroadcast: true } : {}),
    content: row.content,
    createdAt: row.created_at,
    author: row.author_id
      ? {
          userId: row.author_id,
          firstName: row.first_name ?? '',
          lastName: row.last_name ?? '',
          profileImageUrl: row.profile_image_url,
          profileColor: row.profile_color ?? defaultColor,
          role: row.author_role ?? 0,
        }
      : null,
  };
}
