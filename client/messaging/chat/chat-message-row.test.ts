import { TestBed } from '@angular/core/testing';
import { PendingSend } from './chat-engine';
import { ChatMessage } from './chat-message';
import { ChatMessageRowComponent, ChatRowAction } from './chat-message-row.component';

function message(fields: Partial<ChatMessage> = {}): ChatMessage {
  return {
    id: 'm1',
    chatRoomId: 'r',
    communityId: 'c',
    author: { userId: 'sam', firstName: 'Sam', lastName: 'Lee', role: 0 },
    content: 'see https://example.com/a). @Mia Fischer',
    createdAt: '2026-05-01T10:00:00Z',
    reactions: [],
    mentions: [{ name: 'Mia Fischer', userId: 'mia' }],
    ...fields,
  };
}

describe('app-chat-message-row', () => {
  function render(shown: ChatMessage, inputs: { pending?: PendingSend; toolbar?: boolean; canModerate?: boolean } = {}) {
    const fixture = TestBed.createComponent(ChatMessageRowComponent);
    fixture.componentRef.setInput('message', shown);
    fixture.componentRef.setInput('myUserId', 'me');
    for (const [name, value] of Object.entries(inputs)) fixture.componentRef.setInput(name, value);
    const actions: ChatRowAction[] = [];
    fixture.componentInstance.action.subscribe((action) => actions.push(action));
    fixture.detectChanges();
    return { element: fixture.nativeElement as HTMLElement, actions };
  }

  it('opens message links outside the app, and keeps mentions and the author inside it', () => {
    const { element, actions } = render(message());
    const link = element.querySelector<HTMLAnchorElement>('.text a')!;
    expect([link.getAttribute('href'), link.target, link.rel]).toEqual(['https://example.com/a', '_blank', 'noopener noreferrer']);
    element.querySelector<HTMLButtonElement>('.mention.member')!.click();
    element.querySelector<HTMLButtonElement>('.author')!.click();
    expect(actions).toEqual([
      { kind: 'profile', userId: 'mia' },
      { kind: 'profile', userId: 'sam' },
    ]);
  });

  it('draws a deleted message without its text or attachments, and with no toolbar', () => {
    const { element } = render(message({ isDeleted: true, imageUrls: ['https://cdn.test/a.png'] }), { toolbar: true });
    expect([element.querySelector('.deleted')?.textContent, element.querySelector('img'), element.querySelector('.toolbar')]).toEqual([
      'This message was deleted.',
      null,
      null,
    ]);
  });

  it('links only http(s) files and previews', () => {
    const { element } = render(
      message({ content: '\u200B', fileUrl: 'javascript:alert(1)', fileName: 'x.pdf', linkPreview: { url: 'javascript:alert(1)', title: 'Bad' } }),
    );
    expect([element.querySelector('a.file'), element.querySelector('div.file .file-name')?.textContent, element.querySelector('a.preview'), element.querySelector('.text')]).toEqual([
      null,
      'x.pdf',
      null,
      null,
    ]);
  });

  it.each([
    ['the own message', { userId: 'me' }, false, ['Add Reaction', 'Reply', 'Edit', 'Delete']],
    ["another member's message", { userId: 'sam' }, false, ['Add Reaction', 'Reply', 'Report']],
    ["another member's message, to a moderator", { userId: 'sam' }, true, ['Add Reaction', 'Reply', 'Report', 'Mute user in this channel', 'Delete (moderator)']],
  ])('offers the toolbar for %s', (_label, author, canModerate, titles) => {
    const { element } = render(message({ author }), { toolbar: true, canModerate });
    expect([...element.querySelectorAll('.toolbar button')].map((button) => button.getAttribute('title'))).toEqual(titles);
  });

  it('shows a refused send as not sent, with Retry and Discard', () => {
    const pending: PendingSend = { state: 'failed', error: 'You are muted in this channel', draft: { content: 'x' } };
    const { element, actions } = render(message({ id: '__optimistic_1', author: { userId: 'me' } }), { pending, toolbar: true });
    expect(element.querySelector('.not-sent span')?.textContent).toBe('Not sent: You are muted in this channel');
    for (const button of element.querySelectorAll<HTMLButtonElement>('.not-sent button')) button.click();
    expect([actions, element.querySelector('.toolbar')]).toEqual([[{ kind: 'retry' }, { kind: 'discard' }], null]);
  });
});
