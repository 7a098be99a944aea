import { inject, Injectable, signal } from '@angular/core';
import { settle } from '../../core/api/request-state';
import { PostsApi } from '../posts/posts.api';
import { CommentPreviewController } from '../social/comment-preview-controller';
import { toggleFeedReaction } from '../social/feed-reaction';
import { ReactionsInFlight } from '../social/optimistic-reaction';
import { PostComment, PostSummary } from '../social/post-records';
import { CommunityHomeApi, FEED_PAGE_SIZE } from './community-home.api';

/** The posts tab of one community home: the list, its paging, reactions and inline comments. */
@Injectable()
export class CommunityPostsState {
  private readonly homeApi = inject(CommunityHomeApi);
  private readonly postsApi = inject(PostsApi);
  private readonly reactionsInFlight = new ReactionsInFlight();

  readonly posts = signal<PostSummary[]>([]);
  readonly loading = signal(false);
  private communityId = '';
  private page = 1;
  private total = 0;
  private hasMore = false;

  readonly comments = new CommentPreviewController<PostComment>(
    {
      load: (postId, page, pageSize) => this.postsApi.getPostComments(this.communityId, postId, page, pageSize),
      send: (postId, content) => this.postsApi.createComment(this.communityId, postId, content),
      reportsFailures: false,
    },
    (postId) => this.posts.update((posts) => posts.map((post) => (post.id === postId ? { ...post, commentCount: (post.commentCount ?? 0) + 1 } : post))),
  );

  /** The first page as the home delivered it; more pages exist while fewer than `postCount` are listed. */
  reset(communityId: string, firstPage: PostSummary[], postCount: number): void {
    this.communityId = communityId;
    this.posts.set(firstPage);
    this.page = 1;
    this.total = postCount;
    this.hasMore = firstPage.length < postCount;
    this.loading.set(false);
  }

  canLoadMore(): boolean {
    return this.hasMore && !this.loading();
  }

  async loadMore(): Promise<void> {
    if (!this.canLoadMore()) return;
    const communityId = this.communityId;
    const next = this.page + 1;
    this.loading.set(true);
    const outcome = await settle(this.homeApi.getCommunityPostsFeed(communityId, next, FEED_PAGE_SIZE), (answer) => answer, {
      fallback: 'Failed to load posts',
    });
    // A page for a community left meanwhile is not this list's.
    if (communityId !== this.communityId) return;
    this.loading.set(false);
    if (!outcome.ok) return;
    const listed = new Set(this.posts().map((post) => post.id));
    const fresh = (outcome.value.posts ?? []).filter((post) => !listed.has(post.id));
    this.posts.update((posts) => [...posts, ...fresh]);
    this.page = next;
    this.hasMore = (outcome.value.hasMore ?? false) && this.posts().length < this.total;
  }

  react(postId: string, key: string | null): Promise<void> {
    const communityId = this.communityId;
    return toggleFeedReaction(this.posts, this.reactionsInFlight, postId, key, async (sent) => {
      const outcome = await settle(this.postsApi.togglePostReaction(communityId, postId, sent), (answer) => answer, {
        fallback: 'Failed to react',
      });
      return outcome.ok ? outcome.value : null;
    });
  }
}
