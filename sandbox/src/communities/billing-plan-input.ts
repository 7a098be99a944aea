import { badRequest } from '../http/api-error.js';
import { optionalTrimmedText, optionalWholeNumber, requiredTrimmedText } from '../http/field-checks.js';
import type { JsonObject } from '../http/json-body.js';
import type { BillingPlanRow } from './billing-plan.js';

export const planBadgeLabels = ['Most Popular', 'Best Value', 'Recommended', 'New', 'Limited'] as const;

/** A price above this is a typing slip rather than a tier anyone sells; the payment service rejects such amounts too. */
export const maxPlanPrice = 100_000;
const maxTrialDays = 365;
const maxFeatures = 20;
const maxFeatureLength = 200;
const maxNameLength = 100;
const maxDescriptionLength = 2000;
const maxSortOrder = 1_000_000;

/** The fields of a plan that its admins write. */
export interface BillingPlanFields {
  name: string;
  description: string | null;
  isFree: boolean;
  priceMonthly: number;
  priceYearly: number | null;
  trialDays: number;
  features: string[];
  badgeLabel: string | null;
  isActive: boolean;
  sortOrder: number;
}

/** A new plan's fields; without `sortOrder` the plan goes last. */
export function newPlanFields(body: JsonObject, planCount: number): BillingPlanFields {
  const isFree = optionalBoolean(body, 'isFree') ?? false;
  return {
    ...commonFields(body, isFree),
    isFree,
    isActive: optionalBoolean(body, 'isActive') ?? true,
    sortOrder: optionalWholeNumber(body, 'sortOrder', maxSortOrder) ?? planCount,
  };
}

/**
 * A changed plan's fields. Whether a plan is free was decided when it was created: members
 * joined it on those terms, so the stored choice governs pricing whatever the body says.
 */
export function changedPlanFields(body: JsonObject, stored: BillingPlanRow): BillingPlanFields {
  const isFree = stored.is_free === 1;
  return {
    ...commonFields(body, isFree),
    isFree,
    isActive: optionalBoolean(body, 'isActive') ?? stored.is_active === 1,
    sortOrder: optionalWholeNumber(body, 'sortOrder', maxSortOrder) ?? stored.sort_order,
  };
}

type CommonFields = Omit<BillingPlanFields, 'isFree' | 'isActive' | 'sortOrder'>;

function commonFields(body: JsonObject, isFree: boolean): CommonFields {
  const name = requiredTrimmedText(body, 'name', maxNameLength);
  const description = optionalTrimmedText(body, 'description', maxDescriptionLength) ?? null;
  const features = planFeatures(body);
  const badgeLabel = planBadge(body);
  // A free plan has no pricing and no trial: nothing is charged when a trial would end.
  if (isFree) return { name, description, features, badgeLabel, priceMonthly: 0, priceYearly: null, trialDays: 0 };
  const priceMonthly = price(body, 'priceMonthly');
  if (priceMonthly === undefined || priceMonthly <= 0) throw badRequest('Monthly price must be greater than $0 for paid plans');
  const priceYearly = price(body, 'priceYearly');
  if (priceYearly !== undefined && priceYearly <= 0) throw badRequest('Yearly price must be greater than $0 when offered');
  const trialDays = optionalWholeNumber(body, 'trialDays', maxTrialDays) ?? 0;
  return { name, description, features, badgeLabel, priceMonthly, priceYearly: priceYearly ?? null, trialDays };
}

function price(body: JsonObject, field: string): number | undefined {
  const value = body[field];
  if (value === undefined || value === null) return undefined;
  if (typeof value !== 'number' || !Number.isFinite(value)) throw badRequest(`${field} must be a number`);
  if (value < 0) throw badRequest(`${field} must not be negative`);
  if (value > maxPlanPrice) throw badRequest(`${field} must be at most ${maxPlanPrice}`);
  return value;
}

function planFeatures(body: JsonObject): string[] {
  const value = body.features;
  if (value === undefined || value === null) return [];
  if (!Array.isArray(value)) throw badRequest('features must be a list of text');
  if (value.length > maxFeatures) throw badRequest(`A plan may list at most ${maxFeatures} features`);
  return value.map((item: unknown) => {
    if (typeof item !== 'string' || item.trim() === '') throw badRequest('features must be a list of text');
    const text = item.trim();
    if (text.length > maxFeatureLength) throw badRequest(`Each feature must be at most ${maxFeatureLength} characters`);
    return text;
  });
}

function planBadge(body: JsonObject): string | null {
  const value = body.badgeLabel;
  if (value === undefined || value === null || value === '') return null;
  if (typeof value !== 'string' || !(planBadgeLabels as readonly string[]).includes(value)) {
    throw badRequest(`badgeLabel must be one of ${planBadgeLabels.join(', ')}`);
  }
  return value;
}

function optionalBoolean(body: JsonObject, field: string): boolean | undefined {
  const value = body[field];
  if (value === undefined || value === null) return undefined;
  if (typeof value !== 'boolean') throw badRequest(`${field} must be true or false`);
  return value;
}
