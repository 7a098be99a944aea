const DAY_MS = 24 * 60 * 60 * 1000;

function parsed(value: string | null | undefined): Date | null {
  if (!value) return null;
  const date = new Date(value);
  return Number.isNaN(date.getTime()) ? null : date;
}

/** Whole local calendar days from `date` to `now` (negative for the future). */
function calendarDaysBetween(date: Date, now: Date): number {
  const startOf = (day: Date) => new Date(day.getFullYear(), day.getMonth(), day.getDate()).getTime();
  // Rounded: a day across a daylight-saving change is 23 or 25 hours long.
  return Math.round((startOf(now) - startOf(date)) / DAY_MS);
}

/** "Mar 5, 2026": the post page's date. */
export function postDate(value: string | null | undefined): string {
  const date = parsed(value);
  return date ? date.toLocaleDateString('en-US', { month: 'short', day: 'numeric', year: 'numeric' }) : '';
}

/** A comment's date on the post page: future "Just now", "Today", "Yesterday", "{n}d ago" within a week, else the post date. */
export function commentDate(value: string | null | undefined, now: Date = new Date()): string {
  const date = parsed(value);
  if (!date) return '';
  if (date.getTime() > now.getTime()) return 'Just now';
  const days = calendarDaysBetween(date, now);
  if (days <= 0) return 'Today';
  if (days === 1) return 'Yesterday';
  if (days < 7) return `${days}d ago`;
  return postDate(value);
}

/** The feeds' date: "Today", "Yesterday", "{d}d ago", "{w}w ago" within 30 days, else "Mar 5" (with the year when not this year). */
export function feedDate(value: string | null | undefined, now: Date = new Date()): string {
  const date = parsed(value);
  if (!date) return '';
  const days = calendarDaysBetween(date, now);
  if (days <= 0) return 'Today';
  if (days === 1) return 'Yesterday';
  if (days < 7) return `${days}d ago`;
  if (days < 30) return `${Math.floor(days / 7)}w ago`;
  const sameYear = date.getFullYear() === now.getFullYear();
  return date.toLocaleDateString('en-US', sameYear ? { month: 'short', day: 'numeric' } : { month: 'short', day: 'numeric', year: 'numeric' });
}
