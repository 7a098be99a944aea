/** A subscription's standing at the payment service. */
export const SubscriptionStatus = { Active: 'Active', PastDue: 'PastDue', Canceled: 'Canceled' } as const;
export type SubscriptionStatus = (typeof SubscriptionStatus)[keyof typeof SubscriptionStatus];
