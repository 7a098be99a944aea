import type { BillingPlanRow } from '../communities/billing-plan.js';

export type BillingInterval = 'month' | 'year';

export const billingIntervals: readonly BillingInterval[] = ['month', 'year'];

export function isBillingInterval(value: string): value is BillingInterval {
  return (billingIntervals as readonly string[]).includes(value);
}

/** The price of one interval of a plan, or undefined when the plan has no price for it. */
export function priceFor(plan: BillingPlanRow, interval: BillingInterval): number | undefined {
  return interval === 'year' ? (plan.price_yearly ?? undefined) : plan.price_monthly;
}

/**
 * The same moment one interval later, in UTC calendar terms. A day the next month lacks moves to
 * that month's last day (Jan 31 → Feb 28), as card subscriptions do.
 */
export function oneIntervalAfter(iso: string, interval: BillingInterval): string {
  const from = new Date(iso);
  const months = interval === 'year' ? 12 : 1;
  const target = new Date(from);
  target.setUTCDate(1);
  target.setUTCMonth(target.getUTCMonth() + months);
  const lastDay = new Date(Date.UTC(target.getUTCFullYear(), target.getUTCMonth() + 1, 0)).getUTCDate();
  target.setUTCDate(Math.min(from.getUTCDate(), lastDay));
  return target.toISOString();
}
