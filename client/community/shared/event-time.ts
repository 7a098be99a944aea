/**
 * When an event happens, as members read it: the badges, the countdown, the date texts and the
 * month calendar. Every date shown is the event's instant in the viewer's local time zone; `now`
 * is always passed in so that a render (and a test) sees one moment.
 */

const MINUTE_MS = 60 * 1000;
const HOUR_MS = 60 * MINUTE_MS;
const DAY_MS = 24 * HOUR_MS;

export type EventListBadge = 'Past' | 'Starting Soon' | 'Today' | 'Tomorrow' | 'This Week' | 'Upcoming';
export type EventPageBadge = 'Past Event' | 'Starting Soon' | 'Today' | 'Tomorrow' | 'This Week' | 'Upcoming';

/** The instant of an ISO 8601 text, or null when it is missing or unreadable. */
export function eventInstant(value: string | null | undefined): Date | null {
  if (!value) return null;
  const date = new Date(value);
  return Number.isNaN(date.getTime()) ? null : date;
}

export function isPastEvent(value: string | null | undefined, now: Date): boolean {
  const start = eventInstant(value);
  return start !== null && start.getTime() < now.getTime();
}

function localDayStart(date: Date): number {
  return new Date(date.getFullYear(), date.getMonth(), date.getDate()).getTime();
}

/**
 * The list's badge: past, within the hour, else by local calendar days from today to the event's
 * day. Rounded, because a day across a daylight-saving change lasts 23 or 25 hours.
 */
export function eventListBadge(value: string | null | undefined, now: Date): EventListBadge | null {
  const start = eventInstant(value);
  if (!start) return null;
  const ahead = start.getTime() - now.getTime();
  if (ahead < 0) return 'Past';
  if (ahead <= HOUR_MS) return 'Starting Soon';
  const days = Math.round((localDayStart(start) - localDayStart(now)) / DAY_MS);
  if (days <= 0) return 'Today';
  if (days === 1) return 'Tomorrow';
  if (days <= 7) return 'This Week';
  return 'Upcoming';
}

/** The event page's badge, by elapsed time until the start. */
export function eventPageBadge(value: string | null | undefined, now: Date): EventPageBadge | null {
  const start = eventInstant(value);
  if (!start) return null;
  const ahead = start.getTime() - now.getTime();
  if (ahead < 0) return 'Past Event';
  if (ahead <= HOUR_MS) return 'Starting Soon';
  if (ahead <= DAY_MS) return 'Today';
  if (ahead <= 2 * DAY_MS) return 'Tomorrow';
  if (ahead <= 7 * DAY_MS) return 'This Week';
  return 'Upcoming';
}

function counted(count: number, unit: string): string {
  return `in ${count} ${unit}${count === 1 ? '' : 's'}`;
}

/** "in 5 minutes", "in 1 day", "in 2 months" (every unit rounded down); null once the start has come. */
export function eventCountdown(value: string | null | undefined, now: Date): string | null {
  const start = eventInstant(value);
  if (!start) return null;
  const ahead = start.getTime() - now.getTime();
  if (ahead <= 0) return null;
  const minutes = Math.floor(ahead / MINUTE_MS);
  if (minutes < 60) return counted(minutes, 'minute');
  const hours = Math.floor(ahead / HOUR_MS);
  if (hours < 24) return counted(hours, 'hour');
  const days = Math.floor(ahead / DAY_MS);
  if (days < 30) return counted(days, 'day');
  return counted(Math.floor(days / 30), 'month');
}

/** ICU writes a narrow no-break space before AM/PM in some versions and a plain one in others. */
function plainSpaces(text: string): string {
  return text.replace(/[\u202f\u00a0]/g, ' ');
}

/** "7:05 PM": local hour and two-digit minute. */
export function eventTime(date: Date): string {
  return plainSpaces(date.toLocaleTimeString('en-US', { hour: 'numeric', minute: '2-digit' }));
}

/** "DEC": the upper-case short month of the date blocks. */
export function eventMonthShort(date: Date): string {
  return date.toLocaleDateString('en-US', { month: 'short' }).toUpperCase();
}

