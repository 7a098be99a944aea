import type { BillingPlanStore } from '../communities/billing-plan-store.js';
import { readOneTimePrice, readPlanIds } from '../communities/paid-access-input.js';
import { badRequest } from '../http/api-error.js';
import { characterCount } from '../http/character-count.js';
import { parseInstant } from '../http/instant-text.js';
import type { JsonObject } from '../http/json-body.js';
import { RecurrenceType } from './event-series.js';

export const maxEventTitleLength = 200;
const maxDescriptionLength = 500_000;

/** What every save of the event editor carries, checked. */
export interface EventInput {
  title: string;
  description: string;
  /** milliseconds */
  eventDateUtc: number;
  isFree: boolean;
  planIds: string[];
  oneTimePurchasePrice: number | null;
  sendEmailNotification: boolean;
}

export interface NewEventInput extends EventInput {
  recurrenceType: number;
  /** milliseconds; null for an event that does not repeat */
  recurrenceEndDateUtc: number | null;
}

export type UpdateScope = 'single' | 'series';

export function readEventInput(body: JsonObject, communityId: string, plans: BillingPlanStore): EventInput {
  const rawTitle = body.title ?? '';
  if (typeof rawTitle !== 'string') throw badRequest('title must be text');
  const title = rawTitle.trim();
  if (title === '') throw badRequest('Title is required');
  if (characterCount(title) > maxEventTitleLength) throw badRequest(`Title must be at most ${maxEventTitleLength} characters`);
  const description = body.description ?? '';
  if (typeof description !== 'string') throw badRequest('description must be text');
  if (description.length > maxDescriptionLength) throw badRequest(`description must be at most ${maxDescriptionLength} characters`);
  const eventDateUtc = readInstant(body.eventDateUtc, 'Event date is required', 'eventDateUtc must be an ISO 8601 date and time with a time zone');
  if (typeof body.isFree !== 'boolean') throw badRequest('isFree must be true or false');
  const planIds = readPlanIds(body, communityId, plans);
  const notify = body.sendEmailNotification ?? false;
  if (typeof notify !== 'boolean') throw badRequest('sendEmailNotification must be true or false');
  return {
    title,
    description,
    eventDateUtc,
    isFree: body.isFree,
    planIds: body.isFree ? [] : planIds,
    oneTimePurchasePrice: readOneTimePrice(body),
    sendEmailNotification: notify,
  };
}

/** A new event also says how it repeats; a repeating one needs an end after its first date. */
export function readNewEventInput(body: JsonObject, communityId: string, plans: BillingPlanStore): NewEventInput {
  const input = readEventInput(body, communityId, plans);
  const recurrenceType = body.recurrenceType ?? RecurrenceType.None;
  if (typeof recurrenceType !== 'number' || !Number.isInteger(recurrenceType) || recurrenceType < 0 || recurrenceType > RecurrenceType.Yearly) {
    throw badRequest('recurrenceType must be 0 (does not repeat) to 4 (yearly)');
  }
  if (recurrenceType === RecurrenceType.None) return { ...input, recurrenceType, recurrenceEndDateUtc: null };
  const end = readInstant(body.recurrenceEndDateUtc, 'End date is required for recurring events', 'recurrenceEndDateUtc must be an ISO 8601 date and time with a time zone');
  if (end <= input.eventDateUtc) throw badRequest('Recurrence end date must be after the event date');
  return { ...input, recurrenceType, recurrenceEndDateUtc: end };
}

export function readUpdateScope(value: unknown, field: string): UpdateScope {
  const scope = value ?? 'single';
  if (scope !== 'single' && scope !== 'series') throw badRequest(`${field} must be "single" or "series"`);
  return scope;
}

function readInstant(value: unknown, missing: string, malformed: string): number {
  if (value === undefined || value === null || value === '') throw badRequest(missing);
  const at = typeof value === 'string' ? parseInstant(value) : null;
  // Years the calendar can show: a date far outside them is a typing slip, not an event.
  if (at === null || at < Date.UTC(1970, 0, 1) || at >= Date.UTC(10000, 0, 1)) throw badRequest(malformed);
  return at;
}
