import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { API_BASE_URL } from '../../core/api/api-base-url';
import { TEST_API } from '../../test-support/session-fixtures';
import { readChatMessage } from '../chat/chat-message';
import { ChatApi } from './chat.api';
import { defaultChannel, readChannelSidebar } from './channel-records';

describe('chat requests', () => {
  let backend: HttpTestingController;
  let chat: ChatApi;

  beforeEach(() => {
    TestBed.configureTestingModule({ providers: [provideHttpClient(), provideHttpClientTesting(), { provide: API_BASE_URL, useValue: TEST_API }] });
    backend = TestBed.inject(HttpTestingController);
    chat = TestBed.inject(ChatApi);
  });

  afterEach(() => backend.verify());

  function sent(call: () => { subscribe(): unknown }): { method: string; url: string; body: unknown } {
    call().subscribe();
    const [request] = backend.match(() => true);
    request!.flush({ success: true });
    const body = request!.request.body;
    return { method: request!.request.method, url: request!.request.urlWithParams, body: body instanceof FormData ? [...body.keys()] : body };
  }

  const picture = new Blob(['x'], { type: 'image/png' });
  const room = '/community/c/chatrooms/r';

  it.each([
    ['the sidebar', () => chat.getChatRoomsSidebar('c'), 'GET', '/community/c/chatrooms/sidebar', null],
    ['the unread state', () => chat.getChatRoomUnreadState('c'), 'GET', '/community/c/chatrooms/unread-state', null],
    ['a read mark', () => chat.markChatRoomAsRead('c', 'r', { lastMessageTimestamp: 't' }), 'PUT', `${room}/read`, { lastMessageTimestamp: 't' }],
    ['a read mark without a time', () => chat.markChatRoomAsRead('c', 'r'), 'PUT', `${room}/read`, {}],
    ['the members', () => chat.getChatRoomMembers('c', 'r'), 'GET', `${room}/members`, null],
    ['the notification switch', () => chat.toggleChatRoomNotifications('c', 'r'), 'PUT', `${room}/notifications`, {}],
    ['a mute', () => chat.muteChatRoomUser('c', 'r', { userId: 'u', durationMinutes: null, reason: null }), 'POST', `${room}/mutes`, { userId: 'u', durationMinutes: null, reason: null }],
    ['the mutes', () => chat.listChatRoomMutes('c', 'r'), 'GET', `${room}/mutes`, null],
    ['an unmute, the user encoded', () => chat.unmuteChatRoomUser('c', 'r', 'a/b'), 'DELETE', `${room}/mutes/a%2Fb`, null],
    ['the newest messages', () => chat.getChatMessages('c', 'r'), 'GET', `${room}/messages?pageSize=50`, null],
    ['an older page', () => chat.getChatMessages('c', 'r', { before: '2026-01-01T00:00:00Z' }), 'GET', `${room}/messages?before=2026-01-01T00:00:00Z&pageSize=50`, null],
    ['a message', () => chat.sendChatMessage('c', 'r', { content: 'hi', mentionedUserIds: ['u'] }), 'POST', `${room}/messages`, { content: 'hi', mentionedUserIds: ['u'] }],
    ['an edit', () => chat.editChatMessage('c', 'r', 'm', { content: 'new' }), 'PUT', `${room}/messages/m`, { content: 'new' }],
    ['a deletion', () => chat.deleteChatMessage('c', 'r', 'm'), 'DELETE', `${room}/messages/m`, null],
    ['a reaction', () => chat.toggleReaction('c', 'r', 'm', { emoji: '👍' }), 'POST', `${room}/messages/m/reactions`, { emoji: '👍' }],
    ['an image', () => chat.uploadChatImage('c', 'r', picture), 'POST', `${room}/messages/upload-image`, ['file']],
    ['a file', () => chat.uploadChatFile('c', 'r', picture), 'POST', `${room}/messages/upload-file`, ['file']],
    ['a video address', () => chat.getChatVideoUploadUrl('c', 'r'), 'POST', `${room}/messages/upload-video`, {}],
    ['a video state', () => chat.checkChatVideoStatus('c', 'r', 'm'), 'GET', `${room}/messages/m/video-status`, null],
    ['ids from an address, encoded', () => chat.getChatRoomMembers('c?', '../r'), 'GET', '/community/c%3F/chatrooms/..%2Fr/members', null],
  ] as const)('%s', (_label, call, method, path, body) => {
    expect(sent(call)).toEqual({ method, url: `${TEST_API}${path}`, body });
  });

  it('reads a sidebar with missing lists and picks the default room', () => {
    const empty = readChannelSidebar({ success: true });
    expect([empty, defaultChannel(empty)]).toEqual([{ groups: [], ungroupedRooms: [] }, null]);
    const grouped = readChannelSidebar({ success: true, groups: [{ id: 'g', name: 'G', rooms: [{ id: 'a', name: 'a' }] }] });
    expect(defaultChannel(grouped)?.id).toBe('a');
    const both = readChannelSidebar({ success: true, groups: grouped.groups, ungroupedRooms: [{ id: 'b', name: 'b' }] });
    expect(defaultChannel(both)?.id).toBe('b');
  });

  it('reads messages without lists, and refuses records without an id', () => {
    expect(readChatMessage({ id: 'm', chatRoomId: 'r', content: 'x', createdAt: 't' })?.reactions).toEqual([]);
    expect(readChatMessage({ chatRoomId: 'r' })).toBeNull();
  });
});
