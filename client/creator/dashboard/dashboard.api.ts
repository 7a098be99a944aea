import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { DashboardAnswer } from './dashboard-records';

/** The creator dashboard's one read. */
@Injectable({ providedIn: 'root' })
export class DashboardApi extends PlatformApi {
  getCommunityDashboard(communityId: string): Observable<DashboardAnswer> {
    return this.get<DashboardAnswer>(`/community/${pathSegment(communityId)}/dashboard`);
  }
}
