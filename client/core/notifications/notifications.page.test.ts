import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { ComponentFixture, TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
import { TEST_API } from '../../test-support/session-fixtures';
import { API_BASE_URL } from '../api/api-base-url';
import { NotificationEntry } from './notification-entry';
import { NotificationService } from './notification.service';
import { NotificationsPage } from './notifications.page';
import { StoredNotification } from './stored-notification';

const stored = (id: string, isRead = false): StoredNotification => ({
  id,
  type: 'mention',
  title: `Title ${id}`,
  message: 'Sam: hi',
  createdAt: new Date().toISOString(),
  isRead,
  roomId: 'r1',
  communityId: 'c1',
  messageId: `m-${id}`,
});

describe('NotificationsPage', () => {
  let fixture: ComponentFixture<NotificationsPage>;
  let backend: HttpTestingController;
  let service: NotificationService;

  beforeEach(() => {
    TestBed.configureTestingModule({
      providers: [provideHttpClient(), provideHttpClientTesting(), provideRouter([]), { provide: API_BASE_URL, useValue: TEST_API }],
    });
    backend = TestBed.inject(HttpTestingController);
    service = TestBed.inject(NotificationService);
    fixture = TestBed.createComponent(NotificationsPage);
    fixture.detectChanges();
  });

  afterEach(() => backend.verify());

  const host = () => fixture.nativeElement as HTMLElement;
  const titles = () => [...host().querySelectorAll('.title')].map((title) => title.textContent);
  const settle = async () => {
    await new Promise((resolve) => setTimeout(resolve));
    fixture.detectChanges();
  };
  function answerPage(query: string, answer: object): void {
    backend.expectOne(`${TEST_API}/notifications?${query}`).flush({ success: true, ...answer });
  }

  it('loads the first page of 20, then appends the next page by its cursor', async () => {
    expect(host().textContent).toContain('Loading notifications...');
    answerPage('pageSize=20', { notifications: [stored('a'), stored('b', true)], hasMore: true, nextCursor: 'cursor-1' });
    await settle();
    expect(titles()).toEqual(['Title a', 'Title b']);
    expect([...host().querySelectorAll('.item')].map((item) => item.classList.contains('unread'))).toEqual([true, false]);
    host().querySelector<HTMLButtonElement>('.more')!.click();
    fixture.detectChanges();
    expect(host().querySelector<HTMLButtonElement>('.more')!.textContent!.trim()).toBe('Loading...');
    answerPage('pageSize=20&before=cursor-1', { notifications: [stored('c')], hasMore: null, nextCursor: null });
    await settle();
    expect(titles()).toEqual(['Title a', 'Title b', 'Title c']);
    expect(host().querySelector('.more')).toBeNull();
  });

  it('"Load more" without a cursor does nothing', async () => {
    answerPage('pageSize=20', { notifications: [stored('a')], hasMore: true, nextCursor: null });
    await settle();
    host().querySelector<HTMLButtonElement>('.more')!.click();
    backend.expectNone((request) => request.params.has('before'));
  });

  it('shows the empty state, and keeps the list when a reload fails', async () => {
    answerPage('pageSize=20', { notifications: [] });
    await settle();
    expect(host().textContent).toContain('No notifications yet');
    expect(host().textContent).toContain("When someone mentions you in a chat, you'll see it here.");
    service.onNavLinkClick('/app/notifications');
    answerPage('pageSize=20', { notifications: [stored('a')] });
    await settle();
    service.onNavLinkClick('/app/notifications');
    backend.expectOne(`${TEST_API}/notifications?pageSize=20`).flush({}, { status: 500, statusText: 'Error' });
    await settle();
    expect(titles()).toEqual(['Title a']);
  });

  it('marks everything read only when the server confirms', async () => {
    answerPage('pageSize=20', { notifications: [stored('a'), stored('b')] });
    await settle();
    service.setNotifications([{ id: 'live', type: 'chat', title: 'x', isUnread: true }]);
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const markAll = () => [...host().querySelectorAll<HTMLButtonElement>('button')].find((button) => button.textContent?.trim() === 'Mark all as read')!.click();

    markAll();
    backend.expectOne(`${TEST_API}/notifications/read-all`).flush({ success: false });
    await settle();
    expect(error).toHaveBeenCalledWith('Failed to mark all notifications as read');
    expect(host().querySelectorAll('.item.unread').length).toBe(2);

    markAll();
    backend.expectOne(`${TEST_API}/notifications/read-all`).flush({ success: true });
    await settle();
    expect(host().querySelectorAll('.item.unread').length).toBe(0);
    expect(service.unreadCount()).toBe(0);
    vi.restoreAllMocks();
  });

  it('a click reads an unread item at once and announces it as a read entry', async () => {
    const clicked: NotificationEntry[] = [];
    service.notificationClick$.subscribe((entry) => clicked.push(entry));
    answerPage('pageSize=20', { notifications: [stored('a')] });
    await settle();
    host().querySelector<HTMLButtonElement>('.item')!.click();
    fixture.detectChanges();
    expect(host().querySelector('.item.unread')).toBeNull();
    backend.expectOne({ method: 'PATCH', url: `${TEST_API}/notifications/a/read` }).flush({}, { status: 500, statusText: 'Error' });
    expect(clicked).toEqual([
      expect.objectContaining({ id: 'a', type: 'mention', isUnread: false, data: { roomId: 'r1', communityId: 'c1', messageId: 'm-a' } }),
    ]);
  });
});
