import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { queryParams } from '../../core/api/query-params';
import { DisputeAnswer, DisputesAnswer, DisputesQuery } from './dispute-records';

/** Chargebacks against the administered community's payments. */
@Injectable({ providedIn: 'root' })
export class DisputesApi extends PlatformApi {
  listDisputes(communityId: string, query: DisputesQuery): Observable<DisputesAnswer> {
    return this.get<DisputesAnswer>(disputes(communityId), {
      params: queryParams({ openOnly: query.openOnly, page: query.page, pageSize: query.pageSize }),
    });
  }

  getDispute(communityId: string, disputeId: string): Observable<DisputeAnswer> {
    return this.get<DisputeAnswer>(`${disputes(communityId)}/${pathSegment(disputeId)}`);
  }
}

function disputes(communityId: string): string {
  return `/community/${pathSegment(communityId)}/disputes`;
}
