import { BadgeColour } from './colour-badge.component';

const STATUS_BADGES: Record<string, BadgeColour> = {
  pending: 'yellow',
  available: 'blue',
  approved: 'green',
  paid: 'green',
  rejected: 'red',
  voided: 'red',
};

/** A commission's badge colour by its status in any case; unknown states are grey. */
export function commissionBadge(status: string | null | undefined): BadgeColour {
  return STATUS_BADGES[(status ?? '').trim().toLowerCase()] ?? 'grey';
}
