import { settle } from '../../core/api/request-state';
import { CheckoutApi, ListedBillingPlan } from '../../community/checkout/checkout.api';

/** A community's plans with their administration fields; null when they could not be read. */
export async function readCommunityPlans(api: CheckoutApi, communityId: string): Promise<ListedBillingPlan[] | null> {
  const outcome = await settle(api.getBillingPlans(communityId), (answer) => answer.plans ?? [], { fallback: '' });
  return outcome.ok ? outcome.value : null;
}
