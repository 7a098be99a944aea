import { PagedResult, ResultEnvelope } from '../../core/records/result-envelope';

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

/** What a single occurrence or the whole series it belongs to is changed or deleted as. */
export type EventScope = 'single' | 'series';

/** The fields a create and an update share. */
interface EventBodyFields {
  title: string;
  /** Rich editor HTML. */
  description: string;
  /** ISO 8601, UTC */
  eventDateUtc: string;
  isFree: boolean;
  planIds: string[];
  /** US dollars; null when the event is not sold on its own. */
  oneTimePurchasePrice: number | null;
  sendEmailNotification: boolean;
}

export interface CreateEventBody extends EventBodyFields {
  recurrenceType: number;
  /** ISO 8601, UTC; only for a repeating event. */
  recurrenceEndDateUtc?: string;
}

/** The repetition is fixed once the event exists, so an update does not carry it. */
export interface UpdateEventBody extends EventBodyFields {
  updateScope: EventScope;
}

export interface CreateEventAnswer extends ResultEnvelope {
  event?: { id: string } | null;
}
