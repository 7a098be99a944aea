import type { BillingPlanRow } from '../communities/billing-plan.js';
import { badRequest } from '../http/api-error.js';
import type { JsonObject } from '../http/json-body.js';

const maxPlans = 100;

/**
 * Plan ids an e-mail may be aimed at: each a paid, active plan of this community, named once.
 * Anything else is refused so that no other community's plan is confirmed or used.
 */
export function readTargetPlans(body: JsonObject, field: string, plansOfCommunity: readonly BillingPlanRow[]): string[] {
  const value = body[field] ?? [];
  if (!Array.isArray(value) || value.length > maxPlans || !value.every((id) => typeof id === 'string')) {
    throw badRequest(`${field} must be a list of plan ids`);
  }
  const usable = new Set(plansOfCommunity.filter((plan) => plan.is_free === 0 && plan.is_active === 1).map((plan) => plan.id));
  const ids = [...new Set(value as string[])];
  if (ids.some((id) => !usable.has(id))) throw badRequest('Choose paid, active plans of this community');
  return ids;
}

/** A rich editor body with something in it: the editor's empty document is one empty paragraph. */
export function isEmptyEditorBody(html: string): boolean {
  const trimmed = html.trim();
  return trimmed === '' || trimmed === '<p></p>';
}
