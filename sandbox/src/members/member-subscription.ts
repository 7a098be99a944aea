import type { SubscriptionRow } from '../billing/subscription-store.js';
import { SubscriptionStatus } from '../billing/subscription-status.js';

/** The status words the creator's member dialog colours by; a trial is an active subscription not yet charged. */
function statusWord(row: SubscriptionRow): string {
  if (row.status === SubscriptionStatus.Active) return row.is_trialing === 1 ? 'trialing' : 'active';
  if (row.status === SubscriptionStatus.PastDue) return 'past_due';
  return 'canceled';
}

/** A member's subscription as the community's admins see it. */
export function toMemberSubscription(row: SubscriptionRow): Record<string, unknown> {
  return {
    id: row.id,
    amount: row.amount,
    billingInterval: row.billing_interval,
    status: statusWord(row),
    cancelAtPeriodEnd: row.cancel_at_period_end === 1,
    currentPeriodEnd: row.current_period_end,
  };
}
