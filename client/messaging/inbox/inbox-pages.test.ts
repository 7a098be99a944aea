import { signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { ActivatedRoute, convertToParamMap, provideRouter } from '@angular/router';
import { BehaviorSubject, of, Subject, throwError } from 'rxjs';
import { ShellState } from '../../core/main/shell-state.service';
import { CommunitySummary } from '../../core/records/community-summary';
import { AuthService } from '../../core/session/auth.service';
import { CommunityAdminApi } from '../../creator/community/community-admin.api';
import { MembersApi } from '../../creator/members/members.api';
import { quietHub } from '../../test-support/quiet-hub';
import { ChatHubService } from '../hub/chat-hub.service';
import { HubInboxMessage, InboxAdminUnreadChange, InboxMemberUnreadChange } from '../hub/hub-event-records';
import { AdminInboxPage } from './admin-inbox.page';
import { CommunityInboxPage } from './community-inbox.page';
import { InboxMessage, InboxThread } from './inbox-records';
import { InboxApi } from './inbox.api';

const ME = 'u-me';
const community = (fields: Partial<CommunitySummary> = {}): CommunitySummary => ({
  id: 'c1',
  name: 'Market Minds',
  slug: 'mm',
  memberCount: 3,
  userRole: 3,
  supportInboxEnabled: true,
  supportInboxLabel: 'Ask Caleb',
  customDomain: 'markets.test',
  commentsEnabled: false,
  twitterHandle: 'caleb',
  ...fields,
});
const thread = (member: string, fields: Partial<InboxThread> = {}): InboxThread => ({
  id: `inbox_c1_${member}`,
  member: { userId: member, firstName: member, lastName: 'X' },
  isReadByAdmin: true,
  isReadByMember: true,
  lastMessageAt: '2027-01-02T10:00:00Z',
  lastMessageSnippet: 'hi',
  ...fields,
});
const message = (id: string, author: string, chatRoomId: string, fields: Partial<InboxMessage> = {}): InboxMessage & HubInboxMessage => ({
  id,
  chatRoomId,
  content: `text ${id}`,
  createdAt: '2027-01-02T10:00:00Z',
  author: { userId: author, firstName: author, lastName: '', role: author === ME ? 3 : 0 },
  ...fields,
});

function liveHub() {
  return {
    ...quietHub(),
    inboxMessageReceived$: new Subject<HubInboxMessage>(),
    inboxBroadcastReceived$: new Subject<HubInboxMessage>(),
    inboxAdminUnreadChanged$: new Subject<InboxAdminUnreadChange>(),
    inboxMemberUnreadChanged$: new Subject<InboxMemberUnreadChange>(),
  };
}

function setUp(api: Partial<Record<keyof InboxApi, unknown>>, extra: { admin?: CommunitySummary | null; shellGroup?: string | null; settings?: unknown; members?: unknown } = {}) {
  const hub = liveHub();
  const shell = {
    selectedAdminCommunity: signal<CommunitySummary | null>(extra.admin === undefined ? community() : extra.admin),
    inboxAdminUnreadCount: signal(0),
    memberInboxUnread: signal(true),
    inboxAdminGroup: signal<string | null>(extra.shellGroup ?? null),
    communityHomeData: signal({ id: 'c1', name: 'Market Minds', supportInboxLabel: 'Ask Caleb' }),
    selectedCommunity: signal({ id: 'c1', isHome: false }),
    updateAdminCommunity: vi.fn(),
  };
  TestBed.configureTestingModule({
    providers: [
      provideRouter([]),
      { provide: InboxApi, useValue: api },
      { provide: ChatHubService, useValue: hub },
      { provide: ShellState, useValue: shell },
      { provide: AuthService, useValue: { user: () => ({ id: ME }) } },
      { provide: ActivatedRoute, useValue: { paramMap: new BehaviorSubject(convertToParamMap({ id: 'c1' })) } },
      { provide: CommunityAdminApi, useValue: extra.settings ?? {} },
      { provide: MembersApi, useValue: extra.members ?? {} },
    ],
  });
  return { hub, shell };
}

function mount<T>(page: new (...args: never[]) => T) {
  const fixture = TestBed.createComponent(page as never);
  fixture.detectChanges();
  const element = fixture.nativeElement as HTMLElement;
  const text = () => {
    fixture.detectChanges();
    return (element.textContent ?? '').replace(/\s+/g, ' ');
  };
  const button = (label: string) => [...element.querySelectorAll('button')].find((b) => b.textContent?.trim() === label)!;
  return { fixture, element, text, button };
}

const flush = () => vi.advanceTimersByTimeAsync(0);

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('member inbox', () => {
  it('without a thread shows the empty state; the first message makes the thread, which is loaded and joined', async () => {
    const getMyInboxThread = vi.fn().mockReturnValueOnce(of({ success: true })).mockReturnValue(of({ success: true, thread: thread(ME, { id: 'inbox_c1_u-me' }) }));
    const sent = message('m1', ME, 'inbox_c1_u-me');
    const api = {
      getMyInboxThread,
      getMyInboxMessages: vi.fn(() => of({ success: true, messages: [sent], hasMore: false })),
      sendInboxMessage: vi.fn(() => of({ success: true, data: sent })),
      markMyInboxThreadRead: vi.fn(() => of({ success: true })),
    };
    const { hub } = setUp(api);
    const { text, element, fixture } = mount(CommunityInboxPage);
    await flush();
    expect(text()).toContain('Send a message to the community admins');
    expect(text()).toContain('Ask Caleb');
    const field = element.querySelector('textarea')!;
    field.value = 'Hello';
    field.dispatchEvent(new Event('input'));
    // Enter twice before the answer: one message.
    field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter' }));
    field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter' }));
    fixture.detectChanges();
    expect(api.sendInboxMessage).toHaveBeenCalledTimes(1);
    expect(api.sendInboxMessage).toHaveBeenCalledWith('c1', { content: 'Hello' });
    await flush();
    expect(hub.joinInboxThread).toHaveBeenCalledWith('inbox_c1_u-me');
    expect(element.querySelectorAll('app-inbox-message-bubble')).toHaveLength(1);
    expect(text()).toContain('text m1');
  });

  it('an admin reply arrives live and is marked read; own echoes and other threads are ignored', async () => {
    const api = {
      getMyInboxThread: () => of({ success: true, thread: thread(ME, { isReadByMember: false }) }),
      getMyInboxMessages: () => of({ success: true, messages: [], hasMore: false }),
      markMyInboxThreadRead: vi.fn(() => of({ success: true })),
    };
    const { hub, shell } = setUp(api);
    const { element, fixture } = mount(CommunityInboxPage);
    await flush();
    expect(api.markMyInboxThreadRead).toHaveBeenCalledTimes(1);
    expect(shell.memberInboxUnread()).toBe(false);
    hub.inboxMessageReceived$.next(message('own', ME, 'inbox_c1_u-me'));
    hub.inboxMessageReceived$.next(message('other', 'caleb', 'inbox_c1_someone-else'));
    hub.inboxMessageReceived$.next(message('reply', 'caleb', 'inbox_c1_u-me'));
    fixture.detectChanges();
    expect(element.querySelectorAll('app-inbox-message-bubble')).toHaveLength(1);
    expect(api.markMyInboxThreadRead).toHaveBeenCalledTimes(2);
  });

  it('a failed send keeps the text and says why', async () => {
    const api = {
      getMyInboxThread: () => of({ success: true }),
      sendInboxMessage: () => throwError(() => ({ status: 403, error: { message: 'The support inbox is turned off' } })),
    };
    setUp(api);
    const { element, text } = mount(CommunityInboxPage);
    await flush();
    const field = element.querySelector('textarea')!;
    field.value = 'Hi';
    field.dispatchEvent(new Event('input'));
    field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter' }));
    await flush();
    expect(text()).toContain('Failed to send message');
    expect(element.querySelector('textarea')!.value).toBe('Hi');
  });
});

describe('admin inbox', () => {
  function adminApi(threads: InboxThread[], unreadCount: number) {
    return {
      getInboxThreads: vi.fn(() => of({ success: true, threads, totalCount: threads.length, unreadCount })),
      getInboxThreadMessages: vi.fn(() => of({ success: true, messages: [], hasMore: false })),
      markInboxThreadRead: vi.fn(() => of({ success: true })),
      broadcastInboxMessage: vi.fn(() => of({ success: true, sentCount: 1 })),
    };
  }

  it('opening an unread thread lowers the badge once and never below 0', async () => {
    const api = adminApi([thread('sam', { isReadByAdmin: false }), thread('priya')], 1);
    const { shell, hub } = setUp(api);
    const { text, element } = mount(AdminInboxPage);
    await flush();
    expect(shell.inboxAdminUnreadCount()).toBe(1);
    expect(hub.joinInboxAdmin).toHaveBeenCalledWith('c1');
    shell.inboxAdminUnreadCount.set(0);
    element.querySelector<HTMLButtonElement>('.thread-row')!.click();
    await flush();
    expect(api.markInboxThreadRead).toHaveBeenCalledWith('c1', 'inbox_c1_sam');
    expect(shell.inboxAdminUnreadCount()).toBe(0);
    expect(hub.joinInboxThread).toHaveBeenCalledWith('inbox_c1_sam');
    expect(text()).toContain('No messages in this conversation yet');
  });

  it('a live message for the open thread is appended, marked read and followed by one quiet reload', async () => {
    const api = adminApi([thread('sam')], 0);
    const { hub } = setUp(api);
    const { element, fixture, text } = mount(AdminInboxPage);
    await flush();
    element.querySelector<HTMLButtonElement>('.thread-row')!.click();
    await flush();
    api.getInboxThreads.mockClear();
    hub.inboxMessageReceived$.next(message('m9', 'sam', 'inbox_c1_sam'));
    hub.inboxAdminUnreadChanged$.next({ communityId: 'c1', unreadCount: 0 });
    hub.inboxMessageReceived$.next(message('mine', ME, 'inbox_c1_sam'));
    fixture.detectChanges();
    expect(element.querySelectorAll('app-inbox-message-bubble')).toHaveLength(1);
    expect(api.markInboxThreadRead).toHaveBeenCalledWith('c1', 'inbox_c1_sam');
    await vi.advanceTimersByTimeAsync(500);
    expect(api.getInboxThreads).toHaveBeenCalledTimes(1);
    expect(text()).not.toContain('Loading threads...');
  });

  it('a broadcast to chosen members sends only their ids; none chosen is refused with the text kept', async () => {
    const api = adminApi([], 0);
    const members = { getMembers: vi.fn(() => of({ success: true, totalCount: 2, members: [{ id: 'm', userId: 'priya', firstName: 'Priya', role: 0 }, { id: 'n', userId: 'nora', firstName: 'Nora', role: 2 }] })) };
    setUp(api, { members });
    const { element, text, button, fixture } = mount(AdminInboxPage);
    await flush();
    button('Broadcast').click();
    fixture.detectChanges();
    const textarea = element.querySelector<HTMLTextAreaElement>('textarea[name="broadcast"]')!;
    textarea.value = 'Live at 6';
    textarea.dispatchEvent(new Event('input'));
    element.querySelectorAll<HTMLInputElement>('input[name="audience"]')[1]!.dispatchEvent(new Event('change'));
    fixture.detectChanges();
    button('Send Broadcast').click();
    expect(api.broadcastInboxMessage).not.toHaveBeenCalled();
    expect(text()).toContain('Choose at least one member');
    expect(element.querySelector<HTMLTextAreaElement>('textarea[name="broadcast"]')!.value).toBe('Live at 6');
    await vi.advanceTimersByTimeAsync(300);
    expect(members.getMembers).toHaveBeenCalledWith('c1', { search: undefined, page: 1, pageSize: 20 });
    text();
    const offered = [...element.querySelectorAll<HTMLButtonElement>('.picker-results .member-row')];
    expect(offered.map((row) => row.textContent?.trim().split(' ')[0])).toEqual(['Priya']);
    offered[0]!.click();
    fixture.detectChanges();
    button('Send Broadcast').click();
    await flush();
    expect(api.broadcastInboxMessage).toHaveBeenCalledWith('c1', { content: 'Live at 6', sendToAll: false, memberIds: ['priya'] });
    expect(text()).toContain('Message sent to 1 member(s)');
  });

  it('switching the inbox off saves the whole settings body, greys the controls, and flips back when refused', async () => {
    const api = adminApi([], 0);
    const settings = { updateCommunitySettings: vi.fn().mockReturnValueOnce(of({ success: true, community: community({ supportInboxEnabled: false }) })).mockReturnValue(throwError(() => new Error('down'))) };
    const { shell } = setUp(api, { settings });
    const { element, fixture, button } = mount(AdminInboxPage);
    await flush();
    const toggle = () => {
      element.querySelector<HTMLInputElement>('input[name="inboxEnabled"]')!.dispatchEvent(new Event('change'));
      fixture.detectChanges();
    };
    toggle();
    await flush();
    expect(settings.updateCommunitySettings).toHaveBeenCalledWith('c1', expect.objectContaining({ supportInboxEnabled: false, supportInboxLabel: 'Ask Caleb', customDomain: 'markets.test', commentsEnabled: false, twitterHandle: 'caleb' }));
    expect(shell.updateAdminCommunity).toHaveBeenCalledWith('c1', expect.objectContaining({ supportInboxEnabled: false }));
    fixture.detectChanges();
    expect(button('Broadcast').disabled).toBe(true);
    expect(button('Unread').disabled).toBe(true);
    expect(element.querySelector<HTMLInputElement>('input[name="memberSearch"]')!.disabled).toBe(true);
    toggle();
    await flush();
    fixture.detectChanges();
    expect(element.querySelector<HTMLInputElement>('input[name="inboxEnabled"]')!.checked).toBe(false);
  });

  it('the label saves 600 ms after the last keystroke with the rest of the settings, and holds 50 characters', async () => {
    const api = adminApi([], 0);
    const settings = { updateCommunitySettings: vi.fn(() => of({ success: true, community: community({ supportInboxLabel: 'Ask us' }) })) };
    setUp(api, { settings });
    const { element } = mount(AdminInboxPage);
    await flush();
    const field = element.querySelector<HTMLInputElement>('input[name="inboxLabel"]')!;
    expect(field.maxLength).toBe(50);
    field.value = 'Ask';
    field.dispatchEvent(new Event('input'));
    await vi.advanceTimersByTimeAsync(400);
    field.value = 'Ask us';
    field.dispatchEvent(new Event('input'));
    await vi.advanceTimersByTimeAsync(599);
    expect(settings.updateCommunitySettings).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(settings.updateCommunitySettings).toHaveBeenCalledTimes(1);
    expect(settings.updateCommunitySettings).toHaveBeenCalledWith('c1', expect.objectContaining({ supportInboxLabel: 'Ask us', customDomain: 'markets.test', supportInboxEnabled: true }));
    field.value = '   ';
    field.dispatchEvent(new Event('input'));
    await vi.advanceTimersByTimeAsync(600);
    expect(settings.updateCommunitySettings).toHaveBeenCalledTimes(1);
  });

  it('leaving leaves the groups it joined, but never the administrator group the shell holds', async () => {
    const api = adminApi([thread('sam')], 0);
    const { hub } = setUp(api, { shellGroup: 'c1' });
    const { fixture, element } = mount(AdminInboxPage);
    await flush();
    element.querySelector<HTMLButtonElement>('.thread-row')!.click();
    await flush();
    fixture.destroy();
    expect(hub.leaveInboxThread).toHaveBeenCalledWith('inbox_c1_sam');
    expect(hub.leaveInboxAdmin).not.toHaveBeenCalled();
  });

  it('an answer for a community no longer shown is dropped', async () => {
    const answer = new Subject<unknown>();
    const api = { ...adminApi([], 0), getInboxThreads: vi.fn().mockReturnValueOnce(answer).mockReturnValue(of({ success: true, threads: [thread('leo')], unreadCount: 0 })) };
    const { shell } = setUp(api);
    const { text } = mount(AdminInboxPage);
    shell.selectedAdminCommunity.set(community({ id: 'c2' }));
    text();
    await flush();
    answer.next({ success: true, threads: [thread('sam')], unreadCount: 4 });
    answer.complete();
    await flush();
    expect(text()).toContain('leo X');
    expect(text()).not.toContain('sam X');
  });
});

