import type { CommunityStore } from './community-store.js';
import { isLockedForPlans, type MemberStanding } from './content-access.js';
import type { PlanContentAccess } from './plan-content-access.js';

/**
 * The plan rule for every kind a billing plan can open (courses, file folders, events, posts): a
 * paid item with plan assignments opens only to paying members on one of those plans, one without
 * assignments to every paying member, and staff open everything.
 */
export class PlanGate {
  constructor(
    private readonly communities: CommunityStore,
    private readonly planAccess: PlanContentAccess,
  ) {}

  /** Where a viewer (empty or null id: no member) stands in a community. */
  standing(userId: string | null, communityId: string): MemberStanding {
    const membership = userId ? this.communities.membershipOf(userId, communityId) : undefined;
    return { role: membership?.role ?? null, billingPlanId: membership?.billing_plan_id ?? null };
  }

  isLocked(contentType: string, contentId: string, isFree: boolean, standing: MemberStanding): boolean {
    return isLockedForPlans(isFree, standing, isFree ? [] : this.planAccess.plansOf(contentType, contentId));
  }

  /** The ids of the listed items that stay locked to this viewer. */
  lockedIds(contentType: string, items: readonly { id: string; isFree: boolean }[], standing: MemberStanding): Set<string> {
    const plans = this.planAccess.plansOfMany(
      contentType,
      items.filter((item) => !item.isFree).map((item) => item.id),
    );
    return new Set(items.filter((item) => isLockedForPlans(item.isFree, standing, plans.get(item.id) ?? [])).map((item) => item.id));
  }
}
