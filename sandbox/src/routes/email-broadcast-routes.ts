import { administeredCommunity, recordOfCommunity } from '../communities/community-admin-check.js';
import type { CommunityRow } from '../communities/community-store.js';
import { isGuid } from '../http/field-checks.js';
import { queryInteger } from '../http/query-numbers.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import { toHistoryItem } from '../mail/broadcast-history.js';
import type { SandboxServices } from '../sandbox-services.js';

const broadcastNotFound = 'Email broadcast not found';

/** A creator's e-mails to paying members and the history of everything the community e-mailed. */
export function addEmailBroadcastRoutes(router: Router, services: SandboxServices): void {
  const { communities, directEmail, broadcastHistory } = services;
  const administered = (ctx: AuthedRouteContext): CommunityRow => administeredCommunity(communities, ctx.user.userId, ctx.params.communityId!);

  router.addAuthed('POST', '/community/:communityId/email-broadcast', (ctx) => {
    const community = administered(ctx);
    const id = directEmail.queue(community, ctx.user.userId, ctx.body);
    return { success: true, message: 'Email broadcast queued successfully!', broadcastId: id };
  });

  router.addAuthed('GET', '/community/:communityId/email-broadcast/history', (ctx) => {
    const community = administered(ctx);
    const page = queryInteger(ctx.query, 'page', 1, 1, 100_000);
    const pageSize = queryInteger(ctx.query, 'pageSize', 20, 1, 100);
    const { rows, totalCount } = broadcastHistory.page(community.id, (page - 1) * pageSize, pageSize);
    return { success: true, items: rows.map((row) => toHistoryItem(row, false)), totalCount };
  });

  router.addAuthed('GET', '/community/:communityId/email-broadcast/history/:broadcastId', (ctx) => {
    const community = administered(ctx);
    const id = ctx.params.broadcastId!;
    const row = recordOfCommunity(isGuid(id) ? broadcastHistory.find(id) : undefined, community, broadcastNotFound);
    return { success: true, item: toHistoryItem(row, true) };
  });
}
