import { BillingPlan } from '../../core/records/billing-plan';
import { BillingInterval } from '../checkout/checkout.api';

/** A shop price: "$0" for nothing, else dollars with two decimals, a whole amount without ".00". */
export function formatPrice(amount: number): string {
  if (!Number.isFinite(amount) || amount === 0) return '$0';
  return `$${amount.toFixed(2).replace(/\.00$/, '')}`;
}

/** A price split into the amount and its period, so the period can be drawn smaller. */
export interface PlanPrice {
  amount: string;
  period: string;
}

/** Whether the plan's yearly price is the one to show for the chosen interval. */
function yearly(plan: BillingPlan, interval: BillingInterval): boolean {
  return interval === 'year' && plan.priceYearly != null;
}

/** The membership tab's plan price: "$0" for a free plan, else two decimals with "/month" or "/yr". */
export function membershipPlanPrice(plan: BillingPlan, interval: BillingInterval): PlanPrice {
  if (plan.isFree) return { amount: '$0', period: '' };
  return yearly(plan, interval)
    ? { amount: `$${plan.priceYearly!.toFixed(2)}`, period: '/yr' }
    : { amount: `$${plan.priceMonthly.toFixed(2)}`, period: '/month' };
}

/** The sidebar's short plan price: the shop rule, with "/mo" or "/yr" for paid plans. */
export function sidebarPlanPrice(plan: BillingPlan, interval: BillingInterval): PlanPrice {
  if (plan.isFree) return { amount: formatPrice(0), period: '' };
  return yearly(plan, interval)
    ? { amount: formatPrice(plan.priceYearly!), period: '/yr' }
    : { amount: formatPrice(plan.priceMonthly), period: '/mo' };
}

/**
 * A market price without currency sign: two decimals from 1 up; below 1 four decimals, of which up
 * to two trailing zeros are dropped (0.5 → "0.50", 0.123 → "0.123", 0.0012 → "0.0012").
 */
export function formatMarketPrice(price: number): string {
  if (!Number.isFinite(price)) return '—';
  if (Math.abs(price) >= 1) return price.toFixed(2);
  return price.toFixed(4).replace(/0{1,2}$/, '');
}

/** Money in dollars, always with two decimals ("$0.00", "$1250.50", "-$3.00"). */
export function formatDollars(amount: number): string {
  const value = Number.isFinite(amount) ? amount : 0;
  return value < 0 ? `-$${(-value).toFixed(2)}` : `$${value.toFixed(2)}`;
}
