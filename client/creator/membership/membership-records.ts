import { ListedBillingPlan } from '../../community/checkout/checkout.api';
import { ResultEnvelope } from '../../core/records/result-envelope';

export const PLAN_BADGE_LABELS = ['Most Popular', 'Best Value', 'Recommended', 'New', 'Limited'] as const;
export type PlanBadgeLabel = (typeof PLAN_BADGE_LABELS)[number];

/** A plan as the administration page reads it: `getBillingPlans` with the administration fields. */
export type AdminBillingPlan = ListedBillingPlan;

/** What the plan form sends when it creates a plan. */
export interface BillingPlanCreateBody {
  name: string;
  description?: string;
  priceMonthly: number;
  priceYearly?: number;
  isFree: boolean;
  isActive: boolean;
  sortOrder: number;
  trialDays: number;
  features: string[];
  badgeLabel?: string;
}

/** On update the stored choice of free or paid stands: no `isFree`. */
export type BillingPlanUpdateBody = Omit<BillingPlanCreateBody, 'isFree'>;

/** One item of a plan's content as `getPlanContent` lists it. */
export interface PlanContentItem {
  id: string;
  title?: string | null;
  name?: string | null;
  isFree?: boolean | null;
}

export interface PlanContentAnswer extends ResultEnvelope {
  posts?: PlanContentItem[] | null;
  courses?: PlanContentItem[] | null;
  fileFolders?: PlanContentItem[] | null;
  chatRooms?: PlanContentItem[] | null;
  events?: PlanContentItem[] | null;
}

/** A plan's content as `setPlanContent` writes it back. */
export interface PlanContentIds {
  postIds: string[];
  courseIds: string[];
  fileFolderIds: string[];
  chatRoomIds: string[];
  eventIds: string[];
}

export interface ContentAccessAnswer extends ResultEnvelope {
  contentType?: string;
  contentId?: string;
  planIds?: string[] | null;
}
