/** Ticket status: open or closed; a closed ticket takes no replies. */
export const TicketStatus = { Open: 0, Closed: 1 } as const;

/** Request type: a feature request or a bug report. */
export const RequestType = { Feature: 0, Bug: 1 } as const;

/** Request status; implemented and declined requests are settled and take no replies. */
export const RequestStatus = { Open: 0, InProgress: 1, Implemented: 2, Declined: 3 } as const;

export const ticketStatuses: readonly number[] = Object.values(TicketStatus);
export const requestTypes: readonly number[] = Object.values(RequestType);
export const requestStatuses: readonly number[] = Object.values(RequestStatus);

export function ticketTakesReplies(status: number): boolean {
  return status !== TicketStatus.Closed;
}

export function requestTakesReplies(status: number): boolean {
  return status !== RequestStatus.Implemented && status !== RequestStatus.Declined;
}

export const supportCaseTitleMax = 200;
export const supportCaseTextMax = 5000;
