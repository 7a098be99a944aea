const MINUTE = 60_000;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;

function elapsed(timestamp: string, now: Date): number | null {
  const time = Date.parse(timestamp);
  return Number.isNaN(time) ? null : Math.max(0, now.getTime() - time);
}

/** The bell's age text: "Just now", "5m ago", "3h ago", "Yesterday", "4d ago", else "Mar 4". */
export function topBarAge(timestamp: string, now: Date = new Date()): string {
  const age = elapsed(timestamp, now);
  if (age === null) return '';
  if (age < MINUTE) return 'Just now';
  if (age < HOUR) return `${Math.floor(age / MINUTE)}m ago`;
  if (age < DAY) return `${Math.floor(age / HOUR)}h ago`;
  const days = Math.floor(age / DAY);
  if (days === 1) return 'Yesterday';
  if (days < 30) return `${days}d ago`;
  return new Date(timestamp).toLocaleDateString('en-US', { month: 'short', day: 'numeric' });
}

/** The notifications page's age text: "just now", "5m ago", "3h ago", "4d ago", else "2mo ago". */
export function pageAge(timestamp: string, now: Date = new Date()): string {
  const age = elapsed(timestamp, now);
  if (age === null) return '';
  if (age < MINUTE) return 'just now';
  if (age < HOUR) return `${Math.floor(age / MINUTE)}m ago`;
  if (age < DAY) return `${Math.floor(age / HOUR)}h ago`;
  const days = Math.floor(age / DAY);
  if (days < 30) return `${days}d ago`;
  return `${Math.floor(days / 30)}mo ago`;
}
