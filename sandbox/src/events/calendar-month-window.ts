/**
 * Local months run up to 14 hours ahead of UTC (UTC+14) and 12 behind it, so a month asked for
 * by number reaches 14 hours beyond the UTC month on either side: every time zone's local month
 * is inside, and the client keeps the events of its own local month.
 */
const marginMs = 14 * 3_600_000;
const lastInstant = Date.UTC(9999, 11, 31, 23, 59, 59, 999);

export interface CalendarMonthWindow {
  /** inclusive, ISO 8601 */
  from: string;
  /** exclusive, ISO 8601; null past the last instant an ISO text with a four-digit year names */
  until: string | null;
}

/** `month` counts from 1. */
export function calendarMonthWindow(year: number, month: number): CalendarMonthWindow {
  const start = Date.UTC(year, month - 1, 1) - marginMs;
  const end = Date.UTC(year, month, 1) + marginMs;
  // Past year 9999 the ISO text grows a sign and would sort before every stored date.
  return { from: new Date(start).toISOString(), until: end > lastInstant ? null : new Date(end).toISOString() };
}
