import { badRequest, forbidden, notFound } from '../http/api-error.js';
import { isGuid, optionalText, requiredText } from '../http/field-checks.js';
import { parseInstant } from '../http/instant-text.js';
import { queryInteger } from '../http/query-numbers.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import { attachmentsOf, hasAttachments, messageText } from '../chat/chat-message-input.js';
import type { MessageAttachments } from '../chat/chat-message-store.js';
import { isEmoji } from '../chat/chat-reaction-store.js';
import { dmRefusals, type DmVisit } from '../direct-messages/dm-access.js';
import type { DmMessageRow } from '../direct-messages/dm-message-store.js';
import { dmNotificationText } from '../direct-messages/dm-notification-text.js';
import type { SandboxServices } from '../sandbox-services.js';

const messagePageSize = 50;
const maxPageSize = 100;
const messageNotFound = 'Message not found';

/** Messages of a conversation: pages, sending, edits, deletions and reactions, for its two participants only. */
export function addDmMessageRoutes(router: Router, services: SandboxServices): void {
  const { db, users, dmAccess, dmMessages, dmPresenter, dmActivity, dmReactions, chatUploads, notifications } = services;

  const enter = (ctx: AuthedRouteContext) => dmAccess.enter(ctx.params.conversationId!, ctx.user.userId);
  /** The named message of the conversation; deleted, unknown, other conversations' and unshown messages are 404. */
  const liveMessage = (ctx: AuthedRouteContext, visit: DmVisit): DmMessageRow => {
    const id = ctx.params.messageId!;
    const row = isGuid(id) ? dmMessages.findLive(visit.conversation.id, id) : undefined;
    if (!row) throw notFound(messageNotFound);
    return row;
  };
  const refuseUnderBlock = (visit: DmVisit) => {
    if (visit.blockedEitherWay) throw forbidden(dmRefusals.blocked);
  };

  router.addAuthed('GET', '/dm/conversations/:conversationId/messages', (ctx) => {
    const { conversation } = enter(ctx);
    const before = ctx.query.get('before') || null;
    const beforeTime = before === null ? null : parseInstant(before);
    if (before !== null && beforeTime === null) throw badRequest('before must be an ISO 8601 date and time');
    const pageSize = queryInteger(ctx.query, 'pageSize', messagePageSize, 1, maxPageSize);
    const cursor = beforeTime === null ? null : new Date(beforeTime).toISOString();
    const { rows, hasMore } = dmMessages.pageBefore(conversation.id, cursor, pageSize);
    return { success: true, messages: dmPresenter.presentAll(rows, conversation), hasMore, oldestTimestamp: rows[0]?.created_at ?? null };
  });

  router.addAuthed('POST', '/dm/conversations/:conversationId/messages', (ctx) => {
    const { conversation } = dmAccess.enterToWrite(ctx.params.conversationId!, ctx.user.userId);
    const attachments = attachmentsOf(ctx.body, ctx.user.userId, chatUploads);
    const content = messageText(ctx.body, hasAttachments(attachments));
    const replyToMessageId = optionalText(ctx.body, 'replyToMessageId', { max: 36 }) ?? null;
    if (replyToMessageId !== null && (!isGuid(replyToMessageId) || !dmMessages.findLive(conversation.id, replyToMessageId))) {
      throw badRequest('replyToMessageId does not name a message of this conversation');
    }
    // The message and the recipient's notification are stored together or not at all.
    const record = db.transaction(() => {
      const row = dmMessages.insert({ conversationId: conversation.id, authorId: ctx.user.userId, content, replyToMessageId, attachments });
      const sent = dmPresenter.present(row, conversation);
      dmActivity.announce(conversation, users.findById(ctx.user.userId)!, row, sent);
      return sent;
    })();
    ctx.status = 201;
    return { success: true, data: record };
  });

  router.addAuthed('PUT', '/dm/conversations/:conversationId/messages/:messageId', (ctx) => {
    const visit = enter(ctx);
    const row = liveMessage(ctx, visit);
    if (row.author_id !== ctx.user.userId) throw forbidden('You can only edit your own messages');
    refuseUnderBlock(visit);
    const attachments = JSON.parse(row.attachments) as MessageAttachments;
    const content = messageText(ctx.body, hasAttachments(attachments) || row.video_status !== 0);
    const record = db.transaction(() => {
      const edited = dmMessages.edit(row.id, content);
      notifications.rewordForMessage(row.id, dmNotificationText(edited));
      return dmPresenter.present(edited, visit.conversation);
    })();
    dmActivity.announceChange(visit.conversation, record);
    return { success: true, data: record };
  });

  // Taking back one's own words stays possible under a block.
  router.addAuthed('DELETE', '/dm/conversations/:conversationId/messages/:messageId', (ctx) => {
    const visit = enter(ctx);
    const row = liveMessage(ctx, visit);
    if (row.author_id !== ctx.user.userId) throw forbidden('You can only delete your own messages');
    dmActivity.announceChange(visit.conversation, dmPresenter.present(dmMessages.markDeleted(row.id), visit.conversation));
    return { success: true };
  });

  router.addAuthed('POST', '/dm/conversations/:conversationId/messages/:messageId/reactions', (ctx) => {
    const visit = enter(ctx);
    const row = liveMessage(ctx, visit);
    refuseUnderBlock(visit);
    const emoji = requiredText(ctx.body, 'emoji', { max: 32 });
    if (!isEmoji(emoji)) throw badRequest('emoji must be one emoji');
    dmReactions.toggle(row.id, ctx.user.userId, emoji);
    const reactions = dmReactions.of([row.id]).get(row.id)!;
    dmActivity.announceReactions(visit.conversation, row.id, reactions);
    return { success: true, data: { id: row.id, reactions } };
  });
}
