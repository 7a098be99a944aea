import { settle } from '../../core/api/request-state';
import { CheckoutApi } from '../../community/checkout/checkout.api';
import { AccessPlan } from './access-selector.component';

/** The community's plans as the access selector offers them; null when they could not be read. */
export async function readAccessPlans(api: CheckoutApi, communityId: string): Promise<AccessPlan[] | null> {
  const outcome = await settle(api.getBillingPlans(communityId), (answer) => answer.plans ?? [], { fallback: '' });
  if (!outcome.ok) return null;
  return outcome.value.map((plan) => ({ id: plan.id, name: plan.name, priceMonthly: plan.priceMonthly, isFree: plan.isFree }));
}
