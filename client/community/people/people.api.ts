import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { BlockedUsersAnswer, BlockStatusAnswer, FollowStatusAnswer, PublicProfileAnswer } from './people-records';

/** Public profiles, follows and blocks between users. */
@Injectable({ providedIn: 'root' })
export class PeopleApi extends PlatformApi {
  /** Read as the signed-in user when there is one, so that the answer says whether they follow. */
  getPublicProfile(username: string): Observable<PublicProfileAnswer> {
    return this.get<PublicProfileAnswer>(`/public/profiles/${pathSegment(username)}`);
  }

  getPublicProfileById(userId: string): Observable<PublicProfileAnswer> {
    return this.get<PublicProfileAnswer>(`/public/profiles/by-id/${pathSegment(userId)}`);
  }

  followUser(userId: string): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>(`/follows/${pathSegment(userId)}`);
  }

  unfollowUser(userId: string): Observable<ResultEnvelope> {
    return this.remove<ResultEnvelope>(`/follows/${pathSegment(userId)}`);
  }

  getFollowStatus(userId: string): Observable<FollowStatusAnswer> {
    return this.get<FollowStatusAnswer>(`/follows/${pathSegment(userId)}/status`);
  }

  blockUser(userId: string): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>(`/blocks/${pathSegment(userId)}`);
  }

  unblockUser(userId: string): Observable<ResultEnvelope> {
    return this.remove<ResultEnvelope>(`/blocks/${pathSegment(userId)}`);
  }

  getBlockedUsers(): Observable<BlockedUsersAnswer> {
    return this.get<BlockedUsersAnswer>('/blocks');
  }

  getBlockStatus(userId: string): Observable<BlockStatusAnswer> {
    return this.get<BlockStatusAnswer>(`/blocks/${pathSegment(userId)}/status`);
  }
}
