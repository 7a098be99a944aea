import { administeredCommunity } from '../communities/community-admin-check.js';
import { communityById } from '../communities/community-lookup.js';
import type { CommunityRow } from '../communities/community-store.js';
import { isAdminRole } from '../communities/member-role.js';
import { badRequest, conflict, forbidden, notFound } from '../http/api-error.js';
import { isGuid, requiredTrimmedText } from '../http/field-checks.js';
import { queryInteger } from '../http/query-numbers.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import { parseInboxThreadId } from '../hub/hub-groups.js';
import { toInboxMessage, toInboxThread } from '../inbox/inbox-records.js';
import type { InboxThreadRow } from '../inbox/inbox-store.js';
import type { SandboxServices } from '../sandbox-services.js';

export const maxInboxMessageLength = 4000;
export const inboxTurnedOff = 'The support inbox is turned off';
const threadNotFound = 'Conversation not found';
const maxBroadcastRecipients = 10_000;

/**
 * The support inbox: each member's private thread with the community's admins. The literal
 * segments (my-thread, unread-count, broadcast, thread-for-member) are registered before the
 * routes that take a thread id.
 */
export function addInboxRoutes(router: Router, services: SandboxServices): void {
  const { communities, inbox, inboxActivity } = services;
  const base = '/community/:communityId/inbox';
  const administered = (ctx: AuthedRouteContext) => administeredCommunity(communities, ctx.user.userId, ctx.params.communityId!);
  const joined = (ctx: AuthedRouteContext): CommunityRow => {
    const community = communityById(communities, ctx.params.communityId!);
    if (communities.roleOf(ctx.user.userId, community.id) === null) throw forbidden('Only members of this community can use its inbox');
    return community;
  };
  const isEnabled = (community: CommunityRow) => community.support_inbox_enabled === 1;
  const content = (ctx: AuthedRouteContext) => requiredTrimmedText(ctx.body, 'content', maxInboxMessageLength);
  const messagePage = (ctx: AuthedRouteContext, thread: InboxThreadRow | undefined) => {
    const before = ctx.query.get('before') || undefined;
    if (before !== undefined && Number.isNaN(Date.parse(before))) throw badRequest('before must be a date');
    const pageSize = queryInteger(ctx.query, 'pageSize', 50, 1, 100);
    if (!thread) return { success: true, messages: [], hasMore: false, oldestTimestamp: null };
    const { rows, hasMore } = inbox.messages(thread.id, before, pageSize);
    return { success: true, messages: rows.map(toInboxMessage), hasMore, oldestTimestamp: rows[0]?.created_at ?? null };
  };
  /** A member of the community below Admin: the only people a thread is kept for. */
  const memberBelowAdmin = (community: CommunityRow, userId: string): boolean => {
    const role = isGuid(userId) ? communities.roleOf(userId, community.id) : null;
    return role !== null && !isAdminRole(role);
  };
  const threadOf = (ctx: AuthedRouteContext, community: CommunityRow): InboxThreadRow => {
    const id = ctx.params.threadId!;
    const parsed = parseInboxThreadId(id);
    const thread = parsed && parsed.communityId === community.id ? inbox.find(id) : undefined;
    if (!thread) throw notFound(threadNotFound);
    return thread;
  };

  router.addAuthed('GET', base, (ctx) => {
    const community = administered(ctx);
    const search = (ctx.query.get('search') ?? '').trim();
    if (search.length > 200) throw badRequest('search must be at most 200 characters');
    const page = queryInteger(ctx.query, 'page', 1, 1, 100_000);
    const pageSize = queryInteger(ctx.query, 'pageSize', 100, 1, 100);
    const { rows, totalCount } = inbox.list(community.id, { search: search || undefined, unreadOnly: ctx.query.get('unreadOnly') === 'true', offset: (page - 1) * pageSize, limit: pageSize });
    return { success: true, threads: rows.map(toInboxThread), totalCount, unreadCount: inbox.unreadByAdmins(community.id) };
  });

  router.addAuthed('GET', `${base}/my-thread`, (ctx) => {
    const community = joined(ctx);
    const thread = inbox.find(`inbox_${community.id}_${ctx.user.userId}`);
    return thread ? { success: true, thread: toInboxThread(thread) } : { success: true };
  });

  router.addAuthed('GET', `${base}/my-thread/messages`, (ctx) => {
    const community = joined(ctx);
    return messagePage(ctx, inbox.find(`inbox_${community.id}_${ctx.user.userId}`));
  });

  router.addAuthed('POST', `${base}/my-thread/messages`, (ctx) => {
    const community = joined(ctx);
    const text = content(ctx);
    let thread = inbox.find(`inbox_${community.id}_${ctx.user.userId}`);
    // Turning the inbox off stops new conversations; one already going may still be answered.
    if (!thread && !isEnabled(community)) throw forbidden(inboxTurnedOff);
    thread ??= inbox.ensure(community.id, ctx.user.userId);
    const message = inbox.add(thread.id, ctx.user.userId, 'member', text);
    inboxActivity.messageAdded(thread, message, 'member');
    ctx.status = 201;
    return { success: true, data: toInboxMessage(message) };
  });

  router.addAuthed('PUT', `${base}/my-thread/read`, (ctx) => {
    const community = joined(ctx);
    const thread = inbox.find(`inbox_${community.id}_${ctx.user.userId}`);
    if (thread) inbox.markRead(thread.id, 'member');
    return { success: true };
  });

  router.addAuthed('GET', `${base}/unread-count`, (ctx) => {
    const community = administered(ctx);
    return { success: true, unreadCount: inbox.unreadByAdmins(community.id) };
  });

  router.addAuthed('POST', `${base}/broadcast`, (ctx) => {
    const community = administered(ctx);
    const text = content(ctx);
    const sendToAll = ctx.body.sendToAll === true;
    const givenIds = ctx.body.memberIds ?? [];
    if (!Array.isArray(givenIds) || givenIds.length > maxBroadcastRecipients || givenIds.some((id) => typeof id !== 'string')) {
      throw badRequest('memberIds must be a list of user ids');
    }
    let recipients: string[];
    if (sendToAll) {
      recipients = inbox.membersBelowAdmin(community.id);
    } else {
      recipients = [...new Set(givenIds as string[])];
      if (recipients.length === 0) throw badRequest('Choose at least one member');
      if (recipients.some((id) => !memberBelowAdmin(community, id))) throw badRequest('memberIds must name members of this community below Admin');
    }
    if (!isEnabled(community)) throw conflict(inboxTurnedOff);
    const at = new Date().toISOString();
    for (const memberId of recipients) {
      const thread = inbox.ensure(community.id, memberId, at);
      const message = inbox.add(thread.id, ctx.user.userId, 'admin', text, true, at);
      inboxActivity.broadcastDelivered(thread, message);
    }
    return { success: true, sentCount: recipients.length, message: `Message sent to ${recipients.length} member(s)` };
  });

  router.addAuthed('POST', `${base}/thread-for-member/:userId`, (ctx) => {
    const community = administered(ctx);
    const userId = ctx.params.userId!;
    if (!memberBelowAdmin(community, userId)) throw badRequest('A conversation is kept only with members of this community below Admin');
    return { success: true, thread: toInboxThread(inbox.ensure(community.id, userId)) };
  });

  router.addAuthed('GET', `${base}/:threadId/messages`, (ctx) => {
    const community = administered(ctx);
    return messagePage(ctx, threadOf(ctx, community));
  });

  router.addAuthed('POST', `${base}/:threadId/messages`, (ctx) => {
    const community = administered(ctx);
    const thread = threadOf(ctx, community);
    const message = inbox.add(thread.id, ctx.user.userId, 'admin', content(ctx));
    inboxActivity.messageAdded(thread, message, 'admin');
    ctx.status = 201;
    return { success: true, data: toInboxMessage(message) };
  });

  router.addAuthed('PUT', `${base}/:threadId/read`, (ctx) => {
    const community = administered(ctx);
    const thread = threadOf(ctx, community);
    if (inbox.markRead(thread.id, 'admin')) inboxActivity.adminUnreadChanged(community.id);
    return { success: true };
  });
}
