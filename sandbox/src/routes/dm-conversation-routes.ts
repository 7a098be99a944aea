import { badRequest, forbidden, notFound } from '../http/api-error.js';
import { compactRecord } from '../http/compact-record.js';
import { isGuid, requiredText } from '../http/field-checks.js';
import type { Router } from '../http/router.js';
import { dmRefusals } from '../direct-messages/dm-access.js';
import { dmConversationRecord } from '../direct-messages/dm-conversation-record.js';
import type { SandboxServices } from '../sandbox-services.js';

const maxSearchLength = 100;
const maxSearchResults = 20;

/** The caller's conversations, starting one, finding people to write to, and the read mark. */
export function addDmConversationRoutes(router: Router, services: SandboxServices): void {
  const { db, users, dmAccess, dmConversations, dmMessages } = services;

  const summaryOf = (userId: string, conversationId: string) => {
    const summary = dmConversations.summariesFor(userId).find((row) => row.id === conversationId)!;
    return dmConversationRecord(summary, users.findById(summary.other_user_id), services.blocks.hasBlocked(userId, summary.other_user_id));
  };

  router.addAuthed('GET', '/dm/conversations', (ctx) => {
    const userId = ctx.user.userId;
    const blocked = new Set(services.blocks.blockedBy(userId).map((row) => row.id));
    return {
      success: true,
      conversations: dmConversations
        .summariesFor(userId)
        .map((summary) => dmConversationRecord(summary, users.findById(summary.other_user_id), blocked.has(summary.other_user_id))),
    };
  });

  // The pair's conversation, made on first contact. Someone the other side has blocked cannot
  // open a new one; an existing conversation is handed back as it is.
  router.addAuthed('POST', '/dm/conversations', (ctx) => {
    const userId = ctx.user.userId;
    if (!dmAccess.mayUseDirectMessages(userId)) throw forbidden(dmRefusals.membershipRequired);
    const targetUserId = requiredText(ctx.body, 'targetUserId', { max: 100 });
    if (!isGuid(targetUserId)) throw badRequest('targetUserId must be a user id');
    if (targetUserId.toLowerCase() === userId.toLowerCase()) throw badRequest('You cannot start a conversation with yourself');
    const target = users.findActiveById(targetUserId.toLowerCase());
    if (!target) throw notFound('User not found');
    if (!dmAccess.mayUseDirectMessages(target.id)) throw forbidden(dmRefusals.targetCannotReceive);
    const conversation = db.transaction(() => {
      const existing = dmConversations.findByPair(userId, target.id);
      if (existing) return existing;
      if (services.blocks.hasBlocked(target.id, userId)) throw forbidden(dmRefusals.blocked);
      ctx.status = 201;
      return dmConversations.create(userId, target.id);
    })();
    return { success: true, conversation: summaryOf(userId, conversation.id) };
  });

  // People sharing a community with the caller who may use direct messages themselves; those who
  // blocked the caller are left out.
  router.addAuthed('GET', '/dm/users', (ctx) => {
    const search = (ctx.query.get('search') ?? '').trim();
    if (search.length > maxSearchLength) throw badRequest(`search must be at most ${maxSearchLength} characters`);
    const wanted = search.toLocaleLowerCase();
    const rows = db
      .prepare(
        `SELECT DISTINCT u.id, u.first_name, u.last_name, u.username, u.profile_image_url, u.profile_color
         FROM memberships mine
         JOIN memberships theirs ON theirs.community_id = mine.community_id
         JOIN users u ON u.id = theirs.user_id
         WHERE mine.user_id = @caller AND u.id <> @caller AND u.deleted_at IS NULL
           AND EXISTS (SELECT 1 FROM memberships paid WHERE paid.user_id = u.id AND paid.role >= 1)
           AND NOT EXISTS (SELECT 1 FROM user_blocks b WHERE b.blocker_id = u.id AND b.blocked_id = @caller)
         ORDER BY u.first_name COLLATE NOCASE, u.last_name COLLATE NOCASE, u.id`,
      )
      .all({ caller: ctx.user.userId }) as {
      id: string;
      first_name: string;
      last_name: string;
      username: string | null;
      profile_image_url: string | null;
      profile_color: string | null;
    }[];
    const matches = (row: (typeof rows)[number]) =>
      wanted === '' ||
      `${row.first_name} ${row.last_name}`.toLocaleLowerCase().includes(wanted) ||
      (row.username ?? '').toLocaleLowerCase().includes(wanted);
    return {
      success: true,
      users: rows
        .filter(matches)
        .slice(0, maxSearchResults)
        .map((row) =>
          compactRecord({
            userId: row.id,
            firstName: row.first_name,
            lastName: row.last_name,
            profileImageUrl: row.profile_image_url ?? undefined,
            profileColor: row.profile_color ?? undefined,
          }),
        ),
    };
  });

  // Everything in the conversation so far counts as read, also a message stamped a moment ahead of the clock.
  router.addAuthed('POST', '/dm/conversations/:conversationId/read', (ctx) => {
    const { conversation } = dmAccess.enter(ctx.params.conversationId!, ctx.user.userId);
    const now = new Date().toISOString();
    const newest = dmMessages.newestTime(conversation.id);
    dmConversations.markRead(conversation.id, ctx.user.userId, newest !== null && newest > now ? newest : now);
    return { success: true };
  });
}
