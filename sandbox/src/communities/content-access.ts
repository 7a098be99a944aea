import { MemberRole } from './member-role.js';

/** Paid content opens from the Paid role up; a visitor who is no member counts as role 0. */
export function isLockedFor(isFree: boolean, role: number | null): boolean {
  return !isFree && (role ?? MemberRole.Member) < MemberRole.Paid;
}

/** Where a viewer stands in the item's community: null values for a visitor who is no member. */
export interface MemberStanding {
  role: number | null;
  billingPlanId: string | null;
}

/**
 * Paid content restricted to some plans opens only to paying members of one of them; paid
 * content of no plan opens to every paying member, as all paid content did before plans were
 * named. Staff open everything.
 */
export function isLockedForPlans(isFree: boolean, standing: MemberStanding, planIds: readonly string[]): boolean {
  if (isLockedFor(isFree, standing.role)) return true;
  if (isFree || (standing.role ?? MemberRole.Member) >= MemberRole.Admin || planIds.length === 0) return false;
  return standing.billingPlanId === null || !planIds.includes(standing.billingPlanId);
}
