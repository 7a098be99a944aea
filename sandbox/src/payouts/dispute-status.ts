/** A dispute's standing at the payment service. */
export const DisputeStatus = {
  WarningNeedsResponse: 'WarningNeedsResponse',
  WarningUnderReview: 'WarningUnderReview',
  WarningClosed: 'WarningClosed',
  NeedsResponse: 'NeedsResponse',
  UnderReview: 'UnderReview',
  Won: 'Won',
  Lost: 'Lost',
  ChargeRefunded: 'ChargeRefunded',
} as const;
export type DisputeStatus = (typeof DisputeStatus)[keyof typeof DisputeStatus];

export const disputeStatuses: readonly DisputeStatus[] = Object.values(DisputeStatus);

/** Open disputes wait for evidence or for the bank's decision. */
export const openDisputeStatuses: readonly DisputeStatus[] = [
  DisputeStatus.WarningNeedsResponse,
  DisputeStatus.WarningUnderReview,
  DisputeStatus.NeedsResponse,
  DisputeStatus.UnderReview,
];

export function isDisputeStatus(value: string): value is DisputeStatus {
  return (disputeStatuses as readonly string[]).includes(value);
}

export function isOpenDisputeStatus(status: string): boolean {
  return (openDisputeStatuses as readonly string[]).includes(status);
}

/** Closings that go the community's way: the member's paid access comes back. */
export function restoresAccess(status: DisputeStatus): boolean {
  return status === DisputeStatus.Won || status === DisputeStatus.WarningClosed;
}

/** SQL list of the open statuses, for `status IN (...)`. */
export const openStatusList = openDisputeStatuses.map((status) => `'${status}'`).join(', ');
