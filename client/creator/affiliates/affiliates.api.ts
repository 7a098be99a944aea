import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { AffiliateOverviewAnswer, AffiliatePayoutsAnswer, AffiliateSettings, AffiliateSettingsAnswer, AffiliatesAnswer } from './affiliate-records';

const programme = (communityId: string) => `/affiliate/${pathSegment(communityId)}`;

/** The administered community's affiliate programme. */
@Injectable({ providedIn: 'root' })
export class AffiliatesApi extends PlatformApi {
  getAffiliateSettings(communityId: string): Observable<AffiliateSettingsAnswer> {
    return this.get<AffiliateSettingsAnswer>(`${programme(communityId)}/settings`);
  }

  updateAffiliateSettings(communityId: string, body: AffiliateSettings): Observable<ResultEnvelope> {
    return this.put<ResultEnvelope>(`${programme(communityId)}/settings`, body);
  }

  getAffiliateOverview(communityId: string): Observable<AffiliateOverviewAnswer> {
    return this.get<AffiliateOverviewAnswer>(`${programme(communityId)}/overview`);
  }

  getAffiliates(communityId: string): Observable<AffiliatesAnswer> {
    return this.get<AffiliatesAnswer>(`${programme(communityId)}/affiliates`);
  }

  getAffiliatePayouts(communityId: string): Observable<AffiliatePayoutsAnswer> {
    return this.get<AffiliatePayoutsAnswer>(`${programme(communityId)}/payouts`);
  }

  processAffiliatePayout(communityId: string, payoutId: string, approve: boolean): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>(`${programme(communityId)}/payouts/${pathSegment(payoutId)}/process`, { approve });
  }
}
