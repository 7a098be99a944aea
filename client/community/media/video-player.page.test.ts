import { HttpErrorResponse } from '@angular/common/http';
import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { By } from '@angular/platform-browser';
import { provideRouter, Router } from '@angular/router';
import { RouterTestingHarness } from '@angular/router/testing';
import { Observable, of, Subject, throwError } from 'rxjs';
import { PUBLIC_WEB_SITE } from '../../core/platform/platform-hosts';
import { storeSession, testUser } from '../../test-support/session-fixtures';
import { MUX_PLAYER_LOADER } from '../shared/mux-player-loader';
import { MuxPlayerComponent } from '../shared/mux-player.component';
import { MediaLibraryApi } from './media-library.api';
import { VideoBookmarkAnswer, VideoLikeAnswer, VideoView, VideoViewAnswer } from './media-view-records';
import { VideoPlayerPage } from './video-player.page';

@Component({ template: '<p class="elsewhere">elsewhere</p>' })
class BlankPage {}

const COMMUNITY = 'c1';
const me = testUser();

function video(id: string, fields: Partial<VideoView> = {}): VideoView {
  return {
    id,
    title: `Video ${id}`,
    muxPlaybackId: `play-${id}`,
    viewCount: 9500,
    likeCount: 3,
    commentCount: 2,
    isLikedByCurrentUser: false,
    isBookmarkedByCurrentUser: false,
    likesEnabled: true,
    commentsEnabled: true,
    isMember: true,
    userRole: 'Member',
    comments: [
      { id: 'mine', content: 'my words', createdAt: '2026-03-01T10:00:00Z', authorId: me.id, authorName: 'Ada Lovelace' },
      { id: 'theirs', content: '<b>not bold</b>', createdAt: '2026-03-01T10:00:00Z', authorId: 'x', authorName: 'Sam Lee' },
    ],
    relatedVideos: [{ id: 'v2', title: 'Next one', videoDuration: 125, progressPercent: 40, viewCount: 25_400 }],
    ...fields,
  };
}

const flush = () => new Promise((resolve) => setTimeout(resolve));

