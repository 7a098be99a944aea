import { localDayEnd, localMoment } from '../../core/display/local-date-time';
import { accessProblem } from '../shared/access-choice';
import { CreateEventBody, EventScope, UpdateEventBody } from './creator-event-records';

export const MIN_ONE_TIME_PRICE = 0.5;

/** The editor's fields as the creator left them. */
export interface EventForm {
  title: string;
  description: string;
  /** Local date, YYYY-MM-DD. */
  date: string;
  /** Local time, HH:MM. */
  time: string;
  recurrenceType: number;
  /** Local date of the series' last day, YYYY-MM-DD. */
  until: string;
  isFree: boolean | null;
  planIds: readonly string[];
  price: number | null;
  sendEmail: boolean;
}

export type EventStart = { ok: true; start: Date } | { ok: false; problem: string };

/** The checks every save makes, in order, and the start they leave. */
export function eventStart(form: EventForm): EventStart {
  if (form.title.trim() === '') return { ok: false, problem: 'Title is required' };
  if (!form.date) return { ok: false, problem: 'Event date is required' };
  if (!form.time) return { ok: false, problem: 'Event time is required' };
  if (accessProblem(form.isFree, form.planIds) === 'no-access') return { ok: false, problem: 'Please select an access level' };
  if (form.price !== null && !(form.price >= MIN_ONE_TIME_PRICE)) return { ok: false, problem: 'One-time purchase price must be at least $0.50' };
  const start = localMoment(form.date, form.time);
  if (start.ok) return { ok: true, start: start.moment };
  return {
    ok: false,
    problem:
      start.reason === 'skipped'
        ? 'That time does not exist on this day in your time zone (the clocks move forward). Please choose another time'
        : 'Event date is required',
  };
}

export type SeriesEnd = { ok: true; end: Date } | { ok: false; problem: string };

/** A new series runs to the end of its "Until" day, which must come after the first start. */
export function seriesEnd(until: string, start: Date): SeriesEnd {
  const end = until ? localDayEnd(until) : null;
  if (!end) return { ok: false, problem: 'End date is required for recurring events' };
  if (end.getTime() <= start.getTime()) return { ok: false, problem: 'Recurrence end date must be after the event date' };
  return { ok: true, end };
}

function sharedFields(form: EventForm, start: Date) {
  const isFree = form.isFree === true;
  return {
    title: form.title.trim(),
    description: form.description,
    eventDateUtc: start.toISOString(),
    isFree,
    planIds: isFree ? [] : [...form.planIds],
    oneTimePurchasePrice: form.price,
    sendEmailNotification: form.sendEmail,
  };
}

/** `end` only for a repeating event. */
export function createEventBody(form: EventForm, start: Date, end: Date | null): CreateEventBody {
  const body: CreateEventBody = { ...sharedFields(form, start), recurrenceType: form.recurrenceType };
  if (form.recurrenceType > 0 && end) body.recurrenceEndDateUtc = end.toISOString();
  return body;
}

export function updateEventBody(form: EventForm, start: Date, updateScope: EventScope): UpdateEventBody {
  return { ...sharedFields(form, start), updateScope };
}
