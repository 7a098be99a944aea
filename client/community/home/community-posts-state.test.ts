import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { API_BASE_URL } from '../../core/api/api-base-url';
import { TEST_API } from '../../test-support/session-fixtures';
import { PostSummary } from '../social/post-records';
import { CommunityPostsState } from './community-posts-state';

const posts = (from: number, count: number): PostSummary[] =>
  Array.from({ length: count }, (_, index) => ({ id: `p${from + index}`, title: `Post ${from + index}` }));

describe('the posts tab of a community home', () => {
  let backend: HttpTestingController;
  let state: CommunityPostsState;

  beforeEach(() => {
    TestBed.configureTestingModule({
      providers: [provideHttpClient(), provideHttpClientTesting(), { provide: API_BASE_URL, useValue: TEST_API }, CommunityPostsState],
    });
    backend = TestBed.inject(HttpTestingController);
    state = TestBed.inject(CommunityPostsState);
  });

  afterEach(() => backend.verify());

  const feed = (page: number) => backend.expectOne(`${TEST_API}/community/c1/posts/feed?page=${page}&pageSize=20`);

  it('asks for nothing more when the first page holds every post', async () => {
    state.reset('c1', posts(1, 20), 20);
    expect(state.canLoadMore()).toBe(false);
    await state.loadMore();
    backend.expectNone(() => true);
  });

  it('pages until the count is reached, skipping posts already listed, and once at a time', async () => {
    state.reset('c1', posts(1, 20), 25);
    const loading = state.loadMore();
    void state.loadMore();
    // A post published meanwhile shifts the pages: the one seen already is not listed twice.
    feed(2).flush({ success: true, posts: posts(20, 6), hasMore: true });
    await loading;
    expect(state.posts().map((post) => post.id)).toEqual(posts(1, 25).map((post) => post.id));
    expect(state.canLoadMore()).toBe(false);
  });

  it('drops a page of a community left meanwhile, and a failure only ends the loading', async () => {
    state.reset('c1', posts(1, 20), 40);
    const stale = state.loadMore();
    state.reset('c2', posts(100, 3), 3);
    feed(2).flush({ success: true, posts: posts(21, 20), hasMore: true });
    await stale;
    expect(state.posts()).toHaveLength(3);

    state.reset('c1', posts(1, 20), 40);
    const failing = state.loadMore();
    feed(2).flush({ message: 'boom' }, { status: 500, statusText: 'Server Error' });
    await failing;
    expect([state.posts().length, state.loading(), state.canLoadMore()]).toEqual([20, false, true]);
  });

  it('raises the comment count of a card when a comment is sent from it', async () => {
    state.reset('c1', [{ id: 'p1', title: 'x', commentCount: 2, commentsEnabled: true }], 1);
    state.comments.setInput('p1', 'Nice');
    const sending = state.comments.send('p1');
    backend.expectOne(`${TEST_API}/community/c1/posts/p1/comments`).flush({ success: true, comment: { id: 'k', content: 'Nice', createdAt: '', authorId: 'u' } });
    await sending;
    expect(state.posts()[0]!.commentCount).toBe(3);
  });
});
