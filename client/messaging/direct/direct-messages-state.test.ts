import { Component } from '@angular/core';
import { provideHttpClient } from '@angular/common/http';
import { provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { provideRouter, Router } from '@angular/router';
import { of, Subject } from 'rxjs';
import { storeSession, testUser } from '../../test-support/session-fixtures';
import { ApiService } from '../../core/api/api.service';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { ShellState } from '../../core/main/shell-state.service';
import { NotificationService } from '../../core/notifications/notification.service';
import { PeopleApi } from '../../community/people/people.api';
import { ChatHubService } from '../hub/chat-hub.service';
import { HubTypingRecord } from '../hub/hub-event-records';
import { DmConversation } from './direct-message-records';
import { DirectMessagesApi } from './direct-messages.api';
import { DirectMessagesState } from './direct-messages-state';

@Component({ template: '' })
class BlankPage {}

const ME = testUser().id;

function conversation(id: string, fields: Partial<DmConversation> = {}): DmConversation {
  return {
    id,
    conversationId: `room-${id}`,
    otherUser: { userId: `user-${id}`, firstName: 'Sam', lastName: 'Lee' },
    lastMessageAt: null,
    lastMessageSnippet: null,
    hasUnread: false,
    isBlocked: false,
    ...fields,
  };
}

function live(id: string, room: string, fields: Record<string, unknown> = {}) {
  return { id, communityId: 'dm', chatRoomId: room, content: `text ${id}`, createdAt: '2026-05-01T10:00:00Z', author: { userId: 'user-sam', firstName: 'Sam', lastName: 'Lee' }, ...fields };
}

class FakeHub {
  isConnected = true;
  readonly messageReceived$ = new Subject<ReturnType<typeof live>>();
  readonly dmNotification$ = new Subject<unknown>();
  readonly reactionUpdated$ = new Subject<never>();
  readonly userTyping$ = new Subject<HubTypingRecord>();
  readonly reconnected$ = new Subject<void>();
  readonly joined: string[] = [];
  joinDmConversation = async (id: string) => void this.joined.push(id);
  sendDmTyping = vi.fn(async () => undefined);
}

describe('direct messages', () => {
  let hub: FakeHub;
  let list: DmConversation[];
  let reads: string[];
  let listLoads: number;
  let state: DirectMessagesState;
  let shell: ShellState;
  let notifications: NotificationService;
  let serverReads: string[];
  let stored: object[];
  let messagePages: number;

  beforeEach(() => {
    localStorage.clear();
    storeSession(testUser());
    hub = new FakeHub();
    list = [conversation('caleb'), conversation('sam', { hasUnread: true })];
    reads = [];
    serverReads = [];
    stored = [];
    messagePages = 0;
    listLoads = 0;
    TestBed.configureTestingModule({
      providers: [
        provideRouter([{ path: '**', component: BlankPage }]),
        provideHttpClient(),
        provideHttpClientTesting(),
        ShellState,
        ShellDialogs,
        DirectMessagesState,
        { provide: ChatHubService, useValue: hub },
        {
          provide: ApiService,
          useValue: {
            getMyCommunities: () => of({ success: true, communities: [] }),
            getNotifications: () => of({ success: true, notifications: stored }),
            markNotificationRead: (id: string) => {
              serverReads.push(id);
              return of({ success: true });
            },
          },
        },
        {
          provide: DirectMessagesApi,
          useValue: {
            getDmConversations: () => {
              listLoads++;
              return of({ success: true, conversations: list.map((entry) => ({ ...entry })) });
            },
            getDmMessages: () => (messagePages++, of({ success: true, messages: [live('old', 'room-sam', { createdAt: '2026-04-01T00:00:00Z' })], hasMore: false })),
            markDmAsRead: (id: string) => {
              reads.push(id);
              return of({ success: true });
            },
          },
        },
        { provide: PeopleApi, useValue: { blockUser: () => of({ success: true }), unblockUser: () => of({ success: false, message: 'No' }) } },
      ],
    });
    shell = TestBed.inject(ShellState);
    notifications = TestBed.inject(NotificationService);
    state = TestBed.inject(DirectMessagesState);
  });

  const settled = async () => {
    for (let round = 0; round < 5; round++) await new Promise((resolve) => setTimeout(resolve));
    TestBed.tick();
  };

  it('enters the mode after the navigation to /app and keeps it on; opening the first conversation', async () => {
    await shell.enterDirectMessages();
    await settled();
    expect([TestBed.inject(Router).url, shell.dmMode(), state.selected()?.id, hub.joined.includes('sam')]).toEqual(['/app', true, 'caleb', true]);
  });

  it('opening an unread conversation reads it and its entries, stored by id or live by room', async () => {
    stored = [
      { id: 'stored', type: 'dm', title: 'Sam Lee', message: 'hi', isRead: false, createdAt: 't', roomId: 'sam' },
      { id: 'other', type: 'dm', title: 'Caleb', message: 'hi', isRead: false, createdAt: 't', roomId: 'caleb' },
    ];
    await state.start();
    hub.messageReceived$.next(live('live', 'room-sam'));
    await settled();
    stored = [];
    await state.selectConversation(state.conversations()[1]!);
    await settled();
    expect([reads, state.unreadCount(), shell.unreadConversationCount()]).toEqual([['sam'], 0, 0]);
    expect(notifications.unreadCount()).toBe(0);
  });

  type Case = [label: string, open: 'sam' | 'caleb' | null, hidden: boolean, record: ReturnType<typeof live>, entry: boolean, unread: boolean];
  const cases: Case[] = [
    ['a new message in a closed conversation', 'caleb', false, live('m1', 'room-sam'), true, true],
    ['a new message in the open conversation', 'sam', false, live('m1', 'room-sam'), false, false],
    ['a new message in the open conversation while the window is hidden', 'sam', true, live('m1', 'room-sam'), true, true],
    ["the member's own message from another device", 'caleb', false, live('m1', 'room-sam', { author: { userId: ME } }), false, false],
    ['an edit', 'caleb', false, live('m1', 'room-sam', { editedAt: '2026-05-01T10:01:00Z' }), false, false],
    ['a deletion', 'caleb', false, live('m1', 'room-sam', { isDeleted: true, content: '' }), false, false],
  ];

  it.each(cases)('%s', async (_label, open, hidden, record, entry, unread) => {
    await state.start();
    const target = state.conversations().find((candidate) => candidate.id === open);
    if (target) {
      await shell.enterDirectMessages();
      await state.selectConversation(target);
      await settled();
    }
    state.conversations.update((known) => known.map((candidate) => ({ ...candidate, hasUnread: false })));
    Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
    const announced: string[] = [];
    notifications.liveEntries$.subscribe((added) => announced.push(added.id));
    hub.messageReceived$.next(record);
    Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
    expect([announced, state.conversations().find((candidate) => candidate.id === 'sam')?.hasUnread]).toEqual([entry ? ['dm_m1'] : [], unread]);
  });

  it('an edit rewords the unread entry without announcing it, a deletion removes it', async () => {
    await state.start();
    const announced: string[] = [];
    notifications.liveEntries$.subscribe((added) => announced.push(added.id));
    hub.messageReceived$.next(live('m1', 'room-sam'));
    hub.messageReceived$.next(live('m1', 'room-sam', { content: 'changed', editedAt: 'later' }));
    expect([announced, notifications.notifications().find((entry) => entry.id === 'dm_m1')?.message]).toEqual([['dm_m1'], 'changed']);
    hub.messageReceived$.next(live('m1', 'room-sam', { isDeleted: true, content: '' }));
    expect(notifications.notifications().some((entry) => entry.id === 'dm_m1')).toBe(false);
  });

  it('a message of an unlisted conversation arrives by DmNotification: announced, and the reload joins it', async () => {
    await state.start();
    const announced: string[] = [];
    notifications.liveEntries$.subscribe((added) => announced.push(added.id));
    list = [...list, conversation('nora')];
    hub.dmNotification$.next(live('n1', 'room-nora'));
    hub.dmNotification$.next(live('m9', 'room-sam'));
    await settled();
    expect([announced, hub.joined.includes('nora')]).toEqual([['dm_n1'], true]);
  });

  it('shows typing only for the open conversation, by its id', async () => {
    await state.start();
    await shell.enterDirectMessages();
    await state.selectConversation(state.conversations()[1]!);
    await settled();
    hub.userTyping$.next({ userId: 'user-caleb', firstName: 'Caleb', conversationId: 'caleb' });
    hub.userTyping$.next({ userId: ME, firstName: 'Ada', conversationId: 'sam' });
    hub.userTyping$.next({ userId: 'user-sam', firstName: 'Sam', conversationId: 'sam' });
    expect(state.engine.typingUsers().map((record) => record.firstName)).toEqual(['Sam']);
  });

  it('a burst of live messages costs at most two list loads', async () => {
    await state.start();
    listLoads = 0;
    for (let index = 0; index < 20; index++) hub.messageReceived$.next(live(`b${index}`, 'room-sam'));
    await settled();
    expect(listLoads).toBeLessThanOrEqual(2);
  });

  it('blocking marks the conversation at once; a refused unblock changes nothing', async () => {
    await state.start();
    await shell.enterDirectMessages();
    await state.selectConversation(state.conversations()[1]!);
    const dialogs = TestBed.inject(ShellDialogs);
    const blocking = state.blockUser(state.selected()!);
    dialogs.settleConfirm('block');
    await blocking;
    expect(state.selected()?.isBlocked).toBe(true);
    await state.unblockUser(state.selected()!);
    expect([state.selected()?.isBlocked, state.notice()]).toEqual([true, 'No']);
  });

  it('every return of the connection reloads the list and refreshes the open conversation', async () => {
    await state.start();
    await shell.enterDirectMessages();
    await state.selectConversation(state.conversations()[1]!);
    await settled();
    listLoads = 0;
    messagePages = 0;
    hub.reconnected$.next();
    await settled();
    expect([listLoads, messagePages]).toEqual([1, 1]);
  });

  it('a bell entry of a conversation not listed yet opens it once a reload brings it', async () => {
    vi.useFakeTimers();
    try {
      await state.start();
      await shell.enterDirectMessages();
      list = [...list, conversation('nora')];
      const following = state.followNotification({ id: 'dm_x', type: 'dm', title: 'Nora', isUnread: true, data: { roomId: 'room-nora', otherUser: null } });
      await vi.advanceTimersByTimeAsync(1000);
      await following;
      expect(state.selected()?.id).toBe('nora');
    } finally {
      vi.useRealTimers();
    }
  });

  it('leaving the mode closes the conversation', async () => {
    await state.start();
    await shell.enterDirectMessages();
    await state.selectConversation(state.conversations()[0]!);
    shell.dmMode.set(false);
    TestBed.tick();
    expect([state.selected(), state.engine.operations]).toEqual([null, null]);
  });
});
