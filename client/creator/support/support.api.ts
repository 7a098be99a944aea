import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { queryParams } from '../../core/api/query-params';
import { ResultEnvelope } from '../../core/records/result-envelope';
import {
  CaseListQuery,
  FeatureRequestAnswer,
  FeatureRequestsAnswer,
  NewFeatureRequest,
  NewSupportTicket,
  ReportedContentAnswer,
  ReportStatus,
  RequestListQuery,
  RequestMessageAnswer,
  SupportTicketAnswer,
  SupportTicketsAnswer,
  TicketMessageAnswer,
} from './support-records';

/** A creator's tickets and feature requests to the platform team, and the community's reported content. */
@Injectable({ providedIn: 'root' })
export class SupportApi extends PlatformApi {
  getSupportTickets(query: CaseListQuery): Observable<SupportTicketsAnswer> {
    return this.get<SupportTicketsAnswer>('/support-tickets', {
      params: queryParams({ status: query.status, search: query.search?.trim(), page: query.page, pageSize: query.pageSize }),
    });
  }

  getSupportTicket(ticketId: string): Observable<SupportTicketAnswer> {
    return this.get<SupportTicketAnswer>(`/support-tickets/${pathSegment(ticketId)}`);
  }

  createSupportTicket(ticket: NewSupportTicket): Observable<SupportTicketAnswer> {
    return this.post<SupportTicketAnswer>('/support-tickets', {
      subject: ticket.subject.trim(),
      description: ticket.description.trim(),
      communityId: ticket.communityId,
    });
  }

  replySupportTicket(ticketId: string, content: string): Observable<TicketMessageAnswer> {
    return this.post<TicketMessageAnswer>(`/support-tickets/${pathSegment(ticketId)}/messages`, { content: content.trim() });
  }

  getFeatureRequests(query: RequestListQuery): Observable<FeatureRequestsAnswer> {
    return this.get<FeatureRequestsAnswer>('/feature-requests', {
      params: queryParams({ type: query.type, status: query.status, search: query.search?.trim(), page: query.page, pageSize: query.pageSize }),
    });
  }

  getFeatureRequest(requestId: string): Observable<FeatureRequestAnswer> {
    return this.get<FeatureRequestAnswer>(`/feature-requests/${pathSegment(requestId)}`);
  }

  createFeatureRequest(request: NewFeatureRequest): Observable<FeatureRequestAnswer> {
    return this.post<FeatureRequestAnswer>('/feature-requests', {
      type: request.type,
      title: request.title.trim(),
      description: request.description.trim(),
      ...(request.communityId ? { communityId: request.communityId } : {}),
    });
  }

  replyFeatureRequest(requestId: string, content: string): Observable<RequestMessageAnswer> {
    return this.post<RequestMessageAnswer>(`/feature-requests/${pathSegment(requestId)}/messages`, { content: content.trim() });
  }

  getReportedContent(communityId: string, query: { status?: ReportStatus | null; page: number; pageSize: number }): Observable<ReportedContentAnswer> {
    return this.get<ReportedContentAnswer>(`/reports/community/${pathSegment(communityId)}`, {
      params: queryParams({ status: query.status, page: query.page, pageSize: query.pageSize }),
    });
  }

  updateReportStatus(reportId: string, status: 'Resolved' | 'Dismissed'): Observable<ResultEnvelope> {
    return this.put<ResultEnvelope>(`/reports/${pathSegment(reportId)}/status`, { status });
  }
}
