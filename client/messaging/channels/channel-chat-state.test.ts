import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
import { Observable, of, Subject } from 'rxjs';
import { storeSession, testUser } from '../../test-support/session-fixtures';
import { ApiService } from '../../core/api/api.service';
import { ShellState } from '../../core/main/shell-state.service';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { ChatHubService } from '../hub/chat-hub.service';
import { ChatMessage, ChatMessagesAnswer } from '../chat/chat-message';
import { ChatRoomsSidebarAnswer, ChatRoomUnreadStateAnswer } from './channel-records';
import { ChannelChatState } from './channel-chat-state';
import { ChatApi } from './chat.api';

@Component({ template: '' })
class BlankPage {}

function message(id: string, createdAt: string): ChatMessage {
  return { id, chatRoomId: 'general', communityId: 'c1', author: { userId: 'sam' }, content: id, createdAt, reactions: [] };
}

class FakeHub {
  isConnected = true;
  readonly messageReceived$ = new Subject<ChatMessage>();
  readonly reactionUpdated$ = new Subject<never>();
  readonly unreadStateChanged$ = new Subject<string>();
  readonly userTyping$ = new Subject<never>();
  readonly userOnline$ = new Subject<string>();
  readonly userOffline$ = new Subject<string>();
  readonly reconnected$ = new Subject<void>();
  readonly calls: string[] = [];
  joinRoom = async (id: string) => void this.calls.push(`join ${id}`);
  leaveRoom = async (id: string) => void this.calls.push(`leave ${id}`);
  sendTyping = async () => undefined;
}

