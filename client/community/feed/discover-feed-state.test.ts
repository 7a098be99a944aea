import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting, TestRequest } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { API_BASE_URL } from '../../core/api/api-base-url';
import { TEST_API } from '../../test-support/session-fixtures';
import { PostSummary } from '../social/post-records';
import { StatusPost } from '../social/status-post';
import { DiscoverFeedState } from './discover-feed-state';
import { FeedWireItem } from './feed-records';

const settled = () => new Promise((resolve) => setTimeout(resolve));

function blogPost(id: string, fields: Partial<PostSummary> = {}): PostSummary {
  return { id, communityId: 'c1', communityName: 'Trail Runners', title: `Post ${id}`, contentPreview: `About ${id}`, commentsEnabled: true, isFree: true, ...fields };
}

function statusPost(id: string, fields: Partial<StatusPost> = {}): StatusPost {
  return { id, author: { userId: 'u1', displayName: 'Sam Rivera', username: 'sam' }, content: `Status ${id}`, createdAt: '2026-03-01T10:00:00Z', ...fields };
}

const blogItem = (id: string): FeedWireItem => ({ type: 0, blogPost: blogPost(id), sortDate: '2026-03-01T10:00:00Z' });
const page = (ids: string[]): FeedWireItem[] => ids.map(blogItem);
const range = (prefix: string, from: number, count: number) => Array.from({ length: count }, (_, index) => `${prefix}${from + index}`);

