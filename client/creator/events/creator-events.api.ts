import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { queryParams } from '../../core/api/query-params';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { CreateEventAnswer, CreateEventBody, CreatorEventsAnswer, CreatorEventsQuery, EventScope, UpdateEventBody } from './creator-event-records';

function events(communityId: string): string {
  return `/community/${pathSegment(communityId)}/events`;
}

function oneEvent(communityId: string, eventId: string): string {
  return `${events(communityId)}/${pathSegment(eventId)}`;
}

/** The administered community's events as the creator manages them; one event is read with `EventsApi.getEvent`. */
@Injectable({ providedIn: 'root' })
export class CreatorEventsApi extends PlatformApi {
  /** Each query value travels only when given; without any the server lists every event. */
  getEvents(communityId: string, query: CreatorEventsQuery = {}): Observable<CreatorEventsAnswer> {
    return this.get<CreatorEventsAnswer>(events(communityId), {
      params: queryParams({ search: query.search, filter: query.filter, page: query.page, pageSize: query.pageSize }),
    });
  }

  createEvent(communityId: string, body: CreateEventBody): Observable<CreateEventAnswer> {
    return this.post<CreateEventAnswer>(events(communityId), body);
  }

  updateEvent(communityId: string, eventId: string, body: UpdateEventBody): Observable<ResultEnvelope> {
    return this.put<ResultEnvelope>(oneEvent(communityId, eventId), body);
  }

  deleteEvent(communityId: string, eventId: string, scope: EventScope = 'single'): Observable<ResultEnvelope> {
    return this.remove<ResultEnvelope>(oneEvent(communityId, eventId), undefined, { params: queryParams({ scope }) });
  }
}
