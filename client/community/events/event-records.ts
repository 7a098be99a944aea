import { ResultEnvelope } from '../../core/records/result-envelope';
import { CommunityEventCard, RecurrenceType } from '../home/community-home-records';

/** One event as its page shows it. */
export interface EventView {
  id: string;
  title: string;
  /** Stored HTML, shown only through `safeHtml`. */
  description?: string | null;
  eventDateUtc: string;
  isFree: boolean;
  recurrenceType?: RecurrenceType | number;
  /** Number of events in the recurring series. */
  seriesCount?: number | null;
  /** The host. */
  createdByName?: string | null;
  /** The fields below come only to the community's administrators, for editing. */
  planIds?: string[] | null;
  /** US dollars; null when the event is not sold on its own. */
  oneTimePurchasePrice?: number | null;
  recurrenceEndDateUtc?: string | null;
}

export interface EventViewAnswer extends ResultEnvelope {
  event?: EventView | null;
}

export interface CommunityEventsFeedAnswer extends ResultEnvelope {
  events?: CommunityEventCard[] | null;
  hasMore?: boolean | null;
}

export interface CommunityEventsMonthAnswer extends ResultEnvelope {
  events?: CommunityEventCard[] | null;
}

/** How the events tab was showing events, carried through an event page and back. */
export type EventsView = 'list' | 'month';
