import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../core/api/platform-api';
import { queryParams } from '../core/api/query-params';
import { ResultEnvelope } from '../core/records/result-envelope';
import {
  BlogImageAnswer,
  BlogPostAnswer,
  BlogPostBody,
  BlogPostsAnswer,
  CacheProbeResult,
  CommunitiesAnswer,
  ConsoleRequestAnswer,
  ConsoleRequestMessageAnswer,
  ConsoleRequestsAnswer,
  ConsoleTicketAnswer,
  ConsoleTicketMessageAnswer,
  ConsoleTicketsAnswer,
  CommunityCourseAnswer,
  CommunityCoursesAnswer,
  CommunityEventAnswer,
  CommunityEventsAnswer,
  CommunityMembersAnswer,
  CommunityPostAnswer,
  CommunityPostsAnswer,
  CourseLessonAnswer,
  EmailLimitAnswer,
  MemberEmailPreferencesAnswer,
  OnboardingCommunitiesAnswer,
  StatsAnswer,
} from './master-admin-records';
import { ReportedContentAnswer, ReportStatus } from '../creator/support/support-records';

export interface ListQuery {
  search?: string;
  page?: number;
  pageSize?: number;
}

const communityPath = (communityId: string) => `/master-admin/communities/${pathSegment(communityId)}`;
const list = (query: ListQuery) => ({ search: query.search, page: query.page, pageSize: query.pageSize });

/** The operator console's operations: the whole platform for its staff. */
@Injectable({ providedIn: 'root' })
export class MasterAdminApi extends PlatformApi {
  getPlatformStats(): Observable<StatsAnswer> {
    return this.get<StatsAnswer>('/master-admin/stats');
  }

  getAdminCommunities(query: ListQuery): Observable<CommunitiesAnswer> {
    return this.get<CommunitiesAnswer>('/master-admin/communities', { params: queryParams({ page: query.page, pageSize: query.pageSize, search: query.search }) });
  }

  getAdminCommunityMembers(communityId: string, query: ListQuery): Observable<CommunityMembersAnswer> {
    return this.get<CommunityMembersAnswer>(`${communityPath(communityId)}/members`, { params: queryParams(list(query)) });
  }

  updateCommunityEmailLimit(communityId: string, dailyEmailBroadcastLimit: number): Observable<EmailLimitAnswer> {
    return this.put<EmailLimitAnswer>(`${communityPath(communityId)}/email-limit`, { dailyEmailBroadcastLimit });
  }

  updateMemberEmailPreferences(communityId: string, userId: string, postEmailsEnabled: boolean, eventEmailsEnabled: boolean): Observable<MemberEmailPreferencesAnswer> {
    return this.put<MemberEmailPreferencesAnswer>(`${communityPath(communityId)}/members/${pathSegment(userId)}/email-preferences`, { postEmailsEnabled, eventEmailsEnabled });
  }

  getOnboardingCommunities(): Observable<OnboardingCommunitiesAnswer> {
    return this.get<OnboardingCommunitiesAnswer>('/master-admin/onboarding-communities');
  }

  setOnboardingCommunities(communityIds: string[]): Observable<OnboardingCommunitiesAnswer> {
    return this.put<OnboardingCommunitiesAnswer>('/master-admin/onboarding-communities', { communityIds });
  }

  getAdminCommunityPosts(communityId: string, query: ListQuery): Observable<CommunityPostsAnswer> {
    return this.get<CommunityPostsAnswer>(`${communityPath(communityId)}/posts`, { params: queryParams(list(query)) });
  }

  getAdminCommunityPost(communityId: string, postId: string): Observable<CommunityPostAnswer> {
    return this.get<CommunityPostAnswer>(`${communityPath(communityId)}/posts/${pathSegment(postId)}`);
  }

  getAdminCommunityEvents(communityId: string, query: ListQuery): Observable<CommunityEventsAnswer> {
    return this.get<CommunityEventsAnswer>(`${communityPath(communityId)}/events`, { params: queryParams(list(query)) });
  }

  getAdminCommunityEvent(communityId: string, eventId: string): Observable<CommunityEventAnswer> {
    return this.get<CommunityEventAnswer>(`${communityPath(communityId)}/events/${pathSegment(eventId)}`);
  }

  getAdminCommunityCourses(communityId: string): Observable<CommunityCoursesAnswer> {
    return this.get<CommunityCoursesAnswer>(`${communityPath(communityId)}/courses`);
  }

