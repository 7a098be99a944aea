import { HttpErrorResponse } from '@angular/common/http';
import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
import { of, throwError } from 'rxjs';
import { storeSession, testUser } from '../../test-support/session-fixtures';
import { CommentPreviewComponent } from './comment-preview.component';
import { CommentPreviewController, CommentPreviewSource } from './comment-preview-controller';
import { PostComment } from './post-records';
import { insertMention, mentionQuery } from './mention-search';

type Comment = { id: string };
const settleAll = () => new Promise((resolve) => setTimeout(resolve));

function source(fields: Partial<CommentPreviewSource<Comment>> = {}): CommentPreviewSource<Comment> & { load: ReturnType<typeof vi.fn> } {
  return {
    load: vi.fn(() => of({ success: true, comments: [{ id: 'a' }, { id: 'b' }], hasMore: true })),
    send: vi.fn(() => of({ success: true, comment: { id: 'new' } })),
    reportsFailures: false,
    ...fields,
  } as CommentPreviewSource<Comment> & { load: ReturnType<typeof vi.fn> };
}

describe('comment preview', () => {
  it('loads two on the first opening, reuses them later, and asks page 1 with 7 for more after two', async () => {
    const feed = source();
    const preview = new CommentPreviewController(feed);
    preview.toggle('p');
    await settleAll();
    preview.toggle('p');
    preview.toggle('p');
    expect(feed.load.mock.calls).toEqual([['p', 1, 2]]);
    await preview.showMore('p');
    expect(feed.load.mock.calls[1]).toEqual(['p', 1, 7]);
  });

  it.each([
    ['the global feed', true, { success: false, message: 'Nope' }, 'Nope'],
    ['the global feed without a message', true, { success: false }, 'Failed to load comments'],
    ['a community feed', false, { success: false, message: 'Nope' }, ''],
  ])('a failed load on %s shows "%s"', async (_label, reportsFailures, answer, error) => {
    const preview = new CommentPreviewController(source({ reportsFailures, load: vi.fn(() => of(answer)) as never }));
    preview.toggle('p');
    await settleAll();
    expect(preview.state('p')).toMatchObject({ loading: false, error });
  });

  it('sends trimmed text once, puts the new comment first and counts it; blank text sends nothing', async () => {
    const counted: string[] = [];
    const feed = source();
    const preview = new CommentPreviewController(feed, (id) => counted.push(id));
    preview.toggle('p');
    await settleAll();
    preview.setInput('p', '   ');
    await preview.send('p');
    preview.setInput('p', '  hi  ');
    const first = preview.send('p');
    const second = preview.send('p');
    await Promise.all([first, second]);
    expect(feed.send).toHaveBeenCalledTimes(1);
    expect(feed.send).toHaveBeenCalledWith('p', 'hi');
    expect(preview.state('p').comments.map((comment) => comment.id)).toEqual(['new', 'a', 'b']);
    expect(preview.state('p').input).toBe('');
    expect(counted).toEqual(['p']);
  });

  it('the global feed shows the body message of a failed send', async () => {
    const preview = new CommentPreviewController(
      source({ reportsFailures: true, send: () => throwError(() => new HttpErrorResponse({ status: 400, error: { message: 'Too long' } })) }),
    );
    preview.setInput('p', 'x');
    await preview.send('p');
    expect(preview.state('p')).toMatchObject({ sending: false, error: 'Too long', input: 'x' });
  });
});

describe('mentions', () => {
  it.each([
    ['@sa', 3, 'sa'],
    ['hello @', 7, ''],
    ['hello @sam and', 10, 'sam'],
    ['mail me@home', 12, null],
    ['no mention', 5, null],
  ])('in "%s" at %i the query is %o', (text, caret, query) => {
    expect(mentionQuery(text, caret)).toBe(query);
  });

  it('inserts the chosen member with a trailing space and moves the caret after it', () => {
    expect(insertMention('hi @sa there', 6, { firstName: 'Sam', lastName: 'Lee' })).toEqual({ text: 'hi @Sam Lee  there', caret: 12 });
  });
});

describe('comment preview on a card', () => {
  const comment = (id: string, content: string): PostComment => ({ id, content, createdAt: new Date().toISOString(), authorId: 'u', authorName: 'Sam Lee', authorUsername: 'sam_lee' });
  const controller = new CommentPreviewController<PostComment>({
    load: () => of({ success: true, comments: [comment('a', '<b>plain</b>'), comment('b', 'second')], hasMore: true }),
    send: (_id, content) => of({ success: true, comment: comment('n', content) }),
    reportsFailures: false,
  });

  @Component({
    imports: [CommentPreviewComponent],
    template: `<app-comment-preview [controller]="controller" itemId="p1" />`,
  })
  class CardHost {
    readonly controller = controller;
  }

  it('shows nothing until opened, then the comments as text, more, and a composer for signed-in users', async () => {
    localStorage.clear();
    storeSession(testUser());
    TestBed.configureTestingModule({ providers: [provideRouter([])] });
    const fixture = TestBed.createComponent(CardHost);
    fixture.detectChanges();
    const element = fixture.nativeElement as HTMLElement;
    expect(element.querySelector('.preview')).toBeNull();
    controller.toggle('p1');
    await settleAll();
    fixture.detectChanges();
    expect(Array.from(element.querySelectorAll('.text')).map((node) => node.textContent)).toEqual(['<b>plain</b>', 'second']);
    expect(element.querySelector('.author')?.getAttribute('href')).toBe('/u/sam_lee');
    expect(element.querySelector('.more')?.textContent?.trim()).toBe('View more comments');
    const field = element.querySelector('input')!;
    field.value = 'hello';
    field.dispatchEvent(new Event('input'));
    fixture.detectChanges();
    element.querySelector<HTMLButtonElement>('.composer button')!.click();
    await settleAll();
    fixture.detectChanges();
    expect(element.querySelector('.text')?.textContent).toBe('hello');
  });
});