describe('video page', () => {
  let api: Record<string, ReturnType<typeof vi.fn>>;
  let reports: Array<[string, number, number]>;

  async function open(path: string) {
    localStorage.clear();
    storeSession(me);
    TestBed.configureTestingModule({
      providers: [
        provideRouter([{ path: 'app/community/:id/videos/:videoId', component: VideoPlayerPage }, { path: '**', component: BlankPage }]),
        { provide: MediaLibraryApi, useValue: api },
        { provide: MUX_PLAYER_LOADER, useValue: () => Promise.resolve() },
      ],
    });
    const harness = await RouterTestingHarness.create();
    await harness.navigateByUrl(path);
    await flush();
    harness.detectChanges();
    const element = () => harness.routeNativeElement as HTMLElement;
    const refresh = async () => {
      await flush();
      harness.detectChanges();
    };
    const player = () => harness.fixture.debugElement.query(By.directive(MuxPlayerComponent))?.componentInstance as MuxPlayerComponent | undefined;
    return { harness, element, refresh, player };
  }

  beforeEach(() => {
    reports = [];
    api = {
      getVideoView: vi.fn((_community: string, id: string): Observable<VideoViewAnswer> => of({ success: true, video: video(id) })),
      updateVideoProgress: vi.fn((_community: string, id: string, position: number, duration: number) => {
        reports.push([id, position, duration]);
        return of({});
      }),
      toggleVideoLike: vi.fn(),
      toggleVideoBookmark: vi.fn(),
      createVideoComment: vi.fn(),
      deleteVideoComment: vi.fn(() => of({ success: true })),
    };
  });

  afterEach(() => {
    vi.useRealTimers();
    Reflect.deleteProperty(navigator, 'clipboard');
  });

  it.each([
    ['a 403', () => throwError(() => new HttpErrorResponse({ status: 403, error: { success: false } }))],
    ['a refusal naming access', () => of({ success: false, message: 'You do not have ACCESS to this video' })],
  ])('%s leads to the sales page', async (_label, answer) => {
    api['getVideoView'] = vi.fn(answer);
    const { harness } = await open(`/app/community/${COMMUNITY}/videos/v1`);
    expect(TestBed.inject(Router).url).toBe(`/app/community/${COMMUNITY}/upgrade`);
    expect(harness.routeNativeElement?.querySelector('.elsewhere')).not.toBeNull();
  });

  it.each([
    ['a refusal', () => of({ success: false, message: 'Video is being processed' }), 'Video is being processed'],
    ['a refusal without message', () => of({ success: false }), 'Video not found'],
    ['a 404', () => throwError(() => new HttpErrorResponse({ status: 404, error: { success: false, message: 'Video not found' } })), 'Video not found'],
    ['a failure', () => throwError(() => new HttpErrorResponse({ status: 500, error: null })), 'Failed to load video'],
  ])('%s shows its text with Back to Videos', async (_label, answer, text) => {
    api['getVideoView'] = vi.fn(answer);
    const { element } = await open(`/app/community/${COMMUNITY}/videos/v1`);
    expect(element().querySelector('[role="alert"] p')?.textContent).toBe(text);
    expect(element().textContent).toContain('Back to Videos');
  });

  it('shows views, Save and Share when their flags are missing and hides them when off', async () => {
    const { element } = await open(`/app/community/${COMMUNITY}/videos/v1`);
    expect(element().querySelector('.views')?.textContent).toBe('9.5K views');
    expect(element().querySelector('.save')).not.toBeNull();
    expect(element().querySelector('.share')).not.toBeNull();
    expect(element().querySelector('.progress')?.getAttribute('aria-valuenow')).toBe('40');
    expect(element().querySelector('.related')?.textContent).toContain('25K views');
    TestBed.resetTestingModule();
    api['getVideoView'] = vi.fn(() => of({ success: true, video: video('v1', { viewCountEnabled: false, bookmarksEnabled: false, shareEnabled: false, likesEnabled: false }) }));
    const off = await open(`/app/community/${COMMUNITY}/videos/v1`);
    expect(off.element().querySelector('.views, .save, .share, .like')).toBeNull();
  });

  it('starts one 10-second timer at the first time update with a duration and keeps reporting while paused', async () => {
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
    const { player } = await open(`/app/community/${COMMUNITY}/videos/v1`);
    player()!.timeUpdate.emit({ position: 0, duration: Number.NaN });
    vi.advanceTimersByTime(30_000);
    expect(reports).toEqual([]);

    player()!.timeUpdate.emit({ position: 1.25, duration: 240.5 });
    player()!.timeUpdate.emit({ position: 2.5, duration: 240.5 });
    player()!.timeUpdate.emit({ position: 3.75, duration: 240.5 });
    vi.advanceTimersByTime(9_999);
    expect(reports).toEqual([]);
    vi.advanceTimersByTime(1);
    // Paused: no more time updates, the same position every 10 seconds.
    vi.advanceTimersByTime(20_000);
    expect(reports).toEqual([
      ['v1', 3.75, 240.5],
      ['v1', 3.75, 240.5],
      ['v1', 3.75, 240.5],
    ]);
  });

  it('stops the timer when another video loads; the old one never reports for the new one', async () => {
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
    const { player, refresh } = await open(`/app/community/${COMMUNITY}/videos/v1`);
    const oldPlayer = player()!;
    oldPlayer.timeUpdate.emit({ position: 5, duration: 100 });
    vi.advanceTimersByTime(10_000);
    expect(reports).toEqual([['v1', 5, 100]]);

    const slow = new Subject<VideoViewAnswer>();
    api['getVideoView'] = vi.fn(() => slow);
    await TestBed.inject(Router).navigateByUrl(`/app/community/${COMMUNITY}/videos/v2`);
    await refresh();
    expect(player()).toBeUndefined();
    vi.advanceTimersByTime(30_000);
    expect(reports).toEqual([['v1', 5, 100]]);

    slow.next({ success: true, video: video('v2') });
    await refresh();
    expect(player()).not.toBe(oldPlayer);
    vi.advanceTimersByTime(30_000);
    expect(reports).toEqual([['v1', 5, 100]]);
    player()!.timeUpdate.emit({ position: 7, duration: 125 });
    vi.advanceTimersByTime(10_000);
    expect(reports).toEqual([
      ['v1', 5, 100],
      ['v2', 7, 125],
    ]);
    expect(vi.getTimerCount()).toBe(1);
  });

  it('reports nothing after the page is left', async () => {
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
    const { player, refresh } = await open(`/app/community/${COMMUNITY}/videos/v1`);
    player()!.timeUpdate.emit({ position: 5, duration: 100 });
    await TestBed.inject(Router).navigateByUrl('/app');
    await refresh();
    vi.advanceTimersByTime(60_000);
    expect(reports).toEqual([]);
    expect(vi.getTimerCount()).toBe(0);
  });

  it('sends one like at a time, takes the answer, and rolls back a failure', async () => {
    const answers: Array<Subject<VideoLikeAnswer>> = [];
    api['toggleVideoLike'] = vi.fn(() => {
      const answer = new Subject<VideoLikeAnswer>();
      answers.push(answer);
      return answer;
    });
    const { element, refresh } = await open(`/app/community/${COMMUNITY}/videos/v1`);
    const like = () => element().querySelector<HTMLButtonElement>('.like')!;
    like().click();
    like().click();
    await refresh();
    expect(api['toggleVideoLike']).toHaveBeenCalledTimes(1);
    expect(like().getAttribute('aria-pressed')).toBe('true');
    expect(like().textContent).toContain('4');
    expect(like().disabled).toBe(true);

    answers[0]!.next({ success: true, isLiked: true, likeCount: 10 });
    await refresh();
    expect(like().textContent).toContain('10');
    expect(like().disabled).toBe(false);

    like().click();
    await refresh();
    expect(like().getAttribute('aria-pressed')).toBe('false');
    expect(like().textContent).toContain('9');
    answers[1]!.error(new HttpErrorResponse({ status: 500 }));
    await refresh();
    expect(like().getAttribute('aria-pressed')).toBe('true');
    expect(like().textContent).toContain('10');
  });

  it('sends one bookmark at a time and rolls back a refusal', async () => {
    const answer = new Subject<VideoBookmarkAnswer>();
    api['toggleVideoBookmark'] = vi.fn(() => answer);
    const { element, refresh } = await open(`/app/community/${COMMUNITY}/videos/v1`);
    const save = () => element().querySelector<HTMLButtonElement>('.save')!;
    save().click();
    save().click();
    await refresh();
    expect(api['toggleVideoBookmark']).toHaveBeenCalledTimes(1);
    expect(save().textContent).toContain('Saved');
    answer.next({ success: false });
    await refresh();
    expect(save().textContent).toContain('Save');
    expect(save().textContent).not.toContain('Saved');
  });

  it("copies the public web site's address of the page", async () => {
    const writeText = vi.fn(() => Promise.resolve());
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
    const { element, refresh } = await open(`/app/community/${COMMUNITY}/videos/v1`);
    element().querySelector<HTMLButtonElement>('.share')!.click();
    await refresh();
    expect(writeText).toHaveBeenCalledWith(`${PUBLIC_WEB_SITE}/app/community/${COMMUNITY}/videos/v1`);
    expect(element().querySelector('.share')?.textContent).toContain('Copied!');
  });

  it.each([
    ['Member', ['Delete comment']],
    ['Admin', ['Delete comment', 'Delete comment']],
    ['Owner', ['Delete comment', 'Delete comment']],
  ])('a %s may delete %j', async (role, buttons) => {
    api['getVideoView'] = vi.fn(() => of({ success: true, video: video('v1', { userRole: role }) }));
    const { element } = await open(`/app/community/${COMMUNITY}/videos/v1`);
    expect(Array.from(element().querySelectorAll('.comment .link-button')).map((button) => button.textContent)).toEqual(buttons);
    expect(element().querySelectorAll('.comment-text')[1]?.textContent).toBe('<b>not bold</b>');
  });

  it('puts a new comment first, counts it, and removes a deleted one', async () => {
    api['createVideoComment'] = vi.fn(() => of({ success: true, comment: { id: 'new', content: 'hello', createdAt: new Date().toISOString(), authorId: me.id, authorName: 'Ada' } }));
    const { element, refresh } = await open(`/app/community/${COMMUNITY}/videos/v1`);
    const textarea = element().querySelector('textarea')!;
    textarea.value = '  hello  ';
    textarea.dispatchEvent(new Event('input'));
    await refresh();
    element().querySelector<HTMLButtonElement>('.composer button[type="submit"]')!.click();
    await refresh();
    expect(api['createVideoComment']).toHaveBeenCalledWith(COMMUNITY, 'v1', 'hello');
    expect(element().querySelector('h2')?.textContent).toBe('Comments (3)');
    expect(element().querySelector('.comment-text')?.textContent).toBe('hello');

    element().querySelector<HTMLButtonElement>('.comment .link-button')!.click();
    await refresh();
    expect(api['deleteVideoComment']).toHaveBeenCalledWith(COMMUNITY, 'new');
    expect(element().querySelector('h2')?.textContent).toBe('Comments (2)');
  });
  it('a comment still on its way when another video opens leaves the new composer free, and its answer is dropped', async () => {
    const pending = new Subject<{ success: boolean; comment: { id: string; content: string; createdAt: string; authorId: string; authorName: string } }>();
    api['createVideoComment'] = vi.fn(() => pending);
    const { element, refresh } = await open(`/app/community/${COMMUNITY}/videos/v1`);
    const textarea = element().querySelector('textarea')!;
    textarea.value = 'for the first video';
    textarea.dispatchEvent(new Event('input'));
    await refresh();
    element().querySelector<HTMLButtonElement>('.composer button[type="submit"]')!.click();
    await refresh();

    await TestBed.inject(Router).navigateByUrl(`/app/community/${COMMUNITY}/videos/v2`);
    await refresh();
    const next = element().querySelector('textarea')!;
    next.value = 'for the second';
    next.dispatchEvent(new Event('input'));
    await refresh();
    const post = element().querySelector<HTMLButtonElement>('.composer button[type="submit"]')!;
    expect(post.disabled).toBe(false);
    expect(post.textContent?.trim()).toBe('Post Comment');

    pending.next({ success: true, comment: { id: 'late', content: 'for the first video', createdAt: new Date().toISOString(), authorId: me.id, authorName: 'Ada' } });
    await refresh();
    expect(element().querySelector('h2')?.textContent).toBe('Comments (2)');
  });
});
