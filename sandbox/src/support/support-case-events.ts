import { toFeatureRequest, toSupportTicket } from './support-case-record.js';
import type { SupportCaseRow } from './support-case-store.js';

/** What a community's developer webhooks are told (the webhook dispatcher). */
export interface CommunityEventRaiser {
  raise(communityId: string, eventCode: number, data: Record<string, unknown>): void;
}

export const supportTicketCreatedEvent = 600;
export const featureRequestCreatedEvent = 610;

/** New tickets and requests reach the webhooks of the community they were filed from. */
export class SupportCaseEvents {
  constructor(private readonly raiser: () => CommunityEventRaiser | null) {}

  ticketCreated(row: SupportCaseRow): void {
    this.raise(row, supportTicketCreatedEvent, toSupportTicket(row));
  }

  requestCreated(row: SupportCaseRow): void {
    this.raise(row, featureRequestCreatedEvent, toFeatureRequest(row));
  }

  private raise(row: SupportCaseRow, code: number, record: Record<string, unknown>): void {
    const raiser = this.raiser();
    if (!raiser || row.community_id === null) return;
    // The author's e-mail stays with the platform team; a webhook receiver is an outside service.
    const { userEmail: _email, ...data } = record;
    raiser.raise(row.community_id, code, data);
  }
}
