/**
 * Date and time inputs hold the device's wall clock ("2027-03-28", "09:05"); the platform stores
 * moments in UTC. These turn one into the other in the device's own zone.
 */

function pad(value: number): string {
  return String(value).padStart(2, '0');
}

/** A date input's value ("2027-01-31") for a moment, in local time. */
export function localDateValue(moment: Date): string {
  return `${moment.getFullYear()}-${pad(moment.getMonth() + 1)}-${pad(moment.getDate())}`;
}

/** A time input's value ("09:05", 24-hour) for a moment, in local time. */
export function localTimeValue(moment: Date): string {
  return `${pad(moment.getHours())}:${pad(moment.getMinutes())}`;
}

/** An ISO date-time from the platform as the two input values; empty ones when it is unreadable. */
export function localInputValues(utc: string | null | undefined): { date: string; time: string } {
  const moment = utc ? new Date(utc) : null;
  if (!moment || Number.isNaN(moment.getTime())) return { date: '', time: '' };
  return { date: localDateValue(moment), time: localTimeValue(moment) };
}

/**
 * The entered wall-clock time as a moment. `skipped` is a time the clocks jump over on that day
 * (a daylight-saving start): it never happens there, so it is refused rather than quietly moved
 * by the gap's length. A time that happens twice (the clocks going back) is its first occurrence.
 */
export type LocalMoment = { ok: true; moment: Date } | { ok: false; reason: 'unreadable' | 'skipped' };

export function localMoment(date: string, time: string): LocalMoment {
  const day = /^(\d{4})-(\d{2})-(\d{2})$/.exec(date);
  const clock = /^(\d{2}):(\d{2})$/.exec(time);
  if (!day || !clock) return { ok: false, reason: 'unreadable' };
  const [year, month, dayOfMonth, hour, minute] = [day[1], day[2], day[3], clock[1], clock[2]].map(Number) as [number, number, number, number, number];
  if (month < 1 || month > 12 || hour > 23 || minute > 59) return { ok: false, reason: 'unreadable' };
  const moment = new Date(year, month - 1, dayOfMonth, hour, minute);
  if (Number.isNaN(moment.getTime()) || moment.getDate() !== dayOfMonth || moment.getMonth() !== month - 1) return { ok: false, reason: 'unreadable' };
  // Inside a gap the Date moves the clock on; reading back a different wall clock tells it apart.
  if (moment.getHours() !== hour || moment.getMinutes() !== minute) return { ok: false, reason: 'skipped' };
  return { ok: true, moment };
}

/** The last minute of a local day (23:59), for "until" dates that include their whole day. */
export function localDayEnd(date: string): Date | null {
  const end = localMoment(date, '23:59');
  return end.ok ? end.moment : null;
}

/** The device's IANA zone name ("Europe/Berlin"); empty when the platform names none. */
export function deviceTimeZone(): string {
  try {
    return Intl.DateTimeFormat().resolvedOptions().timeZone ?? '';
  } catch {
    return '';
  }
}