/** "Fri, Dec 5, 2025 at 7:05 PM": the list card's line. */
export function eventCardDateTime(date: Date): string {
  const day = date.toLocaleDateString('en-US', { weekday: 'short', month: 'short', day: 'numeric', year: 'numeric' });
  return `${plainSpaces(day)} at ${eventTime(date)}`;
}

/** "Friday, December 5, 2025 at 7:05 PM": the event page's hero line. */
export function eventFullDateTime(date: Date): string {
  const day = date.toLocaleDateString('en-US', { weekday: 'long', month: 'long', day: 'numeric', year: 'numeric' });
  return `${plainSpaces(day)} at ${eventTime(date)}`;
}

/** "Friday, Dec 5, 2025": the date of the event page's "Date & Time" card. */
export function eventDetailDate(date: Date): string {
  return plainSpaces(date.toLocaleDateString('en-US', { weekday: 'long', month: 'short', day: 'numeric', year: 'numeric' }));
}

/** "December 2025" for a month given as 0–11. */
export function calendarMonthLabel(year: number, month: number): string {
  return new Date(year, month, 1).toLocaleDateString('en-US', { month: 'long', year: 'numeric' });
}

/** "December 5, 2025" for a day of a month given as 0–11. */
export function calendarDayLabel(year: number, month: number, day: number): string {
  return new Date(year, month, day).toLocaleDateString('en-US', { month: 'long', day: 'numeric', year: 'numeric' });
}

export interface CalendarDay {
  /** 1 to the month's length. */
  day: number;
  /** Local midnight of that day. */
  date: Date;
}

export interface MonthGrid {
  /** Empty cells before the first day: its weekday, Sunday 0. */
  leadingBlanks: number;
  days: CalendarDay[];
}

/**
 * The days of a local calendar month (0–11). Each day is built from its local date: stepping by
 * 24 hours or reading UTC days would repeat or skip a day around daylight-saving changes and
 * shift whole months east or west of UTC.
 */
export function monthGrid(year: number, month: number): MonthGrid {
  const length = new Date(year, month + 1, 0).getDate();
  const days: CalendarDay[] = [];
  for (let day = 1; day <= length; day++) days.push({ day, date: new Date(year, month, day) });
  return { leadingBlanks: new Date(year, month, 1).getDay(), days };
}

export function isSameLocalDay(date: Date, year: number, month: number, day: number): boolean {
  return date.getFullYear() === year && date.getMonth() === month && date.getDate() === day;
}

/**
 * The events of a local calendar month (0–11) by day of the month, each day in the given order.
 * Year and month count as much as the day: a month's answer also carries events of the
 * neighbouring days across UTC, and those belong to no cell of this month.
 */
export function eventsByDay<T extends { eventDateUtc: string }>(events: readonly T[], year: number, month: number): Map<number, T[]> {
  const byDay = new Map<number, T[]>();
  for (const event of events) {
    const start = eventInstant(event.eventDateUtc);
    if (!start || start.getFullYear() !== year || start.getMonth() !== month) continue;
    const day = start.getDate();
    const list = byDay.get(day);
    if (list) list.push(event);
    else byDay.set(day, [event]);
  }
  return byDay;
}

/** The events that start on one local day (month 0–11), in the given order. */
export function eventsOnDay<T extends { eventDateUtc: string }>(events: readonly T[], year: number, month: number, day: number): T[] {
  return events.filter((event) => {
    const start = eventInstant(event.eventDateUtc);
    return start !== null && isSameLocalDay(start, year, month, day);
  });
}

/** 1 "Daily", 2 "Weekly", 3 "Monthly", 4 "Yearly"; none for 0 or anything unknown. */
export function recurrenceLabel(type: number | null | undefined): string | null {
  switch (type) {
    case 1:
      return 'Daily';
    case 2:
      return 'Weekly';
    case 3:
      return 'Monthly';
    case 4:
      return 'Yearly';
    default:
      return null;
  }
}
