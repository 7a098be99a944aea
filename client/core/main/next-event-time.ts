const HOUR_MS = 3_600_000;
const DAY_MS = 24 * HOUR_MS;

function clockTime(date: Date): string {
  return date.toLocaleTimeString('en-US', { hour: 'numeric', minute: '2-digit' });
}

/** When the next event starts, as the community sidebar words it. */
export function nextEventTimeText(eventDate: Date, now: Date): string {
  const until = eventDate.getTime() - now.getTime();
  const days = Math.floor(until / DAY_MS);
  if (days <= 0) {
    const hours = Math.floor(until / HOUR_MS);
    if (hours <= 0) return 'Starting soon';
    return hours === 1 ? 'In 1 hour' : `In ${hours} hours`;
  }
  if (days === 1) return `Tomorrow at ${clockTime(eventDate)}`;
  if (days < 7) return `${eventDate.toLocaleDateString('en-US', { weekday: 'short' })} at ${clockTime(eventDate)}`;
  return `${eventDate.toLocaleDateString('en-US', { month: 'short', day: 'numeric' })} at ${clockTime(eventDate)}`;
}

/** The earliest event that starts now or later. */
export function nextEvent<E extends { eventDateUtc: string }>(events: readonly E[], now: Date): E | undefined {
  let best: { event: E; time: number } | undefined;
  for (const event of events) {
    const time = Date.parse(event.eventDateUtc);
    if (Number.isNaN(time) || time < now.getTime()) continue;
    if (!best || time < best.time) best = { event, time };
  }
  return best?.event;
}
