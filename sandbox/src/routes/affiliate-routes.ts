import { communityById } from '../communities/community-lookup.js';
import type { CommunityRow } from '../communities/community-store.js';
import { badRequest, forbidden } from '../http/api-error.js';
import type { JsonObject } from '../http/json-body.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';

// An answer, not an error: the dashboard shows its not-available state for it.
const programOff = { success: false, message: 'The referral program is not enabled for this community' };

/** A member's own referral link, statistics, commissions and payout requests in one community. */
export function addAffiliateRoutes(router: Router, { communities, affiliates, settings }: SandboxServices): void {
  /** Runs `act` for a member of a community whose program is on; others are refused first. */
  function asAffiliate(ctx: AuthedRouteContext, act: (community: CommunityRow, code: string) => JsonObject): JsonObject {
    const community = communityById(communities, ctx.params.communityId!);
    if (communities.roleOf(ctx.user.userId, community.id) === null) throw forbidden('You are not a member of this community');
    if (community.affiliate_enabled !== 1) return programOff;
    return act(community, affiliates.codeFor(community.id, ctx.user.userId));
  }

  router.addAuthed('GET', '/affiliate/:communityId/my-link', (ctx) =>
    asAffiliate(ctx, (community, code) => ({
      success: true,
      referralCode: code,
      referralLink: `${settings.publicUrl}/c/${encodeURIComponent(community.slug)}?ref=${encodeURIComponent(code)}`,
    })),
  );

  router.addAuthed('GET', '/affiliate/:communityId/my-stats', (ctx) =>
    asAffiliate(ctx, (community, code) => ({ success: true, stats: affiliates.stats(community.id, ctx.user.userId, code) })),
  );

  router.addAuthed('GET', '/affiliate/:communityId/my-commissions', (ctx) =>
    asAffiliate(ctx, (community) => ({
      success: true,
      commissions: affiliates.commissions(community.id, ctx.user.userId).map((row) => ({
        id: row.id,
        earnedAt: row.earned_at,
        referredMemberName: `${row.referred_first_name} ${row.referred_last_name}`.trim(),
        paymentAmount: row.payment_amount,
        commissionPercent: row.commission_percent,
        commissionAmount: row.commission_amount,
        status: row.status,
      })),
    })),
  );

  router.addAuthed('POST', '/affiliate/:communityId/request-payout', (ctx) =>
    asAffiliate(ctx, (community, code) => {
      const amount = ctx.body.amount;
      if (typeof amount !== 'number' || !Number.isFinite(amount)) throw badRequest('amount must be a number of dollars');
      affiliates.requestPayout(community.id, ctx.user.userId, code, amount);
      return { success: true, message: 'Payout request submitted' };
    }),
  );
}
