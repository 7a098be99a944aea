import { subscriptionStatusTone } from '../../core/display/subscription-status';

export function billingIntervalLabel(interval: string | null | undefined): string {
  return interval === 'year' ? 'Yearly' : 'Monthly';
}

export type PaymentStatusTone = 'green' | 'yellow' | 'red' | 'grey';

/** The subscriptions table colours paying, late and ended subscriptions; anything else is muted. */
export function paymentStatusTone(status: string | null | undefined): PaymentStatusTone {
  const tone = subscriptionStatusTone(status);
  return tone === 'green' || tone === 'yellow' || tone === 'red' ? tone : 'grey';
}
