import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { BillingPlan } from '../../core/records/billing-plan';
import { ResultEnvelope } from '../../core/records/result-envelope';

export type BillingInterval = 'month' | 'year';

/** The payment service's hosted checkout page for one purchase. */
export interface CheckoutSessionResult extends ResultEnvelope {
  checkoutUrl?: string | null;
}

/** A plan as `getBillingPlans` lists it; the administration fields come only to the community's admins. */
export interface ListedBillingPlan extends BillingPlan {
  isActive?: boolean;
  sortOrder?: number;
  subscriberCount?: number;
}

export interface BillingPlansAnswer extends ResultEnvelope {
  plans?: ListedBillingPlan[] | null;
}

export interface PlanCheckoutRequest {
  billingPlanId: string;
  billingInterval: BillingInterval;
  /** Only the public community page passes one, from a shared invitation. */
  referralCode?: string | null;
}

/** A community's plans, and checkout sessions for a membership plan, a digital product or one piece of content. */
@Injectable({ providedIn: 'root' })
export class CheckoutApi extends PlatformApi {
  getBillingPlans(communityId: string): Observable<BillingPlansAnswer> {
    return this.get<BillingPlansAnswer>(`/community/${pathSegment(communityId)}/billing-plans`);
  }

  createCheckoutSession(communityId: string, request: PlanCheckoutRequest): Observable<CheckoutSessionResult> {
    const body: PlanCheckoutRequest = { billingPlanId: request.billingPlanId, billingInterval: request.billingInterval };
    if (request.referralCode) body.referralCode = request.referralCode;
    return this.post<CheckoutSessionResult>(`/stripe/checkout/${pathSegment(communityId)}`, body);
  }

  createProductCheckoutSession(communityId: string, productId: string): Observable<CheckoutSessionResult> {
    return this.post<CheckoutSessionResult>(`/stripe/checkout/${pathSegment(communityId)}/product`, { productId });
  }

  /** `contentType` is the item's kind as the platform names it for checkout, not its display label. */
  createContentCheckoutSession(communityId: string, contentType: string | number, contentId: string): Observable<CheckoutSessionResult> {
    return this.post<CheckoutSessionResult>(`/stripe/checkout/${pathSegment(communityId)}/content`, { contentType, contentId });
  }
}
