export type DisputeTone = 'red' | 'orange' | 'green' | 'grey';

export interface DisputeStatusBadge {
  label: string;
  tone: DisputeTone;
}

const BADGES: ReadonlyMap<string, DisputeStatusBadge> = new Map([
  ['WarningNeedsResponse', { label: 'Warning — needs response', tone: 'red' }],
  ['WarningUnderReview', { label: 'Warning — under review', tone: 'orange' }],
  ['WarningClosed', { label: 'Warning closed', tone: 'grey' }],
  ['NeedsResponse', { label: 'Needs response', tone: 'red' }],
  ['UnderReview', { label: 'Under review', tone: 'orange' }],
  ['Won', { label: 'Won', tone: 'green' }],
  ['Lost', { label: 'Lost', tone: 'grey' }],
  ['ChargeRefunded', { label: 'Refunded', tone: 'grey' }],
]);

/** A dispute status as its badge; a status the payment service adds later shows as it came, grey. */
export function disputeStatusBadge(status: string | null | undefined): DisputeStatusBadge {
  return BADGES.get(status ?? '') ?? { label: status ?? '', tone: 'grey' };
}
