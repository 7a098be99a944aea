import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { ResultEnvelope } from '../../core/records/result-envelope';
import {
  CommunityAnswer,
  CommunityImageAnswer,
  CommunitySettingsAnswer,
  CommunitySettingsBody,
  CreateCommunityAnswer,
  CreateCommunityRequest,
  CustomDomainStatus,
} from './community-settings-records';

/** A creator's own community: creating it, its settings, its pictures and its domain. */
@Injectable({ providedIn: 'root' })
export class CommunityAdminApi extends PlatformApi {
  createCommunity(request: CreateCommunityRequest): Observable<CreateCommunityAnswer> {
    return this.post<CreateCommunityAnswer>('/community', request);
  }

  /** Replaces the whole settings object: build the body with `communitySettingsBody`. */
  updateCommunitySettings(communityId: string, body: CommunitySettingsBody): Observable<CommunitySettingsAnswer> {
    return this.put<CommunitySettingsAnswer>(`${community(communityId)}/settings`, body);
  }

  uploadCommunityIcon(communityId: string, file: Blob): Observable<CommunityImageAnswer> {
    return this.upload<CommunityImageAnswer>(`${community(communityId)}/icon`, file);
  }

  uploadCommunityBanner(communityId: string, file: Blob): Observable<CommunityImageAnswer> {
    return this.upload<CommunityImageAnswer>(`${community(communityId)}/banner`, file);
  }

  removeCommunityBanner(communityId: string): Observable<ResultEnvelope> {
    return this.remove<ResultEnvelope>(`${community(communityId)}/banner`);
  }

  getCustomDomainStatus(communityId: string): Observable<CustomDomainStatus> {
    return this.get<CustomDomainStatus>(`${community(communityId)}/custom-domain-status`);
  }

  getCommunity(communityId: string): Observable<CommunityAnswer> {
    return this.get<CommunityAnswer>(community(communityId));
  }
}

function community(communityId: string): string {
  return `/community/${pathSegment(communityId)}`;
}
