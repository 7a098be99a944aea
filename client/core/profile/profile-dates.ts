const DAY_MS = 24 * 60 * 60 * 1000;

function parsed(value: string | null | undefined): Date | null {
  if (!value) return null;
  const date = new Date(value);
  return Number.isNaN(date.getTime()) ? null : date;
}

/** Whole calendar days from the day of `then` to the day of `now`, in local time. */
function calendarDaysBetween(then: Date, now: Date): number {
  const startOf = (date: Date) => Date.UTC(date.getFullYear(), date.getMonth(), date.getDate());
  return Math.round((startOf(now) - startOf(then)) / DAY_MS);
}

/** When a device was last active: "Today", "Yesterday", "3 days ago", then its local date. */
export function lastActiveText(value: string | null | undefined, now: Date = new Date()): string {
  const then = parsed(value);
  if (!then) return 'Unknown';
  const days = calendarDaysBetween(then, now);
  if (days <= 0) return 'Today';
  if (days === 1) return 'Yesterday';
  if (days < 7) return `${days} days ago`;
  return then.toLocaleDateString();
}

/** How long ago someone was blocked: "today", "yesterday", "3d ago", then month and day ("Mar 5"). */
export function blockedAgeText(value: string | null | undefined, now: Date = new Date()): string {
  const then = parsed(value);
  if (!then) return '';
  const days = calendarDaysBetween(then, now);
  if (days <= 0) return 'today';
  if (days === 1) return 'yesterday';
  if (days < 7) return `${days}d ago`;
  return then.toLocaleDateString('en-US', { month: 'short', day: 'numeric' });
}
