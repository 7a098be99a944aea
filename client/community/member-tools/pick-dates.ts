export interface PickDate {
  text: string;
  /** The same calendar day as today (drawn green and bold). */
  today: boolean;
}

/** "Today" on the same local calendar day, else en-US month/day/two-digit year ("3/7/25"). */
export function pickDate(iso: string | null | undefined, now: Date = new Date()): PickDate {
  const date = iso ? new Date(iso) : null;
  if (!date || Number.isNaN(date.getTime())) return { text: '—', today: false };
  const today = date.getFullYear() === now.getFullYear() && date.getMonth() === now.getMonth() && date.getDate() === now.getDate();
  return today ? { text: 'Today', today } : { text: shortDate(date), today };
}

/** en-US numeric short date ("3/7/25"); "—" when there is none. */
export function shortDate(value: Date | string | null | undefined): string {
  const date = typeof value === 'string' ? new Date(value) : value;
  if (!date || Number.isNaN(date.getTime())) return '—';
  return date.toLocaleDateString('en-US', { month: 'numeric', day: 'numeric', year: '2-digit' });
}
