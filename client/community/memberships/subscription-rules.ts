import { HttpErrorResponse } from '@angular/common/http';
import { isOutsideAddressAllowed } from '../../core/desktop/outside-address';
import { BillingInterval } from '../checkout/checkout.api';
import { subscriptionStatusTone } from '../../core/display/subscription-status';
import { formatPrice } from '../shared/price';
import { MyPurchase, MySubscription, PlanOption } from './membership-records';

export type BadgeTone = 'yellow' | 'blue' | 'green' | 'red' | 'grey';

export interface SubscriptionBadge {
  label: string;
  tone: BadgeTone;
}


/** A scheduled cancellation says more than a trial, and a trial more than the plain status. */
export function subscriptionBadge(subscription: MySubscription): SubscriptionBadge {
  if (subscription.cancelAtPeriodEnd) return { label: 'Canceling', tone: 'yellow' };
  if (subscription.isTrialing) return { label: 'Trial', tone: 'blue' };
  const status = subscription.status ?? '';
  // A trial is told by its own flag above; as a bare status it keeps the plain grey.
  const tone = subscriptionStatusTone(status);
  return { label: status, tone: tone === 'blue' ? 'grey' : tone };
}

/** "$19/mo", "$190/yr", "$4.50/mo". */
export function subscriptionPrice(subscription: Pick<MySubscription, 'amount' | 'billingInterval'>): string {
  return `${formatPrice(subscription.amount)}${subscription.billingInterval === 'year' ? '/yr' : '/mo'}`;
}

/**
 * What `currentPeriodEnd` means for this subscription. A trial that is set to cancel never
 * charges, so the scheduled end wins over "First charge", as it does on the badge.
 */
export function periodEndLabel(subscription: MySubscription): 'Access until' | 'First charge' | 'Next renewal' {
  if (subscription.cancelAtPeriodEnd) return 'Access until';
  if (subscription.isTrialing) return 'First charge';
  return 'Next renewal';
}

/** "January 5, 2026"; "—" for a missing or unreadable date. */
export function longDate(value: string | null | undefined): string {
  return formatDate(value, { year: 'numeric', month: 'long', day: 'numeric' });
}

/** "Jan 5, 2026"; "—" for a missing or unreadable date. */
export function shortDate(value: string | null | undefined): string {
  return formatDate(value, { year: 'numeric', month: 'short', day: 'numeric' });
}

function formatDate(value: string | null | undefined, options: Intl.DateTimeFormatOptions): string {
  if (!value) return '—';
  const date = new Date(value);
  return Number.isNaN(date.getTime()) ? '—' : date.toLocaleDateString('en-US', options);
}

/** Which UI a subscription card shows in its actions row: the first rule that matches wins. */
export type SubscriptionAction =
  | { kind: 'scheduled' }
  | { kind: 'change-panel' }
  | { kind: 'cancel-confirmation' }
  | { kind: 'manage' }
  | { kind: 'past-due' }
  | { kind: 'canceled' }
  | { kind: 'none' };

export interface OpenPanels {
  /** The subscription whose change-plan panel is open, if any. */
  changePlanFor: string | null;
  /** The subscription whose cancel confirmation is open, if any. */
  confirmCancelFor: string | null;
}

export function subscriptionAction(subscription: MySubscription, open: OpenPanels): SubscriptionAction {
  if (subscription.cancelAtPeriodEnd) return { kind: 'scheduled' };
  switch (subscription.status) {
    case 'Active':
      if (open.changePlanFor === subscription.id) return { kind: 'change-panel' };
      if (open.confirmCancelFor === subscription.id) return { kind: 'cancel-confirmation' };
      return { kind: 'manage' };
    case 'PastDue':
      return { kind: 'past-due' };
    case 'Canceled':
      return { kind: 'canceled' };
    default:
      return { kind: 'none' };
  }
}

const LOAD_FAILED = 'Failed to load subscriptions';

/**
 * The page error for a failed subscriptions request: the HTTP status when known, then the
 * body's message, else the failure's own text.
 */
export function subscriptionsLoadError(error: unknown): string {
  const status = error instanceof HttpErrorResponse && error.status > 0 ? ` (${error.status})` : '';
  return `${LOAD_FAILED}${status}: ${bodyMessage(error) || ownText(error) || 'Unknown error'}`;
}

function bodyMessage(error: unknown): string {
  if (!(error instanceof HttpErrorResponse)) return '';
  const body: unknown = error.error;
  if (typeof body !== 'object' || body === null || !('message' in body)) return '';
  const message = (body as { message?: unknown }).message;
  return typeof message === 'string' ? message : '';
}

function ownText(error: unknown): string {
  if (error instanceof Error || error instanceof HttpErrorResponse) return error.message;
  return typeof error === 'string' ? error : '';
}

// ---- Change plan ----

/** The panel opens on the subscription's own interval: a yearly one stays yearly, anything else is monthly. */
export function presetInterval(subscription: Pick<MySubscription, 'billingInterval'>): BillingInterval {
  return subscription.billingInterval === 'year' ? 'year' : 'month';
}

function hasYearlyPrice(option: PlanOption): option is PlanOption & { priceYearly: number } {
  return typeof option.priceYearly === 'number' && option.priceYearly > 0;
}

/** The interval switch is worth showing only when some option can be paid yearly. */
export function offersYearly(options: readonly PlanOption[]): boolean {
  return options.some(hasYearlyPrice);
}

/** "$190/yr" when yearly is chosen and the option has a yearly price, else its monthly price. */
export function optionPrice(option: PlanOption, interval: BillingInterval): string {
  return hasYearlyPrice(option) && interval === 'year' ? `${formatPrice(option.priceYearly)}/yr` : `${formatPrice(option.priceMonthly)}/mo`;
}

/**
 * The interval sent with a plan change: the one the option's shown price is for. "Yearly" on an
 * option priced monthly only shows (and so means) the monthly price.
 */
export function changeInterval(option: PlanOption, interval: BillingInterval): BillingInterval {
  return hasYearlyPrice(option) && interval === 'year' ? 'year' : 'month';
}

/** "Upgrade" or "Downgrade" by monthly price against the present plan; none for equal prices or the present plan itself. */
export function optionDirection(option: PlanOption, options: readonly PlanOption[]): 'Upgrade' | 'Downgrade' | null {
  if (option.isCurrent) return null;
  const current = options.find((entry) => entry.isCurrent);
  if (!current || option.priceMonthly === current.priceMonthly) return null;
  return option.priceMonthly > current.priceMonthly ? 'Upgrade' : 'Downgrade';
}

// ---- Purchases ----

export type PurchaseAction = { kind: 'refunded' } | { kind: 'open'; label: 'Download' | 'Access'; address: string } | { kind: 'none' };

/**
 * A refunded purchase says so; otherwise a download (delivery 0) or an outside page (delivery 1)
 * is offered when its address is one the desktop service will open.
 */
export function purchaseAction(purchase: MyPurchase): PurchaseAction {
  if (isRefunded(purchase)) return { kind: 'refunded' };
  const download = purchase.deliveryType === 0;
  const external = purchase.deliveryType === 1;
  const address = (download ? purchase.downloadUrl : external ? purchase.externalUrl : null) ?? '';
  if (!address || !isOutsideAddressAllowed(address)) return { kind: 'none' };
  return { kind: 'open', label: download ? 'Download' : 'Access', address };
}

export function isRefunded(purchase: Pick<MyPurchase, 'status'>): boolean {
  return purchase.status === 'Refunded';
}
