import { administeredCommunity, recordOfCommunity } from '../communities/community-admin-check.js';
import type { CommunityRow } from '../communities/community-store.js';
import { PlanContent } from '../communities/plan-content.js';
import { planContentKind, planContentKinds } from '../communities/plan-content-kind.js';
import { badRequest } from '../http/api-error.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';
import { planNotFound } from './billing-plan-routes.js';

/** Which items each billing plan opens, seen from the plan and from one item. */
export function addPlanContentRoutes(router: Router, services: SandboxServices): void {
  const { db, communities, plans, planAccess } = services;
  const planContent = new PlanContent(db, planAccess);
  const administered = (ctx: AuthedRouteContext) => administeredCommunity(communities, ctx.user.userId, ctx.params.communityId!);
  const planOf = (community: CommunityRow, ctx: AuthedRouteContext) => recordOfCommunity(plans.find(ctx.params.planId!), community, planNotFound);

  router.addAuthed('GET', '/community/:communityId/content-access/plans/:planId/content', (ctx) => {
    const community = administered(ctx);
    return { success: true, ...planContent.read(planOf(community, ctx)) };
  });

  router.addAuthed('PUT', '/community/:communityId/content-access/plans/:planId/content', (ctx) => {
    const community = administered(ctx);
    planContent.replace(community, planOf(community, ctx), ctx.body);
    return { success: true };
  });

  // One item's plans, for tools that edit an item rather than a plan: JSON planIds replaces them.
  router.addAuthed('PUT', '/community/:communityId/content-access/:contentType/:contentId', (ctx) => {
    const community = administered(ctx);
    const kind = planContentKind(ctx.params.contentType!);
    if (!kind) throw badRequest(`contentType must be one of ${planContentKinds.map((k) => k.contentType).join(', ')}`);
    const planIds = planContent.replaceItemPlans(community, kind, ctx.params.contentId!, ctx.body);
    return { success: true, contentType: kind.contentType, contentId: ctx.params.contentId!, planIds };
  });
}
