/**
 * One key for a subscription status however it is spelt: the platform writes "past_due",
 * "pastdue" and "PastDue" in different answers, and all three must look alike.
 */
export function subscriptionStatusKey(status: string | null | undefined): string {
  return (status ?? '').toLowerCase().replace(/_/g, '');
}

export type SubscriptionStatusTone = 'green' | 'yellow' | 'red' | 'blue' | 'grey';

const TONES: ReadonlyMap<string, SubscriptionStatusTone> = new Map([
  ['active', 'green'],
  ['trialing', 'blue'],
  ['pastdue', 'yellow'],
  ['canceled', 'red'],
]);

/** The colour of a status badge; an unknown status is grey and shown as it came. */
export function subscriptionStatusTone(status: string | null | undefined): SubscriptionStatusTone {
  return TONES.get(subscriptionStatusKey(status)) ?? 'grey';
}