  getAdminCommunityCourse(communityId: string, courseId: string): Observable<CommunityCourseAnswer> {
    return this.get<CommunityCourseAnswer>(`${communityPath(communityId)}/courses/${pathSegment(courseId)}`);
  }

  getAdminCourseLesson(communityId: string, courseId: string, lessonId: string): Observable<CourseLessonAnswer> {
    return this.get<CourseLessonAnswer>(`${communityPath(communityId)}/courses/${pathSegment(courseId)}/lessons/${pathSegment(lessonId)}`);
  }

  getAdminBlogPosts(query: { category?: string; page?: number; pageSize?: number }): Observable<BlogPostsAnswer> {
    return this.get<BlogPostsAnswer>('/master-admin/blog', { params: queryParams({ category: query.category, page: query.page, pageSize: query.pageSize }) });
  }

  getAdminBlogPost(postId: string): Observable<BlogPostAnswer> {
    return this.get<BlogPostAnswer>(`/master-admin/blog/${pathSegment(postId)}`);
  }

  createBlogPost(body: BlogPostBody): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>('/master-admin/blog', body);
  }

  updateBlogPost(postId: string, body: BlogPostBody): Observable<ResultEnvelope> {
    return this.put<ResultEnvelope>(`/master-admin/blog/${pathSegment(postId)}`, body);
  }

  deleteBlogPost(postId: string): Observable<ResultEnvelope> {
    return this.remove<ResultEnvelope>(`/master-admin/blog/${pathSegment(postId)}`);
  }

  uploadBlogImage(file: Blob): Observable<BlogImageAnswer> {
    return this.upload<BlogImageAnswer>('/master-admin/blog/upload-image', file);
  }

  getMasterAdminSupportTickets(query: ListQuery & { status?: number | null }): Observable<ConsoleTicketsAnswer> {
    return this.get<ConsoleTicketsAnswer>('/master-admin/support-tickets', { params: queryParams({ status: query.status, ...list(query) }) });
  }

  getMasterAdminSupportTicket(ticketId: string): Observable<ConsoleTicketAnswer> {
    return this.get<ConsoleTicketAnswer>(`/master-admin/support-tickets/${pathSegment(ticketId)}`);
  }

  masterAdminReplySupportTicket(ticketId: string, content: string): Observable<ConsoleTicketMessageAnswer> {
    return this.post<ConsoleTicketMessageAnswer>(`/master-admin/support-tickets/${pathSegment(ticketId)}/messages`, { content });
  }

  masterAdminUpdateTicketStatus(ticketId: string, status: number): Observable<ConsoleTicketAnswer> {
    return this.put<ConsoleTicketAnswer>(`/master-admin/support-tickets/${pathSegment(ticketId)}/status`, { status });
  }

  getMasterAdminFeatureRequests(query: ListQuery & { type?: number | null; status?: number | null }): Observable<ConsoleRequestsAnswer> {
    return this.get<ConsoleRequestsAnswer>('/master-admin/feature-requests', { params: queryParams({ type: query.type, status: query.status, ...list(query) }) });
  }

  getMasterAdminFeatureRequest(requestId: string): Observable<ConsoleRequestAnswer> {
    return this.get<ConsoleRequestAnswer>(`/master-admin/feature-requests/${pathSegment(requestId)}`);
  }

  masterAdminReplyFeatureRequest(requestId: string, content: string): Observable<ConsoleRequestMessageAnswer> {
    return this.post<ConsoleRequestMessageAnswer>(`/master-admin/feature-requests/${pathSegment(requestId)}/messages`, { content });
  }

  masterAdminUpdateFeatureRequestStatus(requestId: string, status: number): Observable<ConsoleRequestAnswer> {
    return this.put<ConsoleRequestAnswer>(`/master-admin/feature-requests/${pathSegment(requestId)}/status`, { status });
  }

  getMasterAdminReportedContent(query: { status?: ReportStatus | null; page?: number; pageSize?: number }): Observable<ReportedContentAnswer> {
    return this.get<ReportedContentAnswer>('/reports/admin', { params: queryParams({ status: query.status, page: query.page, pageSize: query.pageSize }) });
  }

  getRedisHealth(): Observable<CacheProbeResult> {
    return this.get<CacheProbeResult>('/health/redis');
  }

  warmupAllFeeds(): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>('/master-admin/feed/warmup-all', {});
  }

  warmupFeedForUser(user: string): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>(`/master-admin/feed/warmup/${pathSegment(user)}`, {});
  }
}
