import { badRequest } from '../http/api-error.js';
import type { JsonObject } from '../http/json-body.js';
import type { BillingPlanStore } from './billing-plan-store.js';

export const minOneTimePrice = 0.5;
const maxPlanIds = 100;

/** Plan ids, each once, each a paid plan of this community (withdrawn ones still count: their members still pay). */
export function readPlanIds(body: JsonObject, communityId: string, plans: BillingPlanStore): string[] {
  const value = body.planIds ?? [];
  if (!Array.isArray(value) || value.length > maxPlanIds || !value.every((id): id is string => typeof id === 'string')) {
    throw badRequest(`planIds must be a list of at most ${maxPlanIds} plan ids`);
  }
  const paid = new Set(
    plans
      .listAll(communityId)
      .filter((plan) => plan.is_free === 0)
      .map((plan) => plan.id),
  );
  const unknown = value.find((id) => !paid.has(id));
  if (unknown !== undefined) throw badRequest('planIds must name paid plans of this community');
  return [...new Set(value)];
}

/** The shop price in US dollars, or null when the piece is not sold on its own. */
export function readOneTimePrice(body: JsonObject): number | null {
  const price = body.oneTimePurchasePrice ?? null;
  if (price !== null && (typeof price !== 'number' || !Number.isFinite(price) || price < minOneTimePrice)) {
    throw badRequest('One-time purchase price must be at least $0.50');
  }
  return price;
}
