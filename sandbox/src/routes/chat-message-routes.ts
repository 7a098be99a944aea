import type { AuthedRouteContext, Router } from '../http/router.js';
import { badRequest, forbidden, notFound } from '../http/api-error.js';
import { isGuid, optionalText, optionalTextList, requiredText } from '../http/field-checks.js';
import { attachmentsOf, hasAttachments, messageText } from '../chat/chat-message-input.js';
import { parseInstant } from '../http/instant-text.js';
import { queryInteger } from '../http/query-numbers.js';
import { isAdminRole } from '../communities/member-role.js';
import type { ChatMessageRow, MessageAttachments } from '../chat/chat-message-store.js';
import type { RoomVisit } from '../chat/chat-room-gate.js';
import { isEmoji } from '../chat/chat-reaction-store.js';
import type { SandboxServices } from '../sandbox-services.js';
import { postChatMessage } from '../chat/chat-message-posting.js';

const messagePageSize = 50;
const maxPageSize = 100;
const messageNotFound = 'Message not found';

/** The messages of a room: pages, sending, edits, deletions and reactions. */
export function addChatMessageRoutes(router: Router, services: SandboxServices): void {
  const { users, chatMessages, chatActivity, chatPresenter, chatReactions, chatRoomGate, chatUploads, db } = services;

  const enter = (ctx: AuthedRouteContext) => chatRoomGate.enter(ctx.params.communityId!, ctx.params.roomId!, ctx.user.userId);
  const enterToPost = (ctx: AuthedRouteContext) => chatRoomGate.enterToPost(ctx.params.communityId!, ctx.params.roomId!, ctx.user.userId);
  /** The named message of the visited room; deleted, unknown and not yet shown messages are 404. */
  const liveMessage = (ctx: AuthedRouteContext, visit: RoomVisit): ChatMessageRow => {
    const id = ctx.params.messageId!;
    const row = isGuid(id) ? chatMessages.findLive(visit.room.id, id) : undefined;
    if (!row) throw notFound(messageNotFound);
    return row;
  };

  router.addAuthed('GET', '/community/:communityId/chatrooms/:roomId/messages', (ctx) => {
    const { room } = enter(ctx);
    const before = ctx.query.get('before') || null;
    const beforeTime = before === null ? null : parseInstant(before);
    if (before !== null && beforeTime === null) throw badRequest('before must be an ISO 8601 date and time');
    const pageSize = queryInteger(ctx.query, 'pageSize', messagePageSize, 1, maxPageSize);
    // Times are compared as stored text, so the cursor is brought to the stored form first.
    const cursor = beforeTime === null ? null : new Date(beforeTime).toISOString();
    const { rows, hasMore } = chatMessages.pageBefore(room.id, cursor, pageSize);
    return {
      success: true,
      messages: chatPresenter.presentAll(rows, room.community_id),
      hasMore,
      oldestTimestamp: rows[0]?.created_at ?? null,
    };
  });

  router.addAuthed('POST', '/community/:communityId/chatrooms/:roomId/messages', (ctx) => {
    const { room } = enterToPost(ctx);
    const attachments = attachmentsOf(ctx.body, ctx.user.userId, chatUploads);
    const content = messageText(ctx.body, hasAttachments(attachments));
    const replyToMessageId = optionalText(ctx.body, 'replyToMessageId', { max: 36 }) ?? null;
    if (replyToMessageId !== null && (!isGuid(replyToMessageId) || !chatMessages.findLive(room.id, replyToMessageId))) {
      throw badRequest('replyToMessageId does not name a message of this room');
    }
    const mentionIds = optionalTextList(ctx.body, 'mentionedUserIds', 50, 36) ?? [];
    if (!mentionIds.every(isGuid)) throw badRequest('mentionedUserIds must be a list of user ids');

    // Only members who can read the room are recorded as mentioned: no one else learns of the message.
    const readers = new Set(chatActivity.readersOf(room));
    const mentions = [...new Set(mentionIds)]
      .filter((id) => id !== ctx.user.userId && readers.has(id))
      .map((id) => users.findById(id)!)
      .map((user) => ({ name: `${user.first_name} ${user.last_name}`, userId: user.id }));
    const record = postChatMessage(services, room, ctx.user.userId, { content, replyToMessageId, attachments, mentions });
    ctx.status = 201;
    return { success: true, data: record };
  });

  // Only the author edits, and only where they may still post.
  router.addAuthed('PUT', '/community/:communityId/chatrooms/:roomId/messages/:messageId', (ctx) => {
    const visit = enter(ctx);
    const row = liveMessage(ctx, visit);
    if (row.author_id !== ctx.user.userId) throw forbidden('You can only edit your own messages');
    if (visit.access.postRefusal !== null) throw forbidden(visit.access.postRefusal);
    const attachments = JSON.parse(row.attachments) as MessageAttachments;
    const content = messageText(ctx.body, hasAttachments(attachments) || row.video_status !== 0);
    const record = chatPresenter.present(chatMessages.edit(row.id, content), visit.room.community_id);
    chatActivity.announceChange(visit.room, record);
    return { success: true, data: record };
  });

  // The author, or an admin or owner of the community, removes a message.
  router.addAuthed('DELETE', '/community/:communityId/chatrooms/:roomId/messages/:messageId', (ctx) => {
    const visit = enter(ctx);
    const row = liveMessage(ctx, visit);
    if (row.author_id !== ctx.user.userId && !isAdminRole(visit.role)) throw forbidden('You can only delete your own messages');
    const record = chatPresenter.present(chatMessages.markDeleted(row.id), visit.room.community_id);
    chatActivity.announceChange(visit.room, record);
    return { success: true };
  });

  router.addAuthed('POST', '/community/:communityId/chatrooms/:roomId/messages/:messageId/reactions', (ctx) => {
    const visit = enter(ctx);
    const row = liveMessage(ctx, visit);
    const emoji = requiredText(ctx.body, 'emoji', { max: 32 });
    if (!isEmoji(emoji)) throw badRequest('emoji must be one emoji');
    chatReactions.toggle(row.id, ctx.user.userId, emoji);
    const reactions = chatReactions.of([row.id]).get(row.id)!;
    chatActivity.announceReactions(visit.room, row.id, reactions);
    return { success: true, data: { id: row.id, reactions } };
  });

}
