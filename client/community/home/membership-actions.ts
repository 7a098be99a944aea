import { BillingPlan } from '../../core/records/billing-plan';
import { CommunityHome } from './community-home-records';

type MembershipFacts = Pick<CommunityHome, 'userBillingPlanId' | 'userHasSubscription' | 'userHasUsedTrial' | 'userRole' | 'isMember' | 'plans'>;

const ADMIN_ROLE = 2;

/** Days of free trial this user may still start on the plan, or 0. */
export function availableTrialDays(plan: BillingPlan, home: MembershipFacts): number {
  return plan.trialDays > 0 && home.userHasUsedTrial !== true ? plan.trialDays : 0;
}

/** The plan the user is on: the one they pay for, or a free plan while they pay for none. */
export function isUsersPlan(plan: BillingPlan, home: MembershipFacts): boolean {
  return (!!home.userBillingPlanId && home.userBillingPlanId === plan.id) || (plan.isFree && home.userHasSubscription !== true);
}

export type MembershipTabAction = { kind: 'current' } | { kind: 'none' } | { kind: 'subscribe'; label: string; trialDays: number };

/** The action of a plan card on the membership tab; the first rule that matches wins. */
export function membershipTabAction(plan: BillingPlan, home: MembershipFacts): MembershipTabAction {
  if (home.userBillingPlanId && home.userBillingPlanId === plan.id) return { kind: 'current' };
  if (plan.isFree && home.userHasSubscription !== true) return { kind: 'current' };
  if ((home.userRole ?? 0) >= ADMIN_ROLE) return { kind: 'none' };
  if (plan.isFree) return { kind: 'none' };
  const trialDays = availableTrialDays(plan, home);
  const label = trialDays > 0 ? `Start ${trialDays}-day free trial` : home.userHasSubscription === true ? 'Upgrade' : 'Subscribe Now';
  return { kind: 'subscribe', label, trialDays };
}

export type MembershipBoxAction =
  | { kind: 'none' }
  | { kind: 'subscribe'; label: string }
  | { kind: 'change'; label: 'Upgrade' | 'Downgrade' | 'Switch Plan' }
  | { kind: 'manage' }
  | { kind: 'attention' };

/** The action under a paid plan in the sidebar box, for members only; the first rule that matches wins. */
export function membershipBoxAction(plan: BillingPlan, home: MembershipFacts): MembershipBoxAction {
  if (plan.isFree || home.isMember !== true) return { kind: 'none' };
  const role = home.userRole ?? 0;
  const current = home.userBillingPlanId || null;
  if (home.userHasSubscription !== true && role === 0) {
    const trialDays = availableTrialDays(plan, home);
    return { kind: 'subscribe', label: trialDays > 0 ? `Start ${trialDays}-day free trial` : 'Subscribe' };
  }
  if (current && current !== plan.id && (role === 0 || role === 1)) {
    const currentPlan = home.plans.find((entry) => entry.id === current);
    if (currentPlan && plan.priceMonthly > currentPlan.priceMonthly) return { kind: 'change', label: 'Upgrade' };
    if (currentPlan && plan.priceMonthly < currentPlan.priceMonthly) return { kind: 'change', label: 'Downgrade' };
    return { kind: 'change', label: 'Switch Plan' };
  }
  if (current === plan.id) return { kind: 'manage' };
  if (home.userHasSubscription === true && !current && role === 0) return { kind: 'attention' };
  return { kind: 'none' };
}
