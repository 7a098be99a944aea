import { badRequest, notFound } from '../http/api-error.js';
import { compactRecord } from '../http/compact-record.js';
import { isGuid } from '../http/field-checks.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';
import type { UserRow } from '../users/user-store.js';

/** Following and blocking other people: repeating either succeeds; oneself is refused. */
export function addFollowAndBlockRoutes(router: Router, { users, follows, blocks }: SandboxServices): void {
  function otherUser(ctx: AuthedRouteContext, selfRefusal: string): UserRow {
    const userId = ctx.params.userId!;
    const user = isGuid(userId) ? users.findActiveById(userId) : undefined;
    if (!user) throw notFound('User not found');
    if (user.id === ctx.user.userId) throw badRequest(selfRefusal);
    return user;
  }

  router.addAuthed('POST', '/follows/:userId', (ctx) => {
    follows.follow(ctx.user.userId, otherUser(ctx, 'You cannot follow yourself').id);
    return { success: true };
  });

  router.addAuthed('DELETE', '/follows/:userId', (ctx) => {
    follows.unfollow(ctx.user.userId, otherUser(ctx, 'You cannot unfollow yourself').id);
    return { success: true };
  });

  router.addAuthed('GET', '/follows/:userId/status', (ctx) => {
    const user = otherUser(ctx, 'You cannot follow yourself');
    return { success: true, isFollowing: follows.isFollowing(ctx.user.userId, user.id), isFollowedBy: follows.isFollowing(user.id, ctx.user.userId) };
  });

  router.addAuthed('GET', '/blocks', (ctx) => ({
    success: true,
    users: blocks.blockedBy(ctx.user.userId).map((row) =>
      compactRecord({
        userId: row.id,
        firstName: row.first_name,
        lastName: row.last_name,
        profileImageUrl: row.profile_image_url ?? undefined,
        profileColor: row.profile_color ?? undefined,
        blockedAt: row.blocked_at,
      }),
    ),
  }));

  router.addAuthed('POST', '/blocks/:userId', (ctx) => {
    blocks.block(ctx.user.userId, otherUser(ctx, 'You cannot block yourself').id);
    return { success: true, message: 'User blocked' };
  });

  router.addAuthed('DELETE', '/blocks/:userId', (ctx) => {
    blocks.unblock(ctx.user.userId, otherUser(ctx, 'You cannot unblock yourself').id);
    return { success: true, message: 'User unblocked' };
  });

  router.addAuthed('GET', '/blocks/:userId/status', (ctx) => {
    const user = otherUser(ctx, 'You cannot block yourself');
    return { success: true, isBlocked: blocks.hasBlocked(ctx.user.userId, user.id), isBlockedBy: blocks.hasBlocked(user.id, ctx.user.userId) };
  });
}
