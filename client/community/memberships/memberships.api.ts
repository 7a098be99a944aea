import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import {
  ContentAccessAnswer,
  MyPurchasesAnswer,
  MySubscriptionsAnswer,
  PlanOptionsAnswer,
  SubscriptionChangeAnswer,
  SubscriptionPlanChange,
} from './membership-records';

/** The user's subscriptions and purchases across communities, and access checks for paid content. */
@Injectable({ providedIn: 'root' })
export class MembershipsApi extends PlatformApi {
  /** `contentType` is the item's kind as the platform names it, not its display label. */
  getContentAccess(communityId: string, contentType: string | number, contentId: string): Observable<ContentAccessAnswer> {
    return this.get<ContentAccessAnswer>(
      `/community/${pathSegment(communityId)}/content-access/${pathSegment(String(contentType))}/${pathSegment(contentId)}`,
    );
  }

  getMySubscriptions(): Observable<MySubscriptionsAnswer> {
    return this.get<MySubscriptionsAnswer>('/stripe/my-subscriptions');
  }

  cancelMySubscription(subscriptionId: string): Observable<SubscriptionChangeAnswer> {
    return this.post<SubscriptionChangeAnswer>(`${subscriptionPath(subscriptionId)}/cancel`);
  }

  reactivateMySubscription(subscriptionId: string): Observable<SubscriptionChangeAnswer> {
    return this.post<SubscriptionChangeAnswer>(`${subscriptionPath(subscriptionId)}/reactivate`);
  }

  updateSubscriptionPlan(subscriptionId: string, change: SubscriptionPlanChange): Observable<SubscriptionChangeAnswer> {
    const body: SubscriptionPlanChange = { newBillingPlanId: change.newBillingPlanId, billingInterval: change.billingInterval };
    return this.post<SubscriptionChangeAnswer>(`${subscriptionPath(subscriptionId)}/update-plan`, body);
  }

  getAvailablePlansForSubscription(subscriptionId: string): Observable<PlanOptionsAnswer> {
    return this.get<PlanOptionsAnswer>(`${subscriptionPath(subscriptionId)}/available-plans`);
  }

  getMyPurchases(): Observable<MyPurchasesAnswer> {
    return this.get<MyPurchasesAnswer>('/stripe/my-purchases');
  }
}

function subscriptionPath(subscriptionId: string): string {
  return `/stripe/my-subscriptions/${pathSegment(subscriptionId)}`;
}
