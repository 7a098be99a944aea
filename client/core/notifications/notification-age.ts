const MINUTE = 60_000;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;

interface AgeTexts {
  justNow: string;
  /** Whole days from 1 up to 29; undefined leaves it to "Nd ago". */
  days?: (days: number) => string | undefined;
  /** 30 days and older. */
  older: (days: number, time: Date) => string;
}

function ageText(timestamp: string, now: Date, texts: AgeTexts): string {
  const time = Date.parse(timestamp);
  if (Number.isNaN(time)) return '';
  const age = Math.max(0, now.getTime() - time);
  if (age < MINUTE) return texts.justNow;
  if (age < HOUR) return `${Math.floor(age / MINUTE)}m ago`;
  if (age < DAY) return `${Math.floor(age / HOUR)}h ago`;
  const days = Math.floor(age / DAY);
  if (days < 30) return texts.days?.(days) ?? `${days}d ago`;
  return texts.older(days, new Date(time));
}

/** The bell's age text: "Just now", "5m ago", "3h ago", "Yesterday", "4d ago", else "Mar 4". */
export function topBarAge(timestamp: string, now: Date = new Date()): string {
  return ageText(timestamp, now, {
    justNow: 'Just now',
    days: (days) => (days === 1 ? 'Yesterday' : undefined),
    older: (_, time) => time.toLocaleDateString('en-US', { month: 'short', day: 'numeric' }),
  });
}

/** The notifications page's age text: "just now", "5m ago", "3h ago", "4d ago", else "2mo ago". */
export function pageAge(timestamp: string, now: Date = new Date()): string {
  return ageText(timestamp, now, { justNow: 'just now', older: (days) => `${Math.floor(days / 30)}mo ago` });
}

/** The creator dashboard's activity age: like the bell's, but older entries show their local date. */
export function activityAge(timestamp: string, now: Date = new Date()): string {
  return ageText(timestamp, now, {
    justNow: 'Just now',
    days: (days) => (days === 1 ? 'Yesterday' : undefined),
    older: (_, time) => time.toLocaleDateString(),
  });
}

/** The support pages' age text: "just now", "5m ago", "3h ago", "4d ago", "2mo ago", else "1y ago". */
export function caseAge(timestamp: string, now: Date = new Date()): string {
  return ageText(timestamp, now, {
    justNow: 'just now',
    older: (days) => (Math.floor(days / 30) < 12 ? `${Math.floor(days / 30)}mo ago` : `${Math.floor(days / 365)}y ago`),
  });
}

/** Developer tools' age text ("Last Used", deliveries): "Just now", "5m ago", "3h ago", "4d ago", else the local date. */
export function usageAge(timestamp: string, now: Date = new Date()): string {
  return ageText(timestamp, now, { justNow: 'Just now', older: (_, time) => time.toLocaleDateString() });
}
