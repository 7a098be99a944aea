import { MonthValue } from './dashboard-records';

const usDollars = new Intl.NumberFormat('en-US', { maximumFractionDigits: 0 });

function finite(value: number | null | undefined): number {
  return typeof value === 'number' && Number.isFinite(value) ? value : 0;
}

/** "$12,345": whole dollars with thousands separators. */
export function wholeDollars(amount: number | null | undefined): string {
  const value = Math.round(finite(amount));
  return `${value < 0 ? '-' : ''}$${usDollars.format(Math.abs(value))}`;
}

/** A bar's revenue: "$12k" from 10,000, "$1.2k" from 1,000, else whole dollars. */
export function compactRevenue(amount: number | null | undefined): string {
  const value = finite(amount);
  if (value >= 10_000) return `$${usDollars.format(Math.round(value / 1000))}k`;
  if (value >= 1_000) return `$${(Math.round(value / 100) / 10).toFixed(1)}k`;
  return wholeDollars(value);
}

export type TrendDirection = 'up' | 'down' | 'flat';

export function trendDirection(direction: string | null | undefined): TrendDirection {
  return direction === 'up' || direction === 'down' ? direction : 'flat';
}

/** "↗ +4.0% vs last month", "↘ -2.4% vs last month", "→ 0.0% vs last month". */
export function trendText(direction: string | null | undefined, percentage: number | null | undefined): string {
  const kind = trendDirection(direction);
  const arrow = kind === 'up' ? '↗' : kind === 'down' ? '↘' : '→';
  const sign = kind === 'up' ? '+' : kind === 'down' ? '-' : '';
  return `${arrow} ${sign}${Math.abs(finite(percentage)).toFixed(1)}% vs last month`;
}

/** Churn above 5 % is alarming; up to 5 % a warning. */
export function churnTone(churnRate: number | null | undefined): 'red' | 'amber' {
  return finite(churnRate) > 5 ? 'red' : 'amber';
}

export const BAR_AREA_PX = 80;
export const BAR_MIN_PX = 3;

/** Each bar's height in pixels against the largest of its series (at least 1), never below 3. */
export function barHeights(series: readonly MonthValue[]): number[] {
  const max = Math.max(1, ...series.map((entry) => finite(entry.value)));
  return series.map((entry) => Math.max(BAR_MIN_PX, Math.round((finite(entry.value) / max) * BAR_AREA_PX)));
}

export function greeting(now: Date): string {
  const hour = now.getHours();
  if (hour < 12) return 'Good morning';
  if (hour < 17) return 'Good afternoon';
  return 'Good evening';
}

const QUOTES: readonly string[] = [
  "Your audience is waiting. Let's make it count.",
  'Your audience is gathering. Time to set the stage.',
  'The house lights are dimming. Your audience is ready.',
  'Your audience is out there. What will you show them today?',
  "They're finding their seats. You're calling the shots.",
  'The spotlight is yours. Your audience awaits.',
  'Your audience showed up. Now give them a reason to stay.',
  'Behind every great audience is a creator who never stopped preparing.',
  'Your audience is listening. Make every word matter.',
  "The seats are filling up. The stage is set. You're on.",
  'Your audience chose you. Time to deliver.',
  'They came for the show. You built the stage.',
  "Somewhere right now, someone's waiting to hear from you.",
  "Your community is tuning in. What's on the setlist?",
  "The crowd doesn't see the work backstage. But you do.",
];

/** One sentence a day, the same everywhere: whole UTC days since 1970 pick it. */
export function quoteOfTheDay(now: Date): string {
  const days = Math.floor(now.getTime() / 86_400_000);
  return QUOTES[((days % QUOTES.length) + QUOTES.length) % QUOTES.length]!;
}

export interface ActivityBadge {
  label: string;
  tone: 'blue' | 'green' | 'red' | 'orange';
}

const ACTIVITY_BADGES: ReadonlyMap<string, ActivityBadge> = new Map([
  ['new_member', { label: 'New Member', tone: 'blue' }],
  ['post_published', { label: 'Content Published', tone: 'blue' }],
  ['new_subscriber', { label: 'New Subscriber', tone: 'green' }],
  ['subscription_cancelled', { label: 'Cancelled', tone: 'red' }],
  ['dispute_opened', { label: 'Dispute', tone: 'red' }],
  ['dispute_resolved', { label: 'Dispute Resolved', tone: 'orange' }],
]);

export function activityBadge(type: string): ActivityBadge {
  return ACTIVITY_BADGES.get(type) ?? { label: 'Activity', tone: 'blue' };
}
