import { toMemberSubscription } from '../members/member-subscription.js';
import { administeredCommunity, recordOfCommunity } from '../communities/community-admin-check.js';
import type { CommunityRow } from '../communities/community-store.js';
import { SubscriptionStatus } from '../billing/subscription-status.js';
import { conflict, notFound } from '../http/api-error.js';
import { compactRecord } from '../http/compact-record.js';
import { isGuid } from '../http/field-checks.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import { StreamedFile } from '../http/streamed-file.js';
import { MemberDirectory } from '../members/member-directory.js';
import { readMemberListQuery } from '../members/member-list-query.js';
import { MemberManagement } from '../members/member-management.js';
import { memberPayments } from '../members/member-revenue.js';
import { memberDisplayName, toMemberListItem } from '../members/member-row.js';
import { membersCsv } from '../members/members-csv.js';
import type { SandboxServices } from '../sandbox-services.js';

const memberNotFound = 'Member not found';

/** What the owner and admins of a community do with its members. */
export function addMemberRoutes(router: Router, services: SandboxServices): void {
  const { db, communities, subscriptions, subscriptionDesk, hub } = services;
  const directory = new MemberDirectory(db);
  const management = new MemberManagement({ db, subscriptions, hubRegistry: hub.registry });
  const administered = (ctx: AuthedRouteContext) => administeredCommunity(communities, ctx.user.userId, ctx.params.communityId!);
  const memberOf = (ctx: AuthedRouteContext, community: CommunityRow) => {
    const id = ctx.params.memberId!;
    return recordOfCommunity(isGuid(id) ? directory.find(id) : undefined, community, memberNotFound);
  };

  router.addAuthed('GET', '/community/:communityId/members', (ctx) => {
    const community = administered(ctx);
    const query = readMemberListQuery(community.id, ctx.query);
    const { rows, totalCount } = directory.page(query);
    return { success: true, members: rows.map(toMemberListItem), totalCount, page: query.page, pageSize: query.pageSize, stats: directory.stats(community.id) };
  });

  // Before the :memberId routes, whose pattern it would otherwise match.
  router.addAuthed('GET', '/community/:communityId/members/export', (ctx) => {
    const community = administered(ctx);
    return new StreamedFile('text/csv; charset=utf-8', 'members.csv', membersCsv(directory, community.id));
  });

  router.addAuthed('GET', '/community/:communityId/members/:memberId', (ctx) => {
    const community = administered(ctx);
    return { success: true, member: toMemberListItem(memberOf(ctx, community)) };
  });

  router.addAuthed('PUT', '/community/:communityId/members/:memberId', (ctx) => {
    const community = administered(ctx);
    const member = memberOf(ctx, community);
    management.updateRole(member, ctx.body.role);
    if (member.role !== ctx.body.role) services.webhookEvents.raise(community.id, 102, { userId: member.user_id, previousRole: member.role, role: ctx.body.role as number });
    return { success: true, message: 'Member updated' };
  });

  router.addAuthed('DELETE', '/community/:communityId/members/:memberId', (ctx) => {
    const community = administered(ctx);
    const member = memberOf(ctx, community);
    management.remove(ctx.user.userId, member);
    services.webhookEvents.raise(community.id, 101, { userId: member.user_id, removedBy: ctx.user.userId });
    return { success: true, message: 'Member removed' };
  });

  router.addAuthed('POST', '/community/:communityId/members/:memberId/block', (ctx) => {
    const community = administered(ctx);
    management.block(ctx.user.userId, memberOf(ctx, community));
    return { success: true, message: 'Member blocked' };
  });

  router.addAuthed('POST', '/community/:communityId/members/:memberId/unblock', (ctx) => {
    const community = administered(ctx);
    management.unblock(memberOf(ctx, community));
    return { success: true, message: 'Member unblocked' };
  });

  router.addAuthed('GET', '/community/:communityId/members/:memberId/subscription', (ctx) => {
    const community = administered(ctx);
    const member = memberOf(ctx, community);
    subscriptionDesk.settleDue();
    const live = subscriptions.liveIn(member.user_id, community.id);
    return compactRecord({ success: true, subscription: live ? toMemberSubscription(live) : undefined });
  });

  // Like the member's own cancellation: access stays until the end of the paid period (or trial).
  router.addAuthed('POST', '/community/:communityId/members/:memberId/cancel-subscription', (ctx) => {
    const community = administered(ctx);
    const member = memberOf(ctx, community);
    subscriptionDesk.settleDue();
    const live = subscriptions.liveIn(member.user_id, community.id);
    if (!live) throw notFound('This member has no active subscription');
    if (live.status !== SubscriptionStatus.Active || live.cancel_at_period_end === 1) {
      throw conflict('Only an active subscription without a scheduled cancellation can be canceled');
    }
    subscriptions.setCancelAtPeriodEnd(live.id, true);
    return { success: true, message: 'Subscription will cancel at the end of the period', subscription: toMemberSubscription({ ...live, cancel_at_period_end: 1 }) };
  });

  router.addAuthed('GET', '/community/:communityId/members/:memberId/revenue', (ctx) => {
    const community = administered(ctx);
    const member = memberOf(ctx, community);
    const payments = memberPayments(db, community.id, member.user_id);
    const total = payments.reduce((sum, payment) => sum + (payment.amount as number), 0);
    return { success: true, memberName: memberDisplayName(member), totalRevenue: Math.round(total * 100) / 100, payments };
  });
}
