import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { TEST_API } from '../../test-support/session-fixtures';
import { API_BASE_URL } from '../../core/api/api-base-url';
import { StatusPostService } from '../social/status-post.service';
import { PostsApi } from './posts.api';

describe('post and status-post requests', () => {
  let backend: HttpTestingController;
  let posts: PostsApi;
  let statusPosts: StatusPostService;

  beforeEach(() => {
    TestBed.configureTestingModule({ providers: [provideHttpClient(), provideHttpClientTesting(), { provide: API_BASE_URL, useValue: TEST_API }] });
    backend = TestBed.inject(HttpTestingController);
    posts = TestBed.inject(PostsApi);
    statusPosts = TestBed.inject(StatusPostService);
  });

  afterEach(() => backend.verify());

  function sent(call: () => { subscribe(): unknown }): { method: string; url: string; body: unknown } {
    call().subscribe();
    const [request] = backend.match(() => true);
    request!.flush({ success: true });
    return { method: request!.request.method, url: request!.request.urlWithParams, body: request!.request.body };
  }

  it.each([
    ['a post by slugs, encoded', () => posts.getPostViewBySlug('my club', 'race/report'), 'GET', '/community/by-slug/my%20club/posts/race%2Freport/view', null],
    ['comments with the default page', () => posts.getPostComments('c', 'p'), 'GET', '/community/c/posts/p/comments?page=1&pageSize=5', null],
    ['a like by default', () => posts.togglePostReaction('c', 'p'), 'POST', '/community/c/posts/p/like', { emoji: 'ThumbsUp' }],
    ['a comment deleted by community', () => posts.deleteComment('c', 'k'), 'DELETE', '/community/c/comments/k', null],
    ['mentionable members without text', () => posts.searchMentionableMembers('c', ''), 'GET', '/community/c/members/mentionable', null],
    ['mentionable members by prefix', () => posts.searchMentionableMembers('c', 'sa'), 'GET', '/community/c/members/mentionable?q=sa', null],
    ['a report without details or community', () => posts.submitReport({ contentType: 'comment', contentId: 'k', reason: 'spam', details: '  ' }), 'POST', '/reports', { contentType: 'comment', contentId: 'k', reason: 'spam' }],
    ['a report with both', () => posts.submitReport({ contentType: 'post', contentId: 'p', reason: 'other', details: 'why', communityId: 'c' }), 'POST', '/reports', { contentType: 'post', contentId: 'p', reason: 'other', details: 'why', communityId: 'c' }],
    ['a status post without pictures', () => statusPosts.create('hello'), 'POST', '/status-posts', { content: 'hello' }],
    ['a status post with pictures', () => statusPosts.create('hi', ['https://x.test/a.png']), 'POST', '/status-posts', { content: 'hi', imageUrls: ['https://x.test/a.png'] }],
    ['status comments with the default page', () => statusPosts.getComments('s'), 'GET', '/status-posts/s/comments?page=1&pageSize=20', null],
    ['a status comment deleted', () => statusPosts.deleteComment('s', 'k'), 'DELETE', '/status-posts/s/comments/k', null],
  ] as const)('%s', (_label, call, method, path, body) => {
    expect(sent(call)).toEqual({ method, url: `${TEST_API}${path}`, body });
  });
});
