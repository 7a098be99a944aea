import { ListedBillingPlan } from '../../community/checkout/checkout.api';
import { EmailSequence, EmailSequenceStep, EmailTier } from './email-records';

export type Tone = 'green' | 'yellow' | 'grey' | 'red' | 'blue';

const typeLabels: Record<string, string> = { Post: 'Post', Event: 'Event', DirectEmail: 'Email' };
const statusTones: Record<string, Tone> = { Sent: 'green', Processing: 'yellow', Pending: 'grey', Failed: 'red' };

/** A history row's kind: direct e-mails read "Email"; kinds this page does not know show as they are. */
export function contentTypeLabel(type: string): string {
  return typeLabels[type] ?? type;
}

export function broadcastStatusTone(status: string): Tone {
  return statusTones[status] ?? 'grey';
}

/** "Jan 5, 2027, 14:03": short month, day, year, hour and minutes. */
export function historyDate(iso: string): string {
  const date = new Date(iso);
  if (Number.isNaN(date.getTime())) return '';
  return date.toLocaleString('en-US', { month: 'short', day: 'numeric', year: 'numeric', hour: '2-digit', minute: '2-digit', hour12: false });
}

/** The tiers an e-mail can target: the community's paid, active plans. */
export function emailTiers(plans: readonly ListedBillingPlan[]): EmailTier[] {
  return plans.filter((plan) => plan.isFree === false && plan.isActive !== false).map((plan) => ({ id: plan.id, name: plan.name, priceMonthly: plan.priceMonthly }));
}

export function tierPrice(tier: EmailTier): string {
  return `$${tier.priceMonthly}/mo`;
}

/** The editor's empty document is one empty paragraph: no body at all. */
export function hasEmailBody(html: string): boolean {
  const trimmed = html.trim();
  return trimmed !== '' && trimmed !== '<p></p>';
}

export interface ComposeState {
  limitReached: boolean;
  sending: boolean;
  subject: string;
  body: string;
  specificTiers: boolean;
  chosenTiers: number;
}

export function canSendEmail(state: ComposeState): boolean {
  return (
    !state.limitReached &&
    !state.sending &&
    state.subject.trim() !== '' &&
    hasEmailBody(state.body) &&
    (!state.specificTiers || state.chosenTiers > 0)
  );
}

/** A sequence's audience: " All Paid " or its plans' names, ids without a plan reading "Unknown". */
export function sequenceTarget(sequence: EmailSequence, plans: readonly { id: string; name: string }[]): string {
  if (sequence.targetAllPaid) return ' All Paid ';
  return (sequence.planTargetIds ?? []).map((id) => plans.find((plan) => plan.id === id)?.name ?? 'Unknown').join(', ');
}

/** Steps in sending order: by day, then their own order. */
export function orderedSteps(steps: readonly EmailSequenceStep[]): EmailSequenceStep[] {
  return [...steps].sort((a, b) => a.delayDays - b.delayDays || a.sortOrder - b.sortOrder);
}

/** A new step's day: 1 for the first, else one after the latest. */
export function nextStepDay(steps: readonly EmailSequenceStep[]): number {
  return steps.length === 0 ? 1 : Math.max(...steps.map((step) => step.delayDays)) + 1;
}
