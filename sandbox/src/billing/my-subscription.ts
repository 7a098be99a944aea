import { compactRecord } from '../http/compact-record.js';
import type { SubscriptionListing } from './subscription-store.js';

/** A subscription as its owner manages it. */
export function toMySubscription(row: SubscriptionListing): Record<string, unknown> {
  return compactRecord({
    id: row.id,
    communityId: row.community_id,
    communitySlug: row.community_slug,
    communityName: row.community_name,
    communityIconUrl: row.community_icon_url ?? undefined,
    planId: row.billing_plan_id,
    planName: row.plan_name,
    status: row.status,
    cancelAtPeriodEnd: row.cancel_at_period_end === 1,
    isTrialing: row.is_trialing === 1,
    trialEnd: row.trial_end ?? undefined,
    amount: row.amount,
    billingInterval: row.billing_interval,
    currentPeriodEnd: row.current_period_end,
    createdAt: row.created_at,
  });
}
