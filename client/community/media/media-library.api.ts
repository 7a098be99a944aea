import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { CategoryViewAnswer, PodcastCategoryViewAnswer, PodcastFeedInfoAnswer } from './media-library-records';

/** A community's video and podcast libraries as members see them, and the private podcast feeds. */
@Injectable({ providedIn: 'root' })
export class MediaLibraryApi extends PlatformApi {
  getCategoryView(communityId: string, categoryId: string): Observable<CategoryViewAnswer> {
    return this.get<CategoryViewAnswer>(`/community/${pathSegment(communityId)}/video-library/${pathSegment(categoryId)}/view`);
  }

  getPodcastCategoryView(communityId: string, categoryId: string): Observable<PodcastCategoryViewAnswer> {
    return this.get<PodcastCategoryViewAnswer>(`/community/${pathSegment(communityId)}/podcast-library/${pathSegment(categoryId)}/view`);
  }

  getPodcastFeedToken(communityId: string): Observable<PodcastFeedInfoAnswer> {
    return this.get<PodcastFeedInfoAnswer>(`/community/${pathSegment(communityId)}/podcast-library/feed-token`);
  }

  /** The old feed addresses stop working; the answer carries the new ones. */
  regeneratePodcastFeedToken(communityId: string): Observable<PodcastFeedInfoAnswer> {
    return this.post<PodcastFeedInfoAnswer>(`/community/${pathSegment(communityId)}/podcast-library/feed-token/regenerate`);
  }
}
