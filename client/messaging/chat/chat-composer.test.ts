import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { of, Subject } from 'rxjs';
import { PostsApi } from '../../community/posts/posts.api';
import { HubTypingRecord } from '../hub/hub-event-records';
import { ChatComposerComponent } from './chat-composer.component';
import { ChatEngine } from './chat-engine';
import { ChatMessage } from './chat-message';
import { ChatOperations } from './chat-operations';

const own: ChatMessage = { id: 'm1', chatRoomId: 'r', communityId: 'c', author: { userId: 'me' }, content: 'my words', createdAt: '2026-05-01T10:00:00Z', reactions: [] };

@Component({
  imports: [ChatComposerComponent],
  template: `<app-chat-composer [engine]="engine" placeholder="Message #general" mentionCommunityId="c" />`,
})
class ComposerHost {
  readonly engine = new ChatEngine({ me: () => ({ userId: 'me' }), visible: () => true, typing$: new Subject<HubTypingRecord>() });
}

describe('app-chat-composer', () => {
  let sent: string[];
  let searches: string[];

  async function render() {
    sent = [];
    searches = [];
    TestBed.configureTestingModule({
      providers: [
        {
          provide: PostsApi,
          useValue: {
            searchMentionableMembers: (_community: string, q: string) => (
              searches.push(q),
              of({ success: true, members: [{ userId: 'sam', firstName: 'Sam', lastName: 'Lee' }] })
            ),
          },
        },
      ],
    });
    const fixture = TestBed.createComponent(ComposerHost);
    const engine = fixture.componentInstance.engine;
    const chat: Partial<ChatOperations> = {
      chatId: 'r',
      communityId: 'c',
      mentions: true,
      getMessages: () => of({ success: true, messages: [own] }),
      sendMessage: (draft) => (sent.push(draft.content), new Subject()),
      markRead: () => undefined,
      sendTyping: () => undefined,
    };
    await engine.open(chat as ChatOperations);
    fixture.detectChanges();
    const box = (fixture.nativeElement as HTMLElement).querySelector('textarea')!;
    const type = (text: string) => {
      box.value = text;
      box.setSelectionRange(text.length, text.length);
      box.dispatchEvent(new Event('input'));
      fixture.detectChanges();
    };
    const key = (name: string, fields: KeyboardEventInit = {}) => {
      box.dispatchEvent(new KeyboardEvent('keydown', { key: name, cancelable: true, ...fields }));
      fixture.detectChanges();
    };
    return { fixture, engine, box, type, key };
  }

  afterEach(() => vi.useRealTimers());

  it('sends once on Enter and keeps Shift+Enter for a new line', async () => {
    const { type, key } = await render();
    type('hello');
    key('Enter', { shiftKey: true });
    key('Enter');
    key('Enter');
    expect(sent).toEqual(['hello']);
  });

  it('edits the last own message with Arrow Up in an empty composer, and Escape leaves the edit', async () => {
    const { engine, key, box } = await render();
    key('ArrowUp');
    expect([engine.editing()?.id, box.value]).toEqual(['m1', 'my words']);
    key('Escape');
    expect([engine.editing(), box.value]).toEqual([null, '']);
  });

  it('suggests members for the "@" before the caret and puts the chosen one in with a blank', async () => {
    vi.useFakeTimers();
    const { fixture, engine, type, key, box } = await render();
    type('hi @Sa');
    await vi.advanceTimersByTimeAsync(100);
    fixture.detectChanges();
    expect([searches, (fixture.nativeElement as HTMLElement).querySelectorAll('.mention').length]).toEqual([['Sa'], 1]);
    key('Enter');
    expect([box.value, engine.mentionedUsers().map((member) => member.userId), sent]).toEqual(['hi @Sam Lee ', ['sam'], []]);
    type('mail@Sa');
    await vi.advanceTimersByTimeAsync(100);
    expect(searches).toEqual(['Sa']);
  });
});
