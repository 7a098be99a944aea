const MINUTE = 60_000;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;

/** The last message's time in the conversation list: "now", minutes, hours, days, then month and day. */
export function conversationTime(at: string | null, now: Date = new Date()): string {
  if (!at) return '';
  const time = new Date(at);
  if (Number.isNaN(time.getTime())) return '';
  const elapsed = now.getTime() - time.getTime();
  if (elapsed < MINUTE) return 'now';
  if (elapsed < HOUR) return `${Math.floor(elapsed / MINUTE)}m`;
  if (elapsed < DAY) return `${Math.floor(elapsed / HOUR)}h`;
  if (elapsed < 7 * DAY) return `${Math.floor(elapsed / DAY)}d`;
  return time.toLocaleDateString(undefined, { month: 'short', day: 'numeric' });
}
