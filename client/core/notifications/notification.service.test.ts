import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { storeSession, TEST_API, testUser } from '../../test-support/session-fixtures';
import { API_BASE_URL } from '../api/api-base-url';
import { AuthService } from '../session/auth.service';
import { NotificationEntry } from './notification-entry';
import { NotificationService } from './notification.service';

export function entry(id: string, fields: Partial<NotificationEntry> = {}): NotificationEntry {
  return { id, type: 'chat', title: `#${id}`, isUnread: true, ...fields };
}

const activity = (snippet: string) => ({
  roomId: 'r1',
  roomName: 'general',
  communityId: 'c1',
  authorName: 'Sam Stone',
  messageSnippet: snippet,
  timestamp: '2026-03-31T11:00:00Z',
});

describe('NotificationService', () => {
  let service: NotificationService;
  let backend: HttpTestingController;
  let live: string[];

  beforeEach(() => {
    localStorage.clear();
    storeSession(testUser());
    TestBed.configureTestingModule({
      providers: [provideHttpClient(), provideHttpClientTesting(), { provide: API_BASE_URL, useValue: TEST_API }],
    });
    service = TestBed.inject(NotificationService);
    backend = TestBed.inject(HttpTestingController);
    live = [];
    service.liveEntries$.subscribe((added) => live.push(added.id));
  });

  afterEach(() => backend.verify());

  const ids = () => service.notifications().map((item) => item.id);

  it('replaces an entry with the same id in place and inserts others at the top', () => {
    service.setNotifications([entry('a'), entry('b')]);
    service.addNotification(entry('b', { title: 'changed' }));
    service.addNotification(entry('c'));
    expect(ids()).toEqual(['c', 'a', 'b']);
    expect(service.notifications()[2]!.title).toBe('changed');
    expect(live).toEqual(['b', 'c']);
  });

  it('adds nothing for room activity while its entry is unread; once read, the next moves to the top', () => {
    service.addChatRoomActivity(activity('first'));
    service.addNotification(entry('other'));
    service.addChatRoomActivity(activity('second'));
    expect(service.notifications().find((item) => item.id === 'chat_r1')!.message).toBe('Sam Stone: first');
    service.markAsRead('chat_r1');
    service.addChatRoomActivity(activity('third'));
    expect(ids()).toEqual(['chat_r1', 'other']);
    expect(service.notifications()[0]).toMatchObject({ message: 'Sam Stone: third', isUnread: true });
    expect(live).toEqual(['chat_r1', 'other', 'chat_r1']);
  });

  it('gives two mentions in the same room two entries', () => {
    vi.useFakeTimers({ now: new Date('2026-03-31T12:00:00Z') });
    service.addMention({ ...activity('a'), messageId: 'm1' });
    vi.advanceTimersByTime(5);
    service.addMention({ ...activity('b'), messageId: 'm2' });
    vi.useRealTimers();
    expect(service.notifications().length).toBe(2);
    expect(service.unreadCount()).toBe(2);
  });

  it('counts unread entries and marks one or all as read', () => {
    service.setNotifications([entry('a'), entry('b'), entry('c', { isUnread: false })]);
    expect(service.unreadCount()).toBe(2);
    service.markAsRead('a');
    expect(service.unreadCount()).toBe(1);
    service.markAllAsRead();
    expect(service.unreadCount()).toBe(0);
  });

  it('loads the stored notifications, replacing live entries, and keeps the list when that fails', () => {
    service.addNotification(entry('live'));
    service.loadStored();
    backend.expectOne(`${TEST_API}/notifications`).flush({
      success: true,
      notifications: [{ id: 'n1', type: 'mention', title: 't', createdAt: '2026-03-31T11:00:00Z', isRead: true }],
    });
    expect(ids()).toEqual(['n1']);
    service.loadStored();
    backend.expectOne(`${TEST_API}/notifications`).flush({}, { status: 500, statusText: 'Error' });
    expect(ids()).toEqual(['n1']);
  });

  it('marks the unread direct messages of an opened conversation read, here and on the server', () => {
    service.setNotifications([entry('n1', { type: 'dm', data: { roomId: 'conv' } }), entry('n2', { type: 'dm', data: { roomId: 'other' } })]);
    service.markConversationRead('conv');
    backend.expectOne({ method: 'PATCH', url: `${TEST_API}/notifications/n1/read` }).flush({ success: true });
    expect(service.notifications().map((item) => item.isUnread)).toEqual([false, true]);
  });

  it('empties the list at sign-out', async () => {
    service.setNotifications([entry('a')]);
    await TestBed.inject(AuthService).logout();
    expect(service.notifications()).toEqual([]);
  });

  it('drops a stored page that arrives after sign-out, even after the next sign-in', async () => {
    service.loadStored();
    const late = backend.expectOne(`${TEST_API}/notifications`);
    const auth = TestBed.inject(AuthService);
    await auth.logout();
    auth.saveAuthentication('next-access', 'next-refresh', testUser({ id: 'u2' }));
    late.flush({ success: true, notifications: [{ id: 'n1', type: 'mention', title: 't', createdAt: '2026-03-31T11:00:00Z', isRead: false }] });
    expect(service.notifications()).toEqual([]);
  });

  it.each([
    ['without an author name', { authorName: undefined }, 'hello'],
    ['with a null author and snippet', { authorName: null, messageSnippet: null }, ''],
  ])('keeps room activity %s and mentions of it', (_, fields, message) => {
    expect(() => service.addChatRoomActivity({ ...activity('hello'), ...fields })).not.toThrow();
    service.addMention({ ...activity('hello'), ...fields, messageId: 'm1' });
    expect(service.notifications().map((item) => item.message)).toEqual([message, message]);
    expect(service.notifications()[0]!.avatarInitials).toBe('?');
  });
});
