import { AccessPlan } from '../shared/access-selector.component';

export interface WelcomeAudience {
  /** null: visitors who are not signed in */
  planId: string | null;
  label: string;
}

/** "Anonymous Visitors" first, then each plan: a free plan by its name, a paid one with " ($9.99/mo)". */
export function welcomeAudiences(plans: readonly AccessPlan[]): WelcomeAudience[] {
  return [
    { planId: null, label: 'Anonymous Visitors' },
    ...plans.map((plan) => ({
      planId: plan.id,
      label: plan.isFree ? plan.name : `${plan.name} ($${plan.priceMonthly.toFixed(2)}/mo)`,
    })),
  ];
}
