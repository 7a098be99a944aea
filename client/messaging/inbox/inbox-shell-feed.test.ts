import { signal } from '@angular/core';
import { of, Subject } from 'rxjs';
import { ShellState } from '../../core/main/shell-state.service';
import { NotificationEntry } from '../../core/notifications/notification-entry';
import { NotificationService } from '../../core/notifications/notification.service';
import { ChatHubService } from '../hub/chat-hub.service';
import { HubInboxMessage, InboxAdminUnreadChange, InboxMemberUnreadChange } from '../hub/hub-event-records';
import { InboxShellFeed } from './inbox-shell-feed';
import { InboxApi } from './inbox.api';

describe('the shell\'s support inbox', () => {
  function feed() {
    const hub = {
      inboxMessageReceived$: new Subject<HubInboxMessage>(),
      inboxBroadcastReceived$: new Subject<HubInboxMessage>(),
      inboxAdminUnreadChanged$: new Subject<InboxAdminUnreadChange>(),
      inboxMemberUnreadChanged$: new Subject<InboxMemberUnreadChange>(),
    };
    const unread = new Subject<{ success: boolean; unreadCount: number }>();
    const api = { getInboxUnreadCount: vi.fn(() => unread), getMyInboxThread: vi.fn(() => of({ success: true, thread: { isReadByMember: false } })) };
    const state = {
      selectedAdminCommunity: signal({ id: 'c1' }),
      selectedCommunity: signal({ id: 'c2', isHome: false }),
      inboxAdminUnreadCount: signal(7),
      memberInboxUnread: signal(false),
    };
    const entries: NotificationEntry[] = [];
    const notifications = { addNotification: (entry: NotificationEntry) => entries.push(entry) };
    const shellFeed = new InboxShellFeed(
      hub as unknown as ChatHubService,
      api as unknown as InboxApi,
      state as unknown as ShellState,
      notifications as unknown as NotificationService,
      () => 'me',
    );
    return { hub, api, state, entries, unread, shellFeed };
  }
  const author = (userId: string) => ({ userId, firstName: 'Sam', lastName: 'Lee' });

  it('a new admin choice starts the badge at 0, then shows its count; live counts follow the chosen community only', () => {
    const { shellFeed, state, unread, hub } = feed();
    shellFeed.refreshBadge('c1');
    expect(state.inboxAdminUnreadCount()).toBe(0);
    unread.next({ success: true, unreadCount: 3 });
    expect(state.inboxAdminUnreadCount()).toBe(3);
    hub.inboxAdminUnreadChanged$.next({ communityId: 'other', unreadCount: 9 });
    hub.inboxAdminUnreadChanged$.next({ communityId: 'c1', unreadCount: 1 });
    expect(state.inboxAdminUnreadCount()).toBe(1);
  });

  it('messages of others become bell entries cut to 80 characters; broadcasts also light the dot; own ones do neither', () => {
    const { hub, entries, state } = feed();
    const long = 'x'.repeat(100);
    hub.inboxMessageReceived$.next({ id: 'm1', chatRoomId: 'inbox_c1_sam', content: long, createdAt: '2027-01-02T10:00:00Z', author: author('sam') });
    hub.inboxMessageReceived$.next({ id: 'm2', chatRoomId: 'inbox_c1_sam', content: 'mine', createdAt: '2027-01-02T10:00:00Z', author: author('me') });
    hub.inboxBroadcastReceived$.next({ id: 'b1', chatRoomId: 'inbox_c2_me', communityId: 'c2', content: 'Live at 6', createdAt: '2027-01-02T10:00:00Z', author: author('caleb') });
    expect(entries.map((entry) => [entry.id, entry.type, entry.title, entry.message])).toEqual([
      ['inbox_m1', 'inbox', 'Sam Lee', `${'x'.repeat(80)}...`],
      ['inbox_b1', 'inbox', 'Sam Lee (Broadcast)', 'Live at 6'],
    ]);
    expect(state.memberInboxUnread()).toBe(true);
  });

  it('the member\'s dot reads their thread in the current community', () => {
    const { shellFeed, state, api } = feed();
    shellFeed.refreshDot('c2');
    expect(api.getMyInboxThread).toHaveBeenCalledWith('c2');
    expect(state.memberInboxUnread()).toBe(true);
  });
});
