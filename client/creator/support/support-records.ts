import { PagedResult, ResultEnvelope } from '../../core/records/result-envelope';

/** A reply in a ticket's or request's thread; the platform team's carry `isMasterAdmin`. */
export interface SupportCaseMessage {
  id?: string;
  senderId?: string | null;
  senderName?: string | null;
  isMasterAdmin?: boolean;
  content: string;
  createdAt: string;
}

export interface SupportTicket {
  id: string;
  subject: string;
  description: string;
  status: number;
  createdAt: string;
  messageCount?: number;
  userName?: string | null;
  messages?: SupportCaseMessage[] | null;
}

export interface FeatureRequest {
  id: string;
  type: number;
  title: string;
  description: string;
  status: number;
  createdAt: string;
  messageCount?: number;
  userName?: string | null;
  messages?: SupportCaseMessage[] | null;
}

/** A report of community content, as its moderators read it. */
export interface ReportedItem {
  id: string;
  reporterName?: string | null;
  reporterEmail?: string | null;
  contentType: string;
  reason: string;
  details?: string | null;
  createdAt: string;
  status: ReportStatus;
}

export type ReportStatus = 'Pending' | 'Resolved' | 'Dismissed';

export interface SupportTicketsAnswer extends PagedResult {
  tickets?: SupportTicket[] | null;
}
export interface SupportTicketAnswer extends ResultEnvelope {
  ticket?: SupportTicket | null;
}
export interface TicketMessageAnswer extends ResultEnvelope {
  ticketMessage?: SupportCaseMessage | null;
}
export interface FeatureRequestsAnswer extends PagedResult {
  featureRequests?: FeatureRequest[] | null;
}
export interface FeatureRequestAnswer extends ResultEnvelope {
  featureRequest?: FeatureRequest | null;
}
export interface RequestMessageAnswer extends ResultEnvelope {
  requestMessage?: SupportCaseMessage | null;
}
export interface ReportedContentAnswer extends PagedResult {
  reports?: ReportedItem[] | null;
}

export interface CaseListQuery {
  status?: number | null;
  search?: string;
  page: number;
  pageSize: number;
}

export interface RequestListQuery extends CaseListQuery {
  type?: number | null;
}

export interface NewSupportTicket {
  subject: string;
  description: string;
  communityId: string;
}

export interface NewFeatureRequest {
  type: number;
  title: string;
  description: string;
  communityId?: string;
}