describe('channel chat', () => {
  let hub: FakeHub;
  let order: string[];
  let reads: string[];
  let history: ChatMessage[];
  let sidebar: Record<string, ChatRoomsSidebarAnswer>;
  let state: ChannelChatState;
  let shell: ShellState;

  beforeEach(() => {
    localStorage.clear();
    storeSession(testUser());
    hub = new FakeHub();
    order = [];
    reads = [];
    history = [message('m1', '2026-05-01T10:00:00Z'), message('m2', '2026-05-01T11:00:00Z')];
    sidebar = {
      c1: {
        success: true,
        ungroupedRooms: [{ id: 'general', name: 'general' }, { id: 'locked', name: 'pro', isLocked: true }],
        groups: [{ id: 'g', name: 'Floor', rooms: [{ id: 'charts', name: 'charts', notificationsEnabled: true }] }],
      },
      c2: { success: true, ungroupedRooms: [{ id: 'trail', name: 'trail' }, { id: 'hills', name: 'hills' }] },
    };
    const api: Partial<Record<keyof ChatApi, unknown>> = {
      getChatRoomsSidebar: (id: string): Observable<ChatRoomsSidebarAnswer> => (order.push(`sidebar ${id}`), of(sidebar[id] ?? { success: false })),
      getChatRoomUnreadState: (): Observable<ChatRoomUnreadStateAnswer> => (
        order.push('unread'),
        of({ success: true, roomStates: [{ roomId: 'general', hasUnread: true, lastReadAt: '2026-05-01T10:30:00Z' }, { roomId: 'charts', hasUnread: true }] })
      ),
      getChatMessages: (_c: string, room: string): Observable<ChatMessagesAnswer> => (order.push(`messages ${room}`), of({ success: true, messages: history, hasMore: false })),
      markChatRoomAsRead: (_c: string, room: string, body: { lastMessageTimestamp: string }): Observable<ResultEnvelope> => (
        reads.push(`${room} ${body.lastMessageTimestamp}`),
        of({ success: true })
      ),
      getChatRoomMembers: () => of({ success: true, members: [] }),
    };
    TestBed.configureTestingModule({
      providers: [
        provideRouter([{ path: '**', component: BlankPage }]),
        ShellState,
        ChannelChatState,
        { provide: ApiService, useValue: { getCommunityHome: () => of({ success: true, community: { id: 'c1', name: 'One' } }) } },
        { provide: ChatApi, useValue: api },
        { provide: ChatHubService, useValue: hub },
      ],
    });
    shell = TestBed.inject(ShellState);
    state = TestBed.inject(ChannelChatState);
    // The member is in the community, its page in front of the chat.
    shell.selectedCommunity.set({ id: 'c1', name: 'One', initials: 'O', isHome: false } as never);
    shell.communityHomeMode.set(true);
  });

  const settled = () => new Promise((resolve) => setTimeout(resolve, 0));

  it('loads the room list, then the unread state, then opens the default room silently', async () => {
    await state.openCommunity('c1');
    await settled();
    expect(order).toEqual(['sidebar c1', 'unread', 'messages general']);
    expect([state.selectedChannel()?.id, [...state.notificationEnabledRoomIds()], shell.communityHomeMode()]).toEqual(['general', ['charts'], true]);
    // Silent, behind the community's page: nothing is read until the chat comes forward.
    expect([[...state.unreadChannelIds()], reads]).toEqual([['general', 'charts'], []]);
    state.chooseChannel(state.findChannel('general')!);
    TestBed.tick();
    expect([[...state.unreadChannelIds()], reads]).toEqual([['charts'], ['general 2026-05-01T11:00:00Z']]);
  });

  it('puts "NEW" after the last read time once; reopening the room does not show it again', async () => {
    await state.openCommunity('c1');
    await settled();
    state.chooseChannel(state.findChannel('general')!);
    TestBed.tick();
    expect([state.dividerLastReadAt(), state.channelLastReadAt()['general']]).toEqual(['2026-05-01T10:30:00Z', '2026-05-01T11:00:00Z']);
    state.chooseChannel(state.findChannel('charts')!);
    state.chooseChannel(state.findChannel('general')!);
    await settled();
    expect(state.dividerLastReadAt()).toBeNull();
  });

  it('opens a locked room without reading it, and offers no composer in an admin-only room to members', async () => {
    sidebar['c1']!.ungroupedRooms!.push({ id: 'news', name: 'announcements', isAdminOnly: true });
    await state.openCommunity('c1');
    await settled();
    order.length = 0;
    state.chooseChannel(state.findChannel('locked')!);
    expect([state.channelLocked(), order, state.engine.operations]).toEqual([true, [], null]);
    state.chooseChannel(state.findChannel('news')!);
    expect(state.composerLocked()).toBe(true);
  });

  it('leaves the previous room when another community is opened by its address', async () => {
    await state.openCommunity('c1');
    await settled();
    await state.openCommunity('c2');
    await settled();
    expect(hub.calls).toEqual(['join general', 'leave general', 'join trail']);
    expect(state.selectedChannel()?.id).toBe('trail');
  });

  it('leaves the room on entering direct messages', async () => {
    await state.openCommunity('c1');
    await settled();
    await shell.enterDirectMessages();
    TestBed.tick();
    expect([state.selectedChannel(), shell.selectedChannel(), hub.calls]).toEqual([null, null, ['join general', 'leave general']]);
  });

  it('refreshes the open room whenever the hub comes back, and marks other rooms unread live', async () => {
    await state.openCommunity('c1');
    await settled();
    history = [...history, message('m3', '2026-05-01T12:00:00Z')];
    hub.reconnected$.next();
    await settled();
    hub.unreadStateChanged$.next('general');
    hub.unreadStateChanged$.next('charts');
    expect([state.engine.messages().map((shown) => shown.id), [...state.unreadChannelIds()]]).toEqual([['m1', 'm2', 'm3'], ['charts']]);
  });

  it('polls the open room every 15 seconds while the hub is down, and not while it is up', async () => {
    vi.useFakeTimers();
    await state.openCommunity('c1');
    await vi.advanceTimersByTimeAsync(0);
    order.length = 0;
    await vi.advanceTimersByTimeAsync(15000);
    hub.isConnected = false;
    history = [...history, message('m3', '2026-05-01T12:00:00Z')];
    await vi.advanceTimersByTimeAsync(15000);
    // At 30 seconds the unread poll comes round too.
    expect([order, state.engine.messages().length]).toEqual([['messages general', 'unread'], 3]);
    await vi.advanceTimersByTimeAsync(15000);
    expect(order).toEqual(['messages general', 'unread', 'messages general']);
    vi.useRealTimers();
  });

  describe('notification clicks', () => {
    beforeEach(() => vi.useFakeTimers());
    afterEach(() => vi.useRealTimers());

    it("switches to the other community, finds the room once it is listed and scrolls to the message after 500 ms", async () => {
      shell.communities.set([...shell.communities(), { id: 'c2', name: 'Two', initials: 'T', isHome: false } as never]);
      await state.openCommunity('c1');
      await vi.advanceTimersByTimeAsync(0);
      const scrolls: string[] = [];
      state.engine.scroll.subscribe((request) => request.kind === 'message' && scrolls.push(request.messageId));
      state.followRoomNotification({ roomId: 'hills', communityId: 'c2', messageId: 'm2' });
      await vi.advanceTimersByTimeAsync(299);
      expect(state.selectedChannel()?.id).not.toBe('hills');
      await vi.advanceTimersByTimeAsync(1);
      expect([state.selectedChannel()?.id, shell.communityHomeMode()]).toEqual(['hills', false]);
      await vi.advanceTimersByTimeAsync(499);
      expect(scrolls).toEqual([]);
      await vi.advanceTimersByTimeAsync(1);
      expect(scrolls).toEqual(['m2']);
    });
  });
});
