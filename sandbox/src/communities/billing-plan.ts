import { compactRecord } from '../http/compact-record.js';

export interface BillingPlanRow {
  id: string;
  community_id: string;
  name: string;
  description: string | null;
  is_free: number;
  price_monthly: number;
  price_yearly: number | null;
  trial_days: number;
  features: string;
  badge_label: string | null;
  sort_order: number;
  is_active: number;
}

/** A membership plan as members see it. */
export function toBillingPlan(row: BillingPlanRow): Record<string, unknown> {
  return compactRecord({
    id: row.id,
    name: row.name,
    description: row.description ?? undefined,
    isFree: row.is_free === 1,
    priceMonthly: row.price_monthly,
    priceYearly: row.price_yearly ?? undefined,
    trialDays: row.trial_days,
    features: parseFeatures(row.features),
    badgeLabel: row.badge_label ?? undefined,
  });
}

/** A plan as its community's admins see it: also withdrawn plans, the order and how many subscribe. */
export function toAdminBillingPlan(row: BillingPlanRow, subscriberCount: number): Record<string, unknown> {
  return { ...toBillingPlan(row), isActive: row.is_active === 1, sortOrder: row.sort_order, subscriberCount };
}

function parseFeatures(text: string): string[] {
  try {
    const parsed: unknown = JSON.parse(text);
    return Array.isArray(parsed) ? parsed.filter((item): item is string => typeof item === 'string') : [];
  } catch {
    return [];
  }
}
