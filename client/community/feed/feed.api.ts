import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { PlatformApi } from '../../core/api/platform-api';
import { queryParams } from '../../core/api/query-params';
import { FeedAnswer } from './feed-records';

export const FEED_PAGE_SIZE = 20;

/** The member's global feed: community posts and status posts merged, paged by cursor. */
@Injectable({ providedIn: 'root' })
export class FeedApi extends PlatformApi {
  /** The first page sends no cursor; later pages send the previous answer's `nextCursor`. */
  getFeed(cursor: string | null = null, pageSize = FEED_PAGE_SIZE): Observable<FeedAnswer> {
    return this.get<FeedAnswer>('/feed', { params: queryParams({ pageSize, cursor: cursor ?? undefined }) });
  }
}
