import { HttpErrorResponse } from '@angular/common/http';
import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
import { RouterTestingHarness } from '@angular/router/testing';
import { Observable, of, Subject, throwError } from 'rxjs';
import { storeSession, testUser } from '../../test-support/session-fixtures';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { PostView, PostViewAnswer, ReactionAnswer } from '../social/post-records';
import { PostViewPage } from './post-view.page';
import { PostsApi } from './posts.api';

@Component({ template: '' })
class BlankPage {}

const COMMUNITY = 'c0000000-0000-4000-8000-000000000001';
const POST = 'e0000000-0000-4000-8000-000000000001';
const me = testUser();

function post(fields: Partial<PostView> = {}): PostView {
  return {
    id: POST,
    communityId: COMMUNITY,
    communityName: 'Market Minds',
    title: 'Welcome',
    content: '<p onclick="alert(1)">Hello <a href="javascript:alert(1)">there</a></p>',
    authorId: 'someone-else',
    authorName: 'Caleb Brooks',
    commentsEnabled: true,
    isMember: true,
    userRole: 0,
    reactions: [{ emoji: 'Heart', count: 1 }],
    myReaction: null,
    commentCount: 2,
    comments: [
      { id: 'mine', content: 'my words', createdAt: '2026-03-01T10:00:00Z', authorId: me.id, authorName: 'Ada Lovelace' },
      { id: 'theirs', content: '<b>not bold</b>', createdAt: '2026-03-01T10:00:00Z', authorId: 'x', authorName: 'Sam Lee' },
    ],
    ...fields,
  };
}

describe('post page', () => {
  let api: Record<string, ReturnType<typeof vi.fn>>;

  async function open(path: string) {
    localStorage.clear();
    storeSession(me);
    TestBed.configureTestingModule({
      providers: [
        provideRouter([{ path: 'app/community/:id/post/:postId', component: PostViewPage }, { path: '**', component: BlankPage }]),
        { provide: PostsApi, useValue: api },
        { provide: ShellDialogs, useValue: { openReport: vi.fn() } },
      ],
    });
    const harness = await RouterTestingHarness.create();
    await harness.navigateByUrl(path, PostViewPage);
    await new Promise((resolve) => setTimeout(resolve));
    harness.detectChanges();
    return { fixture: harness.fixture, element: harness.routeNativeElement as HTMLElement };
  }

  beforeEach(() => {
    api = {
      getPostView: vi.fn((): Observable<PostViewAnswer> => of({ success: true, post: post() })),
      getPostViewBySlug: vi.fn((): Observable<PostViewAnswer> => of({ success: true, post: post() })),
      togglePostReaction: vi.fn(),
      deleteComment: vi.fn(() => of({ success: true })),
    };
  });

  it('asks by id when both parts are ids and by slug otherwise', async () => {
    await open(`/app/community/${COMMUNITY}/post/${POST}`);
    expect(api['getPostView']).toHaveBeenCalledWith(COMMUNITY, POST);
    TestBed.resetTestingModule();
    await open('/app/community/trail-runners/post/race-report-ridge-30k');
    expect(api['getPostViewBySlug']).toHaveBeenCalledWith('trail-runners', 'race-report-ridge-30k');
  });

  it.each([
    ['a paid post', 403, 'This post requires a paid subscription to access'],
    ['an unknown post', 404, 'Post not found'],
    ['a server failure', 500, 'Failed to load post'],
  ])('%s shows "%s" with Go Back', async (_label, status, text) => {
    api['getPostView'] = vi.fn(() => throwError(() => new HttpErrorResponse({ status, error: { success: false } })));
    const { element } = await open(`/app/community/${COMMUNITY}/post/${POST}`);
    expect(element.querySelector('[role="alert"] p')?.textContent).toBe(text);
    expect(element.textContent).toContain('Go Back');
  });

  it('renders the body without handlers or script links and comments as text; a plain member deletes only their own', async () => {
    const { element } = await open(`/app/community/${COMMUNITY}/post/${POST}`);
    const body = element.querySelector('.body')!;
    expect(body.querySelector('[onclick]')).toBeNull();
    expect(body.querySelector('a')?.getAttribute('href')).toBeNull();
    expect(element.querySelectorAll('.comment-text')[1]?.textContent).toBe('<b>not bold</b>');
    const actions = Array.from(element.querySelectorAll('.comment-head .link-button')).map((button) => button.textContent);
    expect(actions).toEqual(['Delete comment', 'Report comment']);
  });

  it('ignores reaction clicks while one is on its way and puts the previous state back on failure', async () => {
    const answer = new Subject<ReactionAnswer>();
    api['togglePostReaction'] = vi.fn(() => answer);
    const { fixture, element } = await open(`/app/community/${COMMUNITY}/post/${POST}`);
    const like = () => element.querySelector<HTMLButtonElement>('app-reaction-picker button.main')!;
    like().click();
    like().click();
    fixture.detectChanges();
    expect(api['togglePostReaction']).toHaveBeenCalledTimes(1);
    answer.error(new HttpErrorResponse({ status: 500 }));
    await new Promise((resolve) => setTimeout(resolve));
    fixture.detectChanges();
    expect(like().getAttribute('aria-pressed')).toBe('false');
    expect(element.querySelector('app-reaction-chips')?.textContent).toContain('1');
  });
});
