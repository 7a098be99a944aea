import { administeredCommunity, recordOfCommunity } from '../communities/community-admin-check.js';
import { badRequest } from '../http/api-error.js';
import { isGuid } from '../http/field-checks.js';
import { queryInteger } from '../http/query-numbers.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import { toDisputeRecord } from '../payouts/dispute-store.js';
import { payoutAccountStatus } from '../payouts/payout-account-store.js';
import type { SandboxServices } from '../sandbox-services.js';

export const defaultSubscriptionPageSize = 10;
export const defaultDisputePageSize = 50;
const maxPageSize = 100;
const disputeNotFound = 'Dispute not found';

/** `page` (from 1) and `pageSize` (1 to 100): absent or empty gives the defaults, anything else out of range is refused, as on the member list. */
function pageOf(query: URLSearchParams, defaultSize: number): { page: number; pageSize: number; offset: number } {
  const page = queryInteger(query, 'page', 1, 1, 100_000);
  const pageSize = queryInteger(query, 'pageSize', defaultSize, 1, maxPageSize);
  return { page, pageSize, offset: (page - 1) * pageSize };
}

function openOnlyOf(query: URLSearchParams): boolean {
  const raw = query.get('openOnly');
  if (raw === null || raw === '' || raw === 'false') return false;
  if (raw === 'true') return true;
  throw badRequest('openOnly must be true or false');
}

/**
 * The creator's side of the payment service: the community's payout account and its onboarding,
 * takings and subscriptions, and the disputes filed against its charges. Every one, reads
 * included, is for the community's owner and admins only.
 */
export function addPayoutRoutes(router: Router, services: SandboxServices): void {
  const { communities, payoutAccounts, payoutOnboarding, paymentFigures, disputes } = services;
  const administered = (ctx: AuthedRouteContext) => administeredCommunity(communities, ctx.user.userId, ctx.params.communityId!);

  router.addAuthed('GET', '/stripe/connect/status/:communityId', (ctx) => {
    const community = administered(ctx);
    return { success: true, status: { ...payoutAccountStatus(payoutAccounts.find(community.id)) } };
  });

  // The page that asks (its Origin header) decides where the creator comes back to; the body is not read.
  router.addAuthed('POST', '/stripe/connect/onboarding/:communityId', (ctx) => {
    const community = administered(ctx);
    return { success: true, onboardingUrl: payoutOnboarding.start(community.id, ctx.req.headers.origin) };
  });

  router.addAuthed('GET', '/stripe/payments/:communityId/stats', (ctx) => {
    const community = administered(ctx);
    return { success: true, stats: { ...paymentFigures.stats(community.id) } };
  });

  router.addAuthed('GET', '/stripe/payments/:communityId/subscriptions', (ctx) => {
    const community = administered(ctx);
    const { pageSize, offset } = pageOf(ctx.query, defaultSubscriptionPageSize);
    const { subscriptions, totalCount } = paymentFigures.subscriptions(community.id, pageSize, offset);
    return { success: true, subscriptions: subscriptions.map((row) => ({ ...row })), totalCount };
  });

  router.addAuthed('GET', '/community/:communityId/disputes', (ctx) => {
    const community = administered(ctx);
    const openOnly = openOnlyOf(ctx.query);
    const { pageSize, offset } = pageOf(ctx.query, defaultDisputePageSize);
    const counts = disputes.counts(community.id);
    return {
      success: true,
      disputes: disputes.page(community.id, openOnly, pageSize, offset).map(toDisputeRecord),
      openCount: counts.open,
      totalCount: counts.total,
    };
  });

  router.addAuthed('GET', '/community/:communityId/disputes/:disputeId', (ctx) => {
    const community = administered(ctx);
    const id = ctx.params.disputeId!;
    const dispute = recordOfCommunity(isGuid(id) ? disputes.listing(id) : undefined, community, disputeNotFound);
    return { success: true, dispute: toDisputeRecord(dispute) };
  });
}
