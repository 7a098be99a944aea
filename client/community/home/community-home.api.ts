import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { queryParams } from '../../core/api/query-params';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { PostSummary } from '../social/post-records';

export interface PostsFeedAnswer extends ResultEnvelope {
  posts?: PostSummary[] | null;
  hasMore?: boolean | null;
}

export const FEED_PAGE_SIZE = 20;

/** A member's home in one community: the posts feed, joining, and the welcome page seen. */
@Injectable({ providedIn: 'root' })
export class CommunityHomeApi extends PlatformApi {
  getCommunityPostsFeed(communityId: string, page = 1, pageSize = FEED_PAGE_SIZE): Observable<PostsFeedAnswer> {
    return this.get<PostsFeedAnswer>(`/community/${pathSegment(communityId)}/posts/feed`, { params: queryParams({ page, pageSize }) });
  }

  markWelcomePageSeen(communityId: string): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>(`/community/${pathSegment(communityId)}/welcome-page-seen`);
  }

  /** The referral code of a shared invitation goes along when there is one. */
  joinCommunity(communityId: string, referralCode?: string | null): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>(`/community/${pathSegment(communityId)}/join`, {}, { params: queryParams({ ref_code: referralCode || undefined }) });
  }
}
