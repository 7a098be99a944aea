import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { Observable } from 'rxjs';
import { API_BASE_URL } from '../core/api/api-base-url';
import { TEST_API } from '../test-support/session-fixtures';
import { MasterAdminApi } from './master-admin.api';

describe('MasterAdminApi', () => {
  let backend: HttpTestingController;
  const api = () => TestBed.inject(MasterAdminApi);

  beforeEach(() => {
    TestBed.configureTestingModule({ providers: [provideHttpClient(), provideHttpClientTesting(), { provide: API_BASE_URL, useValue: TEST_API }] });
    backend = TestBed.inject(HttpTestingController);
  });

  afterEach(() => backend.verify());

  it('sends only the given query values', () => {
    api().getAdminCommunities({ page: 1, pageSize: 20, search: '%_\'"' }).subscribe();
    const list = backend.expectOne((request) => request.url === `${TEST_API}/master-admin/communities`);
    expect(list.request.params.keys()).toEqual(['page', 'pageSize', 'search']);
    expect(list.request.params.get('search')).toBe('%_\'"');
    list.flush({ success: true });

    api().getMasterAdminFeatureRequests({ status: 0, page: 1, pageSize: 10 }).subscribe();
    expect(backend.expectOne((request) => request.url.endsWith('/master-admin/feature-requests')).request.params.keys()).toEqual(['status', 'page', 'pageSize']);
  });

  it.each<[string, () => Observable<unknown>, string, string, unknown]>([
    ['warmupFeedForUser encodes its user', () => api().warmupFeedForUser('a b/c@x.test'), 'POST', '/master-admin/feed/warmup/a%20b%2Fc%40x.test', {}],
    ['warmupAllFeeds', () => api().warmupAllFeeds(), 'POST', '/master-admin/feed/warmup-all', {}],
    ['updateCommunityEmailLimit', () => api().updateCommunityEmailLimit('c1', 2), 'PUT', '/master-admin/communities/c1/email-limit', { dailyEmailBroadcastLimit: 2 }],
    [
      'updateMemberEmailPreferences',
      () => api().updateMemberEmailPreferences('c1', 'u/1', false, true),
      'PUT',
      '/master-admin/communities/c1/members/u%2F1/email-preferences',
      { postEmailsEnabled: false, eventEmailsEnabled: true },
    ],
    ['setOnboardingCommunities', () => api().setOnboardingCommunities(['a', 'b']), 'PUT', '/master-admin/onboarding-communities', { communityIds: ['a', 'b'] }],
    ['getAdminCourseLesson', () => api().getAdminCourseLesson('c1', 'k1', 'l1'), 'GET', '/master-admin/communities/c1/courses/k1/lessons/l1', null],
    ['deleteBlogPost', () => api().deleteBlogPost('p1'), 'DELETE', '/master-admin/blog/p1', null],
    ['masterAdminReplySupportTicket', () => api().masterAdminReplySupportTicket('t1', 'Hi'), 'POST', '/master-admin/support-tickets/t1/messages', { content: 'Hi' }],
    ['masterAdminUpdateFeatureRequestStatus', () => api().masterAdminUpdateFeatureRequestStatus('r1', 2), 'PUT', '/master-admin/feature-requests/r1/status', { status: 2 }],
    ['getMasterAdminReportedContent', () => api().getMasterAdminReportedContent({ status: 'Pending', page: 1, pageSize: 10 }), 'GET', '/reports/admin', null],
    ['getRedisHealth', () => api().getRedisHealth(), 'GET', '/health/redis', null],
  ])('%s', (_, call, method, path, body) => {
    call().subscribe();
    const request = backend.expectOne((r) => r.url === `${TEST_API}${path}`);
    expect(request.request.method).toBe(method);
    expect(request.request.body).toEqual(body);
    request.flush({ success: true });
  });

  it('uploads a blog image as one "file" part', () => {
    api().uploadBlogImage(new Blob(['x'], { type: 'image/png' })).subscribe();
    const request = backend.expectOne(`${TEST_API}/master-admin/blog/upload-image`);
    expect((request.request.body as FormData).get('file')).toBeInstanceOf(Blob);
    request.flush({ success: true, url: 'u' });
  });
});
