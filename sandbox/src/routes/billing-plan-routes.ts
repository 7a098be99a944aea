import { administeredCommunity, recordOfCommunity } from '../communities/community-admin-check.js';
import { toAdminBillingPlan, type BillingPlanRow } from '../communities/billing-plan.js';
import { changedPlanFields, newPlanFields } from '../communities/billing-plan-input.js';
import type { CommunityRow } from '../communities/community-store.js';
import { badRequest, conflict } from '../http/api-error.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';

export const planNotFound = 'Billing plan not found';
export const planHasSubscribers = 'This plan has active subscribers. Deactivate it instead so that no new members can subscribe.';
export const planHasHistory = 'This plan has past subscriptions on record. Deactivate it instead so that no new members can subscribe.';

/** The creator's operations on the community's billing plans; the list itself is read with the member routes. */
export function addBillingPlanRoutes(router: Router, services: SandboxServices): void {
  const { communities, plans, subscriptions } = services;
  const administered = (ctx: AuthedRouteContext) => administeredCommunity(communities, ctx.user.userId, ctx.params.communityId!);
  const planOf = (community: CommunityRow, ctx: AuthedRouteContext): BillingPlanRow =>
    recordOfCommunity(plans.find(ctx.params.planId!), community, planNotFound);
  const asAdminSees = (plan: BillingPlanRow) => toAdminBillingPlan(plan, subscriptions.subscriberCounts(plan.community_id).get(plan.id) ?? 0);

  router.addAuthed('POST', '/community/:communityId/billing-plans', (ctx) => {
    const community = administered(ctx);
    const plan = plans.create(community.id, newPlanFields(ctx.body, plans.listAll(community.id).length));
    ctx.status = 201;
    return { success: true, plan: asAdminSees(plan) };
  });

  // Before /billing-plans/:planId, which would otherwise take "reorder" for a plan id.
  router.addAuthed('PUT', '/community/:communityId/billing-plans/reorder', (ctx) => {
    const community = administered(ctx);
    const planIds = ctx.body.planIds;
    const own = new Set(plans.listAll(community.id).map((plan) => plan.id));
    const exact =
      Array.isArray(planIds) &&
      planIds.length === own.size &&
      new Set(planIds).size === planIds.length &&
      planIds.every((id: unknown) => typeof id === 'string' && own.has(id));
    if (!exact) throw badRequest("planIds must list every one of this community's plans exactly once");
    plans.reorder(planIds as string[]);
    return { success: true };
  });

  router.addAuthed('PUT', '/community/:communityId/billing-plans/:planId', (ctx) => {
    const community = administered(ctx);
    const stored = planOf(community, ctx);
    return { success: true, plan: asAdminSees(plans.update(stored.id, changedPlanFields(ctx.body, stored))) };
  });

  // A plan that people pay for, or once paid for, stays: their subscriptions and receipts name it.
  router.addAuthed('DELETE', '/community/:communityId/billing-plans/:planId', (ctx) => {
    const community = administered(ctx);
    const plan = planOf(community, ctx);
    if ((subscriptions.subscriberCounts(community.id).get(plan.id) ?? 0) > 0) throw conflict(planHasSubscribers);
    if (plans.subscriptionCount(plan.id) > 0) throw conflict(planHasHistory);
    plans.delete(plan.id);
    return { success: true };
  });
}
