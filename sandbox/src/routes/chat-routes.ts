import type { AuthedRouteContext, Router } from '../http/router.js';
import { badRequest, forbidden, notFound } from '../http/api-error.js';
import {
  isGuid,
  isWebAddress,
  optionalText,
  optionalTextList,
  optionalWebAddress,
  optionalWholeNumber,
  requiredText,
} from '../http/field-checks.js';
import { queryInteger } from '../http/query-numbers.js';
import type { ChatRoomRow } from '../communities/community-store.js';
import { MemberRole } from '../communities/member-role.js';
import type { ChatMessageRow, MessageAttachments } from '../chat/chat-message-store.js';
import { toChatMessage } from '../chat/chat-message-record.js';
import type { SandboxServices } from '../sandbox-services.js';

export const maxMessageLength = 4000;
const maxImagesPerMessage = 4;
const maxFileBytes = 50 * 1024 * 1024;
const messagePageSize = 50;

export function addChatRoutes(router: Router, services: SandboxServices): void {
  const { communities, users, chatMessages, chatActivity, db } = services;

  /** The room, if the caller may see it: unknown community or room 404, not a member or too low a role 403. */
  function visibleRoom(ctx: AuthedRouteContext): { room: ChatRoomRow; role: number } {
    const { communityId, roomId } = ctx.params as { communityId: string; roomId: string };
    if (!isGuid(communityId) || !communities.findById(communityId)) throw notFound('Community not found');
    const role = communities.roleOf(ctx.user.userId, communityId);
    if (role === null) throw forbidden('You are not a member of this community');
    const room = isGuid(roomId) ? communities.findRoom(roomId) : undefined;
    if (!room || room.community_id !== communityId) throw notFound('Chat room not found');
    if (role < room.min_role) throw forbidden('You do not have access to this chat room');
    return { room, role };
  }

  function present(row: ChatMessageRow, communityId: string): Record<string, unknown> {
    const replied = row.reply_to_message_id ? chatMessages.findById(row.reply_to_message_id) : undefined;
    const replyAuthor = replied ? users.findById(replied.author_id) : undefined;
    return toChatMessage(row, {
      communityId,
      author: users.findById(row.author_id),
      authorRole: communities.roleOf(row.author_id, communityId) ?? MemberRole.Member,
      replyTo: replied ? { authorName: `${replyAuthor?.first_name ?? ''} ${replyAuthor?.last_name ?? ''}`.trim(), content: replied.content } : null,
    });
  }

  router.addAuthed('GET', '/community/:communityId/chatrooms/sidebar', (ctx) => {
    const communityId = ctx.params.communityId!;
    if (!isGuid(communityId) || !communities.findById(communityId)) throw notFound('Community not found');
    const role = communities.roleOf(ctx.user.userId, communityId);
    if (role === null) throw forbidden('You are not a member of this community');
    const rooms = db
      .prepare(
        `SELECT r.*, EXISTS (SELECT 1 FROM chat_room_subscriptions s WHERE s.room_id = r.id AND s.user_id = ?) AS watching
         FROM chat_rooms r WHERE r.community_id = ? AND r.min_role <= ? ORDER BY r.sort_order`,
      )
      .all(ctx.user.userId, communityId, role) as (ChatRoomRow & { watching: number })[];
    return {
      success: true,
      groups: [],
      ungroupedRooms: rooms.map((room) => ({
        id: room.id,
        name: room.name,
        emoji: room.emoji ?? undefined,
        isLocked: false,
        isAdminOnly: room.is_admin_only === 1,
        notificationsEnabled: room.watching === 1,
      })),
    };
  });

  router.addAuthed('PUT', '/community/:communityId/chatrooms/:roomId/notifications', (ctx) => {
    const { room } = visibleRoom(ctx);
    const enabled = db.transaction(() => {
      const removed = db.prepare('DELETE FROM chat_room_subscriptions WHERE room_id = ? AND user_id = ?').run(room.id, ctx.user.userId);
      if (removed.changes > 0) return false;
      db.prepare('INSERT INTO chat_room_subscriptions (room_id, user_id) VALUES (?, ?)').run(room.id, ctx.user.userId);
      return true;
    })();
    return { success: true, notificationsEnabled: enabled };
  });

  router.addAuthed('GET', '/community/:communityId/chatrooms/:roomId/messages', (ctx) => {
    const { room } = visibleRoom(ctx);
    const before = ctx.query.get('before') || null;
    const beforeTime = before === null ? NaN : Date.parse(before);
    if (before !== null && Number.isNaN(beforeTime)) throw badRequest('before must be a date and time');
    const pageSize = queryInteger(ctx.query, 'pageSize', messagePageSize, 1, 100);
    // Times are compared as stored text, so the cursor is brought to the stored form first.
    const cursor = before === null ? null : new Date(beforeTime).toISOString();
    const { rows, hasMore } = chatMessages.pageBefore(room.id, cursor, pageSize);
    return {
      success: true,
      messages: rows.map((row) => present(row, room.community_id)),
      hasMore,
      oldestTimestamp: rows[0]?.created_at ?? null,
    };
  });

  router.addAuthed('POST', '/community/:communityId/chatrooms/:roomId/messages', (ctx) => {
    const { room, role } = visibleRoom(ctx);
    if (room.is_admin_only === 1 && role < MemberRole.Admin) throw forbidden('Only admins and owners can post in this channel');
    const content = requiredText(ctx.body, 'content', { max: maxMessageLength });
    const replyToMessageId = optionalText(ctx.body, 'replyToMessageId', { max: 36 }) ?? null;
    if (replyToMessageId !== null && chatMessages.findById(replyToMessageId)?.room_id !== room.id) {
      throw badRequest('replyToMessageId does not name a message of this room');
    }
    const attachments = attachmentsOf(ctx.body);
    const mentionIds = optionalTextList(ctx.body, 'mentionedUserIds', 50, 36) ?? [];
    if (!mentionIds.every(isGuid)) throw badRequest('mentionedUserIds must be a list of user ids');

    // Only members who can read the room are recorded as mentioned: no one else learns of the message.
    const mentions = [...new Set(mentionIds)]
      .filter((id) => id !== ctx.user.userId && (communities.roleOf(id, room.community_id) ?? -1) >= room.min_role)
      .map((id) => users.findById(id)!)
      .map((user) => ({ name: `${user.first_name} ${user.last_name}`, userId: user.id }));
    // The message and the notifications it causes are stored together or not at all.
    const record = db.transaction(() => {
      const row = chatMessages.insert({ roomId: room.id, authorId: ctx.user.userId, content, replyToMessageId, attachments, mentions });
      const posted = present(row, room.community_id);
      chatActivity.announce(room, users.findById(ctx.user.userId)!, {
        record: posted,
        id: row.id,
        content: row.content,
        createdAt: row.created_at,
        hasImages: (attachments.imageUrls?.length ?? 0) > 0,
        hasFile: attachments.fileUrl !== undefined,
        mentionedUserIds: mentions.map((mention) => mention.userId),
      });
      return posted;
    })();
    ctx.status = 201;
    return { success: true, data: record };
  });
}

function attachmentsOf(body: Record<string, unknown>): MessageAttachments {
  const imageUrls = optionalTextList(body, 'imageUrls', maxImagesPerMessage, 2000);
  if (imageUrls && !imageUrls.every(isWebAddress)) throw badRequest('imageUrls must be http or https addresses');
  const fileUrl = optionalWebAddress(body, 'fileUrl');
  const attachments: MessageAttachments = {};
  if (imageUrls && imageUrls.length > 0) attachments.imageUrls = imageUrls;
  if (fileUrl !== undefined) {
    attachments.fileUrl = fileUrl;
    attachments.fileName = optionalText(body, 'fileName', { max: 255 });
    attachments.fileSize = optionalWholeNumber(body, 'fileSize', maxFileBytes);
    attachments.fileContentType = optionalText(body, 'fileContentType', { max: 100 });
  }
  return attachments;
}
