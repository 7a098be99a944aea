import { AffiliateProgramme } from '../affiliate/affiliate-programme.js';
import { administeredCommunity } from '../communities/community-admin-check.js';
import { badRequest } from '../http/api-error.js';
import { isGuid } from '../http/field-checks.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';

/** The creator's affiliate programme: settings, figures, affiliates and payout decisions. */
export function addAffiliateAdminRoutes(router: Router, { db, communities, affiliates }: SandboxServices): void {
  const programme = new AffiliateProgramme(db, affiliates);
  const administered = (ctx: AuthedRouteContext) => administeredCommunity(communities, ctx.user.userId, ctx.params.communityId!);
  const base = '/affiliate/:communityId';

  router.addAuthed('GET', `${base}/settings`, (ctx) => ({ success: true, settings: programme.settings(administered(ctx)) }));

  router.addAuthed('PUT', `${base}/settings`, (ctx) => {
    const community = administered(ctx);
    programme.saveSettings(community, ctx.body);
    return { success: true, message: 'Settings saved', settings: programme.settings(communities.findById(community.id)!) };
  });

  router.addAuthed('GET', `${base}/overview`, (ctx) => ({ success: true, overview: programme.overview(administered(ctx).id) }));
  router.addAuthed('GET', `${base}/affiliates`, (ctx) => ({ success: true, affiliates: programme.affiliates(administered(ctx).id) }));
  router.addAuthed('GET', `${base}/payouts`, (ctx) => ({ success: true, payouts: programme.payouts(administered(ctx).id) }));

  router.addAuthed('POST', `${base}/payouts/:payoutId/process`, (ctx) => {
    const community = administered(ctx);
    if (typeof ctx.body.approve !== 'boolean') throw badRequest('approve must be true or false');
    const id = ctx.params.payoutId!;
    programme.process(community.id, isGuid(id) ? id : '', ctx.body.approve, ctx.user.userId);
    return { success: true, message: ctx.body.approve ? 'Payout approved' : 'Payout rejected' };
  });
}
