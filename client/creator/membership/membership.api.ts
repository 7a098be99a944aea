import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { BillingPlanCreateBody, BillingPlanUpdateBody, ContentAccessAnswer, PlanContentAnswer, PlanContentIds } from './membership-records';

/** The administered community's billing plans and which content each plan opens; the list itself is `CheckoutApi.getBillingPlans`. */
@Injectable({ providedIn: 'root' })
export class MembershipApi extends PlatformApi {
  createBillingPlan(communityId: string, body: BillingPlanCreateBody): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>(plans(communityId), body);
  }

  updateBillingPlan(communityId: string, planId: string, body: BillingPlanUpdateBody): Observable<ResultEnvelope> {
    return this.put<ResultEnvelope>(`${plans(communityId)}/${pathSegment(planId)}`, body);
  }

  deleteBillingPlan(communityId: string, planId: string): Observable<ResultEnvelope> {
    return this.remove<ResultEnvelope>(`${plans(communityId)}/${pathSegment(planId)}`);
  }

  reorderBillingPlans(communityId: string, planIds: string[]): Observable<ResultEnvelope> {
    return this.put<ResultEnvelope>(`${plans(communityId)}/reorder`, { planIds });
  }

  getPlanContent(communityId: string, planId: string): Observable<PlanContentAnswer> {
    return this.get<PlanContentAnswer>(planContent(communityId, planId));
  }

  setPlanContent(communityId: string, planId: string, ids: PlanContentIds): Observable<ResultEnvelope> {
    const { postIds, courseIds, fileFolderIds, chatRoomIds, eventIds } = ids;
    return this.put<ResultEnvelope>(planContent(communityId, planId), { postIds, courseIds, fileFolderIds, chatRoomIds, eventIds });
  }

  /** One item's plans at once; `contentType` as the server names the kind ("post", "course", "file-folder", "chat-room", "event"). */
  setContentAccess(communityId: string, contentType: string, contentId: string, planIds: string[]): Observable<ContentAccessAnswer> {
    return this.put<ContentAccessAnswer>(
      `/community/${pathSegment(communityId)}/content-access/${pathSegment(contentType)}/${pathSegment(contentId)}`,
      { planIds },
    );
  }
}

function plans(communityId: string): string {
  return `/community/${pathSegment(communityId)}/billing-plans`;
}

function planContent(communityId: string, planId: string): string {
  return `/community/${pathSegment(communityId)}/content-access/plans/${pathSegment(planId)}/content`;
}
