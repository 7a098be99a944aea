import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { queryParams } from '../../core/api/query-params';
import { CommunityEventsFeedAnswer, CommunityEventsMonthAnswer, EventViewAnswer } from './event-records';

/** Community events as members read them: the list pages, a calendar month and one event. */
@Injectable({ providedIn: 'root' })
export class EventsApi extends PlatformApi {
  getCommunityEventsFeed(communityId: string, page: number, pageSize = 20): Observable<CommunityEventsFeedAnswer> {
    return this.get<CommunityEventsFeedAnswer>(`/community/${pathSegment(communityId)}/events/feed`, { params: queryParams({ page, pageSize }) });
  }

  /** `month` counts from 1 (January). */
  getCommunityEventsForMonth(communityId: string, year: number, month: number): Observable<CommunityEventsMonthAnswer> {
    return this.get<CommunityEventsMonthAnswer>(`/community/${pathSegment(communityId)}/events/month`, { params: queryParams({ year, month }) });
  }

  getEvent(communityId: string, eventId: string): Observable<EventViewAnswer> {
    return this.get<EventViewAnswer>(`/community/${pathSegment(communityId)}/events/${pathSegment(eventId)}`);
  }

  getEventBySlug(communitySlug: string, eventSlug: string): Observable<EventViewAnswer> {
    return this.get<EventViewAnswer>(`/community/by-slug/${pathSegment(communitySlug)}/events/${pathSegment(eventSlug)}`);
  }
}
