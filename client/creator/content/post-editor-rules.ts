/** Words of the post as members read it: tags and non-breaking spaces count as blanks. */
export function postWordCount(html: string): number {
  const text = html.replace(/<[^>]*>/g, ' ').replace(/&nbsp;/g, ' ').trim();
  return text === '' ? 0 : text.split(/\s+/).filter(Boolean).length;
}

export function readTimeText(words: number): string {
  return `${Math.max(1, Math.ceil(words / 200))} min read`;
}

/** The local date and time inputs as one moment; null when either is empty or unreadable. */
export function scheduledMoment(date: string, time: string): Date | null {
  const day = /^(\d{4})-(\d{2})-(\d{2})$/.exec(date);
  const clock = /^(\d{2}):(\d{2})$/.exec(time);
  if (!day || !clock) return null;
  const moment = new Date(Number(day[1]), Number(day[2]) - 1, Number(day[3]), Number(clock[1]), Number(clock[2]));
  return Number.isNaN(moment.getTime()) ? null : moment;
}

/** "Jan 12, 2027 at 3:30 PM": the badge of a scheduled post. */
export function scheduledBadgeText(publishedAt: string): string {
  const moment = new Date(publishedAt);
  const day = moment.toLocaleDateString('en-US', { month: 'short', day: 'numeric', year: 'numeric' });
  return `${day} at ${moment.toLocaleTimeString('en-US', { hour: 'numeric', minute: '2-digit' })}`;
}

/** " Will publish on Jan 12, 2027 at 3:30 PM" in the scheduler. */
export function willPublishText(moment: Date): string {
  const day = moment.toLocaleDateString('en-US', { dateStyle: 'medium' });
  return `Will publish on ${day} at ${moment.toLocaleTimeString('en-US', { timeStyle: 'short' })}`;
}

/** "3:05 PM": when the last save went through. */
export function savedAtText(moment: Date): string {
  return moment.toLocaleTimeString('en-US', { hour: 'numeric', minute: '2-digit', hour12: true });
}

export const MIN_ONE_TIME_PRICE = 0.5;

/** The checks of a save, in order; null when it may go. */
export function postSaveProblem(title: string, isFree: boolean | null, price: number | null): string | null {
  if (title.trim() === '') return 'Title is required';
  if (isFree === null) return 'Please select an access level';
  if (price !== null && !(price >= MIN_ONE_TIME_PRICE)) return 'One-time purchase price must be at least $0.50';
  return null;
}
