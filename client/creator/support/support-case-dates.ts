import { memberDate } from '../members/member-display';

/** "Jan 5, 2027 at 3:04 PM", in local time; empty for no date. */
export function caseMessageDate(value: string | null | undefined): string {
  const time = value ? Date.parse(value) : Number.NaN;
  if (Number.isNaN(time)) return '';
  return `${memberDate(value)} at ${new Date(time).toLocaleTimeString('en-US', { hour: 'numeric', minute: '2-digit', hour12: true })}`;
}
