import { BadgeColour } from '../../community/member-tools/colour-badge.component';

const PAYOUT_BADGES: Record<string, BadgeColour> = {
  pending: 'yellow',
  requested: 'yellow',
  approved: 'green',
  paid: 'green',
  rejected: 'red',
};

/** A payout request's badge colour, its status compared in lower case; others are grey. */
export function payoutBadge(status: string | null | undefined): BadgeColour {
  return PAYOUT_BADGES[(status ?? '').trim().toLowerCase()] ?? 'grey';
}

/** Only a request still waiting for the creator's word can be approved or rejected. */
export function isDecidable(status: string | null | undefined): boolean {
  return (status ?? '').trim().toLowerCase() === 'requested';
}
