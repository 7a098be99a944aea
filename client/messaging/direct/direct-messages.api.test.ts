import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { API_BASE_URL } from '../../core/api/api-base-url';
import { TEST_API } from '../../test-support/session-fixtures';
import { DirectMessagesApi } from './direct-messages.api';

describe('direct-message requests', () => {
  let backend: HttpTestingController;
  let dm: DirectMessagesApi;

  beforeEach(() => {
    TestBed.configureTestingModule({ providers: [provideHttpClient(), provideHttpClientTesting(), { provide: API_BASE_URL, useValue: TEST_API }] });
    backend = TestBed.inject(HttpTestingController);
    dm = TestBed.inject(DirectMessagesApi);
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
  const messages = '/dm/conversations/c/messages';

  it.each([
    ['the conversations', () => dm.getDmConversations(), 'GET', '/dm/conversations', null],
    ['a start', () => dm.startDmConversation({ targetUserId: 'u' }), 'POST', '/dm/conversations', { targetUserId: 'u' }],
    ['the newest messages', () => dm.getDmMessages('c'), 'GET', `${messages}?pageSize=50`, null],
    ['an older page', () => dm.getDmMessages('c', { before: 't' }), 'GET', `${messages}?before=t&pageSize=50`, null],
    ['a message', () => dm.sendDmMessage('c', { content: 'hi', replyToMessageId: 'm' }), 'POST', messages, { content: 'hi', replyToMessageId: 'm' }],
    ['an edit', () => dm.editDmMessage('c', 'm', { content: 'new' }), 'PUT', `${messages}/m`, { content: 'new' }],
    ['a deletion', () => dm.deleteDmMessage('c', 'm'), 'DELETE', `${messages}/m`, null],
    ['a reaction', () => dm.toggleDmReaction('c', 'm', { emoji: '👍' }), 'POST', `${messages}/m/reactions`, { emoji: '👍' }],
    ['an image', () => dm.uploadDmImage('c', picture), 'POST', `${messages}/upload-image`, ['file']],
    ['a file', () => dm.uploadDmFile('c', picture), 'POST', `${messages}/upload-file`, ['file']],
    ['a video address', () => dm.getDmVideoUploadUrl('c'), 'POST', `${messages}/upload-video`, {}],
    ['people without a search', () => dm.searchDmUsers(), 'GET', '/dm/users', null],
    ['people with an empty search', () => dm.searchDmUsers(''), 'GET', '/dm/users', null],
    ['people by name', () => dm.searchDmUsers('no ra'), 'GET', '/dm/users?search=no%20ra', null],
    ['a read mark', () => dm.markDmAsRead('c'), 'POST', '/dm/conversations/c/read', {}],
    ['ids encoded', () => dm.deleteDmMessage('a/b', '../m'), 'DELETE', '/dm/conversations/a%2Fb/messages/..%2Fm', null],
  ] as const)('%s', (_label, call, method, path, body) => {
    expect(sent(call)).toEqual({ method, url: `${TEST_API}${path}`, body });
  });
});
