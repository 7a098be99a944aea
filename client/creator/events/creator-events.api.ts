import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { queryParams } from '../../core/api/query-params';
import { PagedResult } from '../../core/records/result-envelope';

/** One event as the creator's event list shows it. */
export interface CreatorEventListItem {
  id: string;
  title: string;
  /** ISO 8601, UTC */
  eventDateUtc: string;
  isFree: boolean;
  planIds?: string[] | null;
  recurrenceType: number;
  recurrenceGroupId?: string | null;
  createdByName?: string | null;
}

export type CreatorEventsFilter = 'upcoming' | 'past';

export interface CreatorEventsQuery {
  search?: string;
  filter?: CreatorEventsFilter;
  page?: number;
  pageSize?: number;
}

export interface CreatorEventsAnswer extends PagedResult {
  events?: CreatorEventListItem[] | null;
}

/** The administered community's events as the creator manages them. */
@Injectable({ providedIn: 'root' })
export class CreatorEventsApi extends PlatformApi {
  /** Each query value travels only when given; without any the server lists every event. */
  getEvents(communityId: string, query: CreatorEventsQuery = {}): Observable<CreatorEventsAnswer> {
    return this.get<CreatorEventsAnswer>(`/community/${pathSegment(communityId)}/events`, {
      params: queryParams({ search: query.search, filter: query.filter, page: query.page, pageSize: query.pageSize }),
    });
  }
}
