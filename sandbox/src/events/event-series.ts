/** How an event repeats: 0 not at all, 1 daily, 2 weekly, 3 monthly, 4 yearly. */
export const RecurrenceType = { None: 0, Daily: 1, Weekly: 2, Monthly: 3, Yearly: 4 } as const;

export const maxSeriesLength = 500;

const dayMs = 86_400_000;

/**
 * The occurrences of a series from its first date up to its end (inclusive), all at the first
 * date's UTC time of day. Monthly and yearly series keep the first date's day of the month; in a
 * month without that day (the 31st in April, 29 February in other years) the series falls on the
 * month's last day and goes back to its own day afterwards. Null when the series would pass
 * `limit` occurrences; a series that does not repeat is its first date alone.
 */
export function expandSeries(first: Date, recurrenceType: number, end: Date | null, limit = maxSeriesLength): Date[] | null {
  if (recurrenceType === RecurrenceType.None || end === null) return [new Date(first.getTime())];
  const endMs = end.getTime();
  const dates: Date[] = [];
  for (let index = 0; ; index++) {
    const next = occurrence(first, recurrenceType, index);
    if (next.getTime() > endMs) return dates;
    if (dates.length === limit) return null;
    dates.push(next);
  }
}

function occurrence(first: Date, recurrenceType: number, index: number): Date {
  if (recurrenceType === RecurrenceType.Daily) return new Date(first.getTime() + index * dayMs);
  if (recurrenceType === RecurrenceType.Weekly) return new Date(first.getTime() + index * 7 * dayMs);
  const months = recurrenceType === RecurrenceType.Monthly ? index : index * 12;
  const monthIndex = first.getUTCMonth() + months;
  const year = first.getUTCFullYear() + Math.floor(monthIndex / 12);
  const month = monthIndex % 12;
  const lastDay = new Date(Date.UTC(year, month + 1, 0)).getUTCDate();
  return new Date(
    Date.UTC(year, month, Math.min(first.getUTCDate(), lastDay), first.getUTCHours(), first.getUTCMinutes(), first.getUTCSeconds(), first.getUTCMilliseconds()),
  );
}
