import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { queryParams } from '../../core/api/query-params';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { MemberAnswer, MemberRevenueAnswer, MembersAnswer, MembersQuery, MemberSubscriptionAnswer } from './member-records';

/** The administered community's members: the list, roles, blocks, subscriptions, revenue and export. */
@Injectable({ providedIn: 'root' })
export class MembersApi extends PlatformApi {
  getMembers(communityId: string, query: MembersQuery): Observable<MembersAnswer> {
    return this.get<MembersAnswer>(members(communityId), {
      params: queryParams({
        search: query.search,
        role: query.role,
        isBlocked: query.isBlocked,
        statsFilter: query.statsFilter,
        page: query.page,
        pageSize: query.pageSize,
      }),
    });
  }

  getMember(communityId: string, memberId: string): Observable<MemberAnswer> {
    return this.get<MemberAnswer>(member(communityId, memberId));
  }

  updateMember(communityId: string, memberId: string, role: number): Observable<ResultEnvelope> {
    return this.put<ResultEnvelope>(member(communityId, memberId), { role });
  }

  removeMember(communityId: string, memberId: string): Observable<ResultEnvelope> {
    return this.remove<ResultEnvelope>(member(communityId, memberId));
  }

  blockMember(communityId: string, memberId: string): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>(`${member(communityId, memberId)}/block`);
  }

  unblockMember(communityId: string, memberId: string): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>(`${member(communityId, memberId)}/unblock`);
  }

  getMemberSubscription(communityId: string, memberId: string): Observable<MemberSubscriptionAnswer> {
    return this.get<MemberSubscriptionAnswer>(`${member(communityId, memberId)}/subscription`);
  }

  cancelMemberSubscription(communityId: string, memberId: string): Observable<MemberSubscriptionAnswer> {
    return this.post<MemberSubscriptionAnswer>(`${member(communityId, memberId)}/cancel-subscription`);
  }

  getMemberRevenue(communityId: string, memberId: string): Observable<MemberRevenueAnswer> {
    return this.get<MemberRevenueAnswer>(`${member(communityId, memberId)}/revenue`);
  }

  /** The member list as the server writes it, with the bearer token like every other call. */
  exportMembersCsv(communityId: string): Observable<Blob> {
    return this.download(`${members(communityId)}/export`);
  }
}

function members(communityId: string): string {
  return `/community/${pathSegment(communityId)}/members`;
}

function member(communityId: string, memberId: string): string {
  return `${members(communityId)}/${pathSegment(memberId)}`;
}
