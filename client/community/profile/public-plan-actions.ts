import { BillingPlan } from '../../core/records/billing-plan';

const PAID = 1;
const ADMIN = 2;

export interface PublicPlanFacts {
  isMember?: boolean;
  userRole?: number;
  userHasUsedTrial?: boolean;
}

export type PublicPlanAction = { kind: 'none' } | { kind: 'join' } | { kind: 'current' } | { kind: 'subscribed' } | { kind: 'subscribe'; label: string };

function trialDays(plan: BillingPlan, facts: PublicPlanFacts): number {
  return plan.trialDays > 0 && facts.userHasUsedTrial !== true ? plan.trialDays : 0;
}

/** A plan card's action on the public page's membership tab. */
export function publicTabPlanAction(plan: BillingPlan, facts: PublicPlanFacts): PublicPlanAction {
  if (plan.isFree) return facts.isMember ? { kind: 'current' } : { kind: 'join' };
  const role = facts.isMember ? (facts.userRole ?? 0) : 0;
  if (role === PAID) return { kind: 'subscribed' };
  if (role >= ADMIN) return { kind: 'none' };
  const days = trialDays(plan, facts);
  return { kind: 'subscribe', label: days > 0 ? `Start ${days}-day free trial` : 'Subscribe Now' };
}

/** A plan's action in the public page's "Membership Plans" box: paid plans always offer to subscribe. */
export function publicSidebarPlanAction(plan: BillingPlan, facts: PublicPlanFacts): PublicPlanAction {
  if (plan.isFree) return facts.isMember ? { kind: 'none' } : { kind: 'join' };
  const days = trialDays(plan, facts);
  return { kind: 'subscribe', label: days > 0 ? `Start ${days}-day trial` : 'Subscribe' };
}

/** "$19.00/mo", "$190.00/yr", "$0": the yearly price only when chosen and offered. */
export function publicPlanPrice(plan: BillingPlan, interval: 'month' | 'year'): string {
  if (plan.isFree) return '$0';
  return interval === 'year' && plan.priceYearly != null ? `$${plan.priceYearly.toFixed(2)}/yr` : `$${plan.priceMonthly.toFixed(2)}/mo`;
}
