const DAY = 86_400_000;

function clockTime(date: Date): string {
  return date.toLocaleTimeString('en-US', { hour: 'numeric', minute: '2-digit', hour12: true });
}

/** A message bubble's time: "3:04 PM". */
export function inboxMessageTime(value: string): string {
  const time = Date.parse(value);
  return Number.isNaN(time) ? '' : clockTime(new Date(time));
}

function dayStart(date: Date): number {
  return new Date(date.getFullYear(), date.getMonth(), date.getDate()).getTime();
}

/** A thread row's time: the clock time today, "Yesterday", the weekday within a week, else "Jan 5". */
export function inboxThreadTime(value: string | null | undefined, now: Date = new Date()): string {
  const time = value ? Date.parse(value) : Number.NaN;
  if (Number.isNaN(time)) return '';
  const date = new Date(time);
  const days = Math.round((dayStart(now) - dayStart(date)) / DAY);
  if (days <= 0) return clockTime(date);
  if (days === 1) return 'Yesterday';
  if (days < 7) return date.toLocaleDateString('en-US', { weekday: 'short' });
  return date.toLocaleDateString('en-US', { month: 'short', day: 'numeric' });
}
