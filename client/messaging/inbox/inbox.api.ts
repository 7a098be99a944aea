import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { queryParams } from '../../core/api/query-params';
import { ResultEnvelope } from '../../core/records/result-envelope';
import {
  INBOX_PAGE_SIZE,
  InboxBroadcast,
  InboxBroadcastAnswer,
  InboxMessageAnswer,
  InboxMessagesAnswer,
  InboxThreadAnswer,
  InboxThreadsAnswer,
  InboxUnreadAnswer,
} from './inbox-records';

/** The support inbox: the admins' side of every thread, and a member's own thread. */
@Injectable({ providedIn: 'root' })
export class InboxApi extends PlatformApi {
  private inbox(communityId: string): string {
    return `/community/${pathSegment(communityId)}/inbox`;
  }

  getInboxThreads(communityId: string, options: { search?: string; unreadOnly?: boolean } = {}): Observable<InboxThreadsAnswer> {
    return this.get<InboxThreadsAnswer>(this.inbox(communityId), {
      params: queryParams({ search: options.search?.trim(), unreadOnly: options.unreadOnly ? 'true' : undefined, page: 1, pageSize: 100 }),
    });
  }

  getInboxThreadMessages(communityId: string, threadId: string, options: { before?: string | null } = {}): Observable<InboxMessagesAnswer> {
    return this.get<InboxMessagesAnswer>(`${this.inbox(communityId)}/${pathSegment(threadId)}/messages`, {
      params: queryParams({ before: options.before, pageSize: INBOX_PAGE_SIZE }),
    });
  }

  replyToInboxThread(communityId: string, threadId: string, body: { content: string }): Observable<InboxMessageAnswer> {
    return this.post<InboxMessageAnswer>(`${this.inbox(communityId)}/${pathSegment(threadId)}/messages`, body);
  }

  broadcastInboxMessage(communityId: string, body: InboxBroadcast): Observable<InboxBroadcastAnswer> {
    return this.post<InboxBroadcastAnswer>(`${this.inbox(communityId)}/broadcast`, body);
  }

  markInboxThreadRead(communityId: string, threadId: string): Observable<ResultEnvelope> {
    return this.put<ResultEnvelope>(`${this.inbox(communityId)}/${pathSegment(threadId)}/read`, {});
  }

  getOrCreateInboxThread(communityId: string, memberUserId: string): Observable<InboxThreadAnswer> {
    return this.post<InboxThreadAnswer>(`${this.inbox(communityId)}/thread-for-member/${pathSegment(memberUserId)}`, {});
  }

  getInboxUnreadCount(communityId: string): Observable<InboxUnreadAnswer> {
    return this.get<InboxUnreadAnswer>(`${this.inbox(communityId)}/unread-count`);
  }

  getMyInboxThread(communityId: string): Observable<InboxThreadAnswer> {
    return this.get<InboxThreadAnswer>(`${this.inbox(communityId)}/my-thread`);
  }

  getMyInboxMessages(communityId: string, options: { before?: string | null } = {}): Observable<InboxMessagesAnswer> {
    return this.get<InboxMessagesAnswer>(`${this.inbox(communityId)}/my-thread/messages`, {
      params: queryParams({ before: options.before, pageSize: INBOX_PAGE_SIZE }),
    });
  }

  sendInboxMessage(communityId: string, body: { content: string }): Observable<InboxMessageAnswer> {
    return this.post<InboxMessageAnswer>(`${this.inbox(communityId)}/my-thread/messages`, body);
  }

  markMyInboxThreadRead(communityId: string): Observable<ResultEnvelope> {
    return this.put<ResultEnvelope>(`${this.inbox(communityId)}/my-thread/read`, {});
  }
}