describe('global feed state', () => {
  let backend: HttpTestingController;
  let feed: DiscoverFeedState;

  beforeEach(() => {
    TestBed.configureTestingModule({
      providers: [provideHttpClient(), provideHttpClientTesting(), { provide: API_BASE_URL, useValue: TEST_API }, DiscoverFeedState],
    });
    backend = TestBed.inject(HttpTestingController);
    feed = TestBed.inject(DiscoverFeedState);
  });

  afterEach(() => backend.verify());

  const feedRequest = (): TestRequest => backend.expectOne((request) => request.url === `${TEST_API}/feed`);
  const keys = () => feed.items().map((item) => item.key);

  async function answer(request: TestRequest, items: FeedWireItem[], nextCursor: string | null, hasMore: unknown = true): Promise<void> {
    request.flush({ success: true, items, nextCursor, hasMore, posts: [], totalCount: 99 });
    await settled();
  }

  async function firstPage(ids: string[], nextCursor: string | null = 'cursor-2'): Promise<void> {
    const done = feed.loadFirstPage();
    await answer(feedRequest(), page(ids), nextCursor);
    await done;
  }

  it('asks for 20 without a cursor first, then with the answer’s cursor', async () => {
    const done = feed.loadFirstPage();
    const first = feedRequest();
    expect(first.request.params.keys()).toEqual(['pageSize']);
    expect(first.request.params.get('pageSize')).toBe('20');
    await answer(first, page(['a']), 'opaque==');
    await done;
    void feed.loadMore();
    const second = feedRequest();
    expect(second.request.params.get('cursor')).toBe('opaque==');
    expect(second.request.params.get('pageSize')).toBe('20');
    await answer(second, page(['b']), null, false);
    expect(keys()).toEqual(['blog-a', 'blog-b']);
    expect(feed.canLoadMore()).toBe(false);
  });

  it('maps type 1 to status posts and any other type to community posts, drawing only items with their record', async () => {
    const done = feed.loadFirstPage();
    await answer(
      feedRequest(),
      [
        { type: 1, statusPost: statusPost('s1'), sortDate: '2026-03-02T00:00:00Z', isDiscovery: true },
        { type: 1, sortDate: '2026-03-02T00:00:00Z' },
        { type: 2, blogPost: blogPost('b1'), sortDate: '2026-03-01T00:00:00Z' },
        { type: 1, blogPost: blogPost('b2'), sortDate: '2026-03-01T00:00:00Z' },
        { blogPost: blogPost('b3'), sortDate: '2026-03-01T00:00:00Z' },
        { type: 0, statusPost: statusPost('s2'), sortDate: '2026-03-01T00:00:00Z' },
      ],
      null,
    );
    await done;
    expect(feed.items().map((item) => [item.key, item.type, item.isDiscovery])).toEqual([
      ['status-s1', 'StatusPost', true],
      ['blog-b1', 'BlogPost', false],
      ['blog-b3', 'BlogPost', false],
    ]);
  });

  it.each([
    [true, true],
    ['true', false],
    [1, false],
    [null, false],
  ])('takes hasMore %s as %s', async (hasMore, expected) => {
    const done = feed.loadFirstPage();
    await answer(feedRequest(), page(['a']), 'next', hasMore);
    await done;
    expect(feed.hasMore()).toBe(expected);
    expect(feed.canLoadMore()).toBe(expected);
  });

  it('shows the answer’s message, the body’s message of a failed request, else "Failed to load feed"; Retry asks for page 1 again', async () => {
    let done = feed.loadFirstPage();
    feedRequest().flush({ success: false, message: 'Feed is resting' });
    await done;
    expect(feed.error()).toBe('Feed is resting');

    done = feed.loadFirstPage();
    feedRequest().flush({ success: false });
    await done;
    expect(feed.error()).toBe('Failed to load feed');

    done = feed.loadFirstPage();
    feedRequest().flush({ message: 'Try later' }, { status: 503, statusText: 'Unavailable' });
    await done;
    expect(feed.error()).toBe('Try later');

    done = feed.loadFirstPage();
    const retry = feedRequest();
    expect(retry.request.params.has('cursor')).toBe(false);
    expect(feed.feedLoading()).toBe(true);
    expect(feed.error()).toBe('');
    await answer(retry, page(['a']), null, false);
    await done;
    expect(keys()).toEqual(['blog-a']);
  });

  it('drops a later page answered after a pull to refresh, and pages on from the new list', async () => {
    await firstPage(range('p', 1, 20), 'old-cursor');
    void feed.loadMore();
    const staleMore = feedRequest();
    expect(staleMore.request.params.get('cursor')).toBe('old-cursor');

    const refreshed = feed.refresh();
    const refresh = feedRequest();
    expect(refresh.request.params.has('cursor')).toBe(false);
    // One new post moved everything down by one: the old list's page 2 now starts with p20.
    await answer(refresh, page(['new', ...range('p', 1, 19)]), 'new-cursor');
    await refreshed;
    await answer(staleMore, page(range('p', 21, 20)), 'stale-cursor');

    expect(keys()).toEqual(['blog-new', ...range('blog-p', 1, 19)]);
    expect(feed.loadingMore()).toBe(false);
    expect(feed.canLoadMore()).toBe(true);

    void feed.loadMore();
    const next = feedRequest();
    expect(next.request.params.get('cursor')).toBe('new-cursor');
    await answer(next, page(range('p', 20, 20)), null, false);
    const shown = keys();
    expect(shown).toHaveLength(40);
    expect(new Set(shown).size).toBe(shown.length);
  });

  it('never lists a key twice when a page repeats items', async () => {
    await firstPage(['a', 'b', 'c']);
    void feed.loadMore();
    await answer(feedRequest(), [...page(['c', 'd', 'd']), { type: 1, statusPost: statusPost('a') }], null, false);
    expect(keys()).toEqual(['blog-a', 'blog-b', 'blog-c', 'blog-d', 'status-a']);
  });

  it('asks for one page at a time and none while the list is refreshed', async () => {
    await firstPage(['a']);
    void feed.loadMore();
    void feed.loadMore();
    const more = feedRequest();
    void feed.refresh();
    void feed.refresh();
    const refresh = feedRequest();
    void feed.loadMore();
    backend.expectNone(`${TEST_API}/feed`);
    await answer(refresh, page(['a']), 'c2');
    await answer(more, page(['b']), 'c3');
    expect(keys()).toEqual(['blog-a']);
  });

  it('lets a Retry during a refresh win, and ends the refresh either way', async () => {
    await firstPage(['a']);
    const refreshed = feed.refresh();
    const refresh = feedRequest();
    const retried = feed.loadFirstPage();
    const retry = feedRequest();
    await answer(retry, page(['r']), null, false);
    await retried;
    await answer(refresh, page(['x']), 'c');
    await refreshed;
    expect(keys()).toEqual(['blog-r']);
    expect(feed.refreshing()).toBe(false);
    expect(feed.hasMore()).toBe(false);
  });

  it('puts a status post just written first', async () => {
    await firstPage(['a']);
    feed.prepend(statusPost('mine', { createdAt: '2026-03-05T09:00:00Z' }));
    expect(feed.items()[0]).toMatchObject({ key: 'status-mine', type: 'StatusPost', sortDate: '2026-03-05T09:00:00Z' });
    expect(keys()).toEqual(['status-mine', 'blog-a']);
  });

  it('raises a card’s comment count after a comment is sent on it', async () => {
    await firstPage(['a']);
    feed.blogComments.setInput('a', ' Nice run ');
    const sent = feed.blogComments.send('a');
    const request = backend.expectOne(`${TEST_API}/community/c1/posts/a/comments`);
    expect(request.request.body).toEqual({ content: 'Nice run' });
    request.flush({ success: true, comment: { id: 'k', content: 'Nice run', createdAt: '2026-03-05T09:00:00Z', authorId: 'u' } });
    await sent;
    expect(feed.items()[0].blogPost?.commentCount).toBe(1);
  });
});
