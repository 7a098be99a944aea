/** A membership plan as members see it. */
export interface BillingPlan {
  id: string;
  name: string;
  description?: string;
  isFree: boolean;
  priceMonthly: number;
  priceYearly?: number | null;
  trialDays: number;
  features: string[];
  badgeLabel?: string | null;
}
