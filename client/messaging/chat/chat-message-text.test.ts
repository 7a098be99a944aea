import { Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { ChatMention } from './chat-message';
import { MessageTextToken, messageTextTokens } from './chat-message-text';
import { ChatMessageTextComponent } from './chat-message-text.component';

const text = (value: string): MessageTextToken => ({ kind: 'text', text: value });
const link = (address: string): MessageTextToken => ({ kind: 'link', href: address, text: address });
const mention = (name: string, userId: string | null): MessageTextToken => ({ kind: 'mention', text: `@${name}`, name, userId });
const br: MessageTextToken = { kind: 'lineBreak' };

const MIA: ChatMention[] = [{ name: 'mia chen', userId: 'u-mia' }];

describe('message text tokens', () => {
  it.each<[string, string, ChatMention[] | null, MessageTextToken[]]>([
    ['a plain line stays one text', 'hello there', null, [text('hello there')]],
    ['an address followed by ")." links the address alone', '(see https://example.com/a).', null, [text('(see '), link('https://example.com/a'), text(').')]],
    [
      'sentence punctuation after an address stays text',
      'Go to HTTP://example.com/x?y=1, then https://b.org!?',
      null,
      [text('Go to '), link('HTTP://example.com/x?y=1'), text(', then '), link('https://b.org'), text('!?')],
    ],
    ['an address stops at quotes, brackets and angle brackets', '"https://a.io/p" [https://b.io] <https://c.io>', null, [text('"'), link('https://a.io/p'), text('" ['), link('https://b.io'), text('] <'), link('https://c.io'), text('>')]],
    ['javascript: and data: addresses are text', 'javascript:alert(1) data:text/html,<b>x</b>', null, [text('javascript:alert(1) data:text/html,<b>x</b>')]],
    ['a scheme without a host is text', 'https:// and https://. end', null, [text('https:// and https://. end')]],
    ['markup is shown as typed', '<img src=x onerror=alert(1)> & "q"', null, [text('<img src=x onerror=alert(1)> & "q"')]],
    ['line breaks of any kind', 'one\ntwo\r\n\r\nthree', null, [text('one'), br, text('two'), br, br, text('three')]],
    ['a listed name (any case) links to its member', 'hi @Mia Chen!', MIA, [text('hi '), mention('Mia Chen', 'u-mia'), text('!')]],
    ['an unlisted name is only marked', 'hi @Sam Lee', MIA, [text('hi '), mention('Sam Lee', null)]],
    ['without a mentions list every name is only marked', 'hi @Mia Chen', null, [text('hi '), mention('Mia Chen', null)]],
    ['a listed one-word name before another capitalised word', '@Mia Thanks', [{ name: 'Mia', userId: 'u-mia' }], [mention('Mia', 'u-mia'), text(' Thanks')]],
    ['lower-case words and e-mail addresses are no mentions', '@mia and mia@Example.com', MIA, [text('@mia and mia@Example.com')]],
    ['a name inside an address stays part of the link', 'https://x.io/@Mia Chen', MIA, [link('https://x.io/@Mia'), text(' Chen')]],
    ['names beyond ASCII', '@José Díaz', [{ name: 'José Díaz', userId: 'u-j' }], [mention('José Díaz', 'u-j')]],
  ])('%s', (_label, input, mentions, tokens) => {
    expect(messageTextTokens(input, mentions)).toEqual(tokens);
  });

  it('reads a bot card: fields as text, a safe colour, the rest before it', () => {
    const content = '[card]{"color":"url(x)","title":"<b>Alert</b>","fields":[{"label":"Price","value":12},{"label":"Link","value":"https://a.io"}]}[/card]  see https://a.io ';
    expect(messageTextTokens(content)).toEqual([
      text('see '),
      link('https://a.io'),
      { kind: 'card', card: { color: '#5865f2', title: '<b>Alert</b>', fields: [{ label: 'Price', value: '12' }, { label: 'Link', value: 'https://a.io' }] } },
    ]);
    const tokens = messageTextTokens('[card]{"color":"#ff000080"}[/card]');
    expect(tokens).toEqual([{ kind: 'card', card: { color: '#ff000080', title: '', fields: [] } }]);
  });

  it('shows a card with broken JSON as the text it is', () => {
    expect(messageTextTokens('[card]{oops[/card]')).toEqual([text('[card]{oops[/card]')]);
  });

  it('handles a very long text with many addresses and names', () => {
    const unit = 'word https://example.com/page, @Mia Chen\n';
    const tokens = messageTextTokens(unit.repeat(2000), MIA);
    expect(tokens.filter((token) => token.kind === 'link')).toHaveLength(2000);
    expect(tokens.filter((token) => token.kind === 'mention' && token.userId === 'u-mia')).toHaveLength(2000);
    expect(messageTextTokens('a'.repeat(100_000))).toEqual([text('a'.repeat(100_000))]);
  });
});

@Component({
  imports: [ChatMessageTextComponent],
  template: `<app-chat-message-text [text]="text()" [mentions]="mentions" (mentionClick)="opened.push($event)" />`,
})
class TextHost {
  readonly text = signal('');
  readonly mentions = MIA;
  readonly opened: string[] = [];
}

describe('app-chat-message-text', () => {
  function render(value: string) {
    const fixture = TestBed.createComponent(TextHost);
    fixture.componentInstance.text.set(value);
    fixture.detectChanges();
    return { element: fixture.nativeElement as HTMLElement, host: fixture.componentInstance };
  }

  it('draws links for a new window, markup as text, and reports a known mention', () => {
    const { element, host } = render('<b>hi</b> @Mia Chen and @Sam Lee: https://example.com/a.\njavascript:alert(1)');
    const links = element.querySelectorAll('a');
    expect(links).toHaveLength(1);
    expect(links[0]!.getAttribute('href')).toBe('https://example.com/a');
    expect(links[0]!.getAttribute('target')).toBe('_blank');
    expect(links[0]!.getAttribute('rel')).toBe('noopener noreferrer');
    expect(element.querySelector('b')).toBeNull();
    expect(element.querySelectorAll('br')).toHaveLength(1);
    expect(element.querySelector('app-chat-message-text')!.textContent).toBe('<b>hi</b> @Mia Chen and @Sam Lee: https://example.com/a.javascript:alert(1)');
    expect(element.textContent).toContain('javascript:alert(1)');
    const [known, unknown] = Array.from(element.querySelectorAll<HTMLElement>('.mention'));
    expect(unknown!.tagName).toBe('SPAN');
    known!.click();
    expect(host.opened).toEqual(['u-mia']);
  });

  it('draws a bot card with its title and fields as text', () => {
    const { element } = render('[card]{"color":"#0f0","title":"<i>T</i>","fields":[{"label":"L","value":"<a href=x>v</a>"}]}[/card]');
    const card = element.querySelector<HTMLElement>('.card')!;
    expect(card.style.borderLeftColor).toBe('rgb(0, 255, 0)');
    expect(card.querySelector('.card-title')!.textContent).toBe('<i>T</i>');
    expect(card.querySelector('.card-value')!.textContent).toBe('<a href=x>v</a>');
    expect(card.querySelector('a, i')).toBeNull();
  });
});
