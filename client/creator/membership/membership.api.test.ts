import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { API_BASE_URL } from '../../core/api/api-base-url';
import { TEST_API } from '../../test-support/session-fixtures';
import { ChatRoomAdminApi } from '../chat-rooms/chat-room-admin.api';
import { CreatorCoursesApi } from '../courses/creator-courses.api';
import { CreatorEventsApi } from '../events/creator-events.api';
import { CreatorMediaApi } from '../media/creator-media.api';
import { MembershipApi } from './membership.api';

describe('MembershipApi and the content lists', () => {
  let backend: HttpTestingController;

  beforeEach(() => {
    TestBed.configureTestingModule({ providers: [provideHttpClient(), provideHttpClientTesting(), { provide: API_BASE_URL, useValue: TEST_API }] });
    backend = TestBed.inject(HttpTestingController);
  });

  afterEach(() => backend.verify());

  const ids = { postIds: ['p'], courseIds: [], fileFolderIds: [], chatRoomIds: ['r'], eventIds: [] };
  it.each([
    ['createBillingPlan', () => TestBed.inject(MembershipApi).createBillingPlan('c/1', { name: 'A', priceMonthly: 0, isFree: true, isActive: true, sortOrder: 0, trialDays: 0, features: [] }), 'POST', '/community/c%2F1/billing-plans'],
    ['updateBillingPlan', () => TestBed.inject(MembershipApi).updateBillingPlan('c/1', 'p/1', { name: 'A', priceMonthly: 5, isActive: true, sortOrder: 2, trialDays: 0, features: [] }), 'PUT', '/community/c%2F1/billing-plans/p%2F1'],
    ['deleteBillingPlan', () => TestBed.inject(MembershipApi).deleteBillingPlan('c/1', 'p/1'), 'DELETE', '/community/c%2F1/billing-plans/p%2F1'],
    ['reorderBillingPlans', () => TestBed.inject(MembershipApi).reorderBillingPlans('c/1', ['b', 'a']), 'PUT', '/community/c%2F1/billing-plans/reorder'],
    ['getPlanContent', () => TestBed.inject(MembershipApi).getPlanContent('c/1', 'p/1'), 'GET', '/community/c%2F1/content-access/plans/p%2F1/content'],
    ['setPlanContent', () => TestBed.inject(MembershipApi).setPlanContent('c/1', 'p/1', ids), 'PUT', '/community/c%2F1/content-access/plans/p%2F1/content'],
    ['setContentAccess', () => TestBed.inject(MembershipApi).setContentAccess('c/1', 'course', 'x/1', ['p']), 'PUT', '/community/c%2F1/content-access/course/x%2F1'],
    ['getFileFolders', () => TestBed.inject(CreatorMediaApi).getFileFolders('c/1'), 'GET', '/community/c%2F1/files/folders'],
    ['getChatRooms', () => TestBed.inject(ChatRoomAdminApi).getChatRooms('c/1'), 'GET', '/community/c%2F1/chatrooms'],
  ])('%s', (_name, call, method, path) => {
    call().subscribe();
    const request = backend.expectOne(`${TEST_API}${path}`);
    expect(request.request.method).toBe(method);
    if (_name === 'reorderBillingPlans') expect(request.request.body).toEqual({ planIds: ['b', 'a'] });
    if (_name === 'setPlanContent') expect(request.request.body).toEqual(ids);
    if (_name === 'setContentAccess') expect(request.request.body).toEqual({ planIds: ['p'] });
    request.flush({ success: true });
  });

  it('courses and events send only the given query values', () => {
    TestBed.inject(CreatorCoursesApi).getCourses('c1', { page: 1, pageSize: 500 }).subscribe();
    const courses = backend.expectOne((request) => request.url === `${TEST_API}/community/c1/courses`);
    expect(courses.request.params.toString()).toBe('page=1&pageSize=500');
    courses.flush({ success: true });

    TestBed.inject(CreatorEventsApi).getEvents('c1').subscribe();
    const all = backend.expectOne((request) => request.url === `${TEST_API}/community/c1/events`);
    expect(all.request.params.keys()).toEqual([]);
    all.flush({ success: true });

    TestBed.inject(CreatorEventsApi).getEvents('c1', { search: 'q&a', filter: 'past', pageSize: 5 }).subscribe();
    const some = backend.expectOne((request) => request.url === `${TEST_API}/community/c1/events`);
    expect(some.request.params.keys()).toEqual(['search', 'filter', 'pageSize']);
    expect(some.request.params.get('search')).toBe('q&a');
    some.flush({ success: true });
  });
});
