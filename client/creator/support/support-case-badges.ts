export type CaseTone = 'green' | 'grey' | 'blue' | 'red' | 'yellow';

export interface CaseBadge {
  label: string;
  tone: CaseTone;
}

const unknown: CaseBadge = { label: 'Unknown', tone: 'grey' };

const TICKET_STATUSES: readonly CaseBadge[] = [
  { label: 'Open', tone: 'green' },
  { label: 'Closed', tone: 'grey' },
];
const REQUEST_TYPES: readonly CaseBadge[] = [
  { label: 'Feature Request', tone: 'blue' },
  { label: 'Bug Report', tone: 'red' },
];
const REQUEST_STATUSES: readonly CaseBadge[] = [
  { label: 'Open', tone: 'green' },
  { label: 'In Progress', tone: 'yellow' },
  { label: 'Implemented', tone: 'blue' },
  { label: 'Declined', tone: 'grey' },
];

function badgeOf(table: readonly CaseBadge[], code: number): CaseBadge {
  return (Number.isInteger(code) && table[code]) || unknown;
}

export const ticketStatusBadge = (status: number) => badgeOf(TICKET_STATUSES, status);
export const requestTypeBadge = (type: number) => badgeOf(REQUEST_TYPES, type);
export const requestStatusBadge = (status: number) => badgeOf(REQUEST_STATUSES, status);

/** The choices of the list filters, by code. */
export const TICKET_STATUS_CHOICES = TICKET_STATUSES.map((badge, code) => ({ code, label: badge.label }));
export const REQUEST_TYPE_CHOICES = REQUEST_TYPES.map((badge, code) => ({ code, label: badge.label }));
export const REQUEST_STATUS_CHOICES = REQUEST_STATUSES.map((badge, code) => ({ code, label: badge.label }));

export const TICKET_CLOSED = 1;
export const REQUEST_IMPLEMENTED = 2;
export const REQUEST_DECLINED = 3;

/** Implemented and declined requests take no more replies. */
export function requestIsSettled(status: number): boolean {
  return status === REQUEST_IMPLEMENTED || status === REQUEST_DECLINED;
}
