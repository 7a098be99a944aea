import { ResultEnvelope } from '../../core/records/result-envelope';
import { BillingInterval } from '../checkout/checkout.api';

/** One of the user's subscriptions to a community plan. */
export interface MySubscription {
  id: string;
  communityName: string;
  communityIconUrl?: string | null;
  planName: string;
  /** "Active", "PastDue", "Canceled"; other values are shown as they come. */
  status: string;
  cancelAtPeriodEnd: boolean;
  isTrialing: boolean;
  trialEnd?: string | null;
  amount: number;
  billingInterval: BillingInterval | string;
  currentPeriodEnd: string;
  createdAt: string;
}

/** 0 download, 1 external link. */
export type PurchaseDelivery = 0 | 1 | number;

/** A one-time purchase of a digital product. */
export interface MyPurchase {
  communityName: string;
  communityIconUrl?: string | null;
  productTitle: string;
  /** "Refunded", or any other value for a purchase that stands. */
  status: string;
  amount: number;
  purchasedAt: string;
  deliveryType: PurchaseDelivery;
  downloadUrl?: string | null;
  externalUrl?: string | null;
}

/** A plan a subscription may be switched to (its present plan included, marked `isCurrent`). */
export interface PlanOption {
  id: string;
  name: string;
  priceMonthly: number;
  priceYearly?: number | null;
  isCurrent: boolean;
}

export interface MySubscriptionsAnswer extends ResultEnvelope {
  subscriptions?: MySubscription[] | null;
}

/** The answer of cancel, reactivate and plan change: the subscription as it now stands. */
export interface SubscriptionChangeAnswer extends ResultEnvelope {
  subscription?: MySubscription | null;
}

export interface PlanOptionsAnswer extends ResultEnvelope {
  plans?: PlanOption[] | null;
}

export interface MyPurchasesAnswer extends ResultEnvelope {
  purchases?: MyPurchase[] | null;
}

export interface SubscriptionPlanChange {
  newBillingPlanId: string;
  billingInterval: BillingInterval;
}

/** Whether the user may open one piece of content; the platform decides what else it says. */
export interface ContentAccessAnswer extends ResultEnvelope {
  [field: string]: unknown;
}
