import { computed, inject, Injectable, signal } from '@angular/core';
import { CallOutcome, settle } from '../../core/api/request-state';
import { PostsApi } from '../posts/posts.api';
import { CommentPreviewController } from '../social/comment-preview-controller';
import { toggleFeedReaction } from '../social/feed-reaction';
import { ReactionsInFlight } from '../social/optimistic-reaction';
import { PostComment, PostSummary } from '../social/post-records';
import { StatusPost } from '../social/status-post';
import { statusPostComments } from '../social/status-post-comments';
import { StatusPostService } from '../social/status-post.service';
import { FeedApi } from './feed.api';
import { FeedAnswer, FeedItem, FeedItemType, isDrawable, postedStatusItem, toFeedItem } from './feed-records';

export const FEED_LOAD_FAILED = 'Failed to load feed';

/** An entry of the list; its record lives in the list of its kind, where reactions and counts change. */
interface FeedEntry {
  key: string;
  type: FeedItemType;
  blogPostId: string | null;
  statusPostId: string | null;
  sortDate: string;
  isDiscovery: boolean;
}

function entryOf(item: FeedItem): FeedEntry {
  return {
    key: item.key,
    type: item.type,
    blogPostId: item.blogPost?.id ?? null,
    statusPostId: item.statusPost?.id ?? null,
    sortDate: item.sortDate,
    isDiscovery: item.isDiscovery,
  };
}

/**
 * The global feed of one visit to the page: cursor paging, pull to refresh, reactions and the
 * inline comments of both kinds of card.
 *
 * Every first-page load (opening, "Retry", a pull to refresh) starts a new list. A later page asked
 * for before it belongs to the old list and its answer is dropped; a key already listed is never
 * added again, so a post that moved between pages while the member scrolled shows once.
 */
@Injectable()
export class DiscoverFeedState {
  private readonly api = inject(FeedApi);
  private readonly postsApi = inject(PostsApi);
  private readonly statusPostService = inject(StatusPostService);
  private readonly blogReactions = new ReactionsInFlight();
  private readonly statusReactions = new ReactionsInFlight();

  private readonly entries = signal<FeedEntry[]>([]);
  readonly blogPosts = signal<PostSummary[]>([]);
  readonly statusPosts = signal<StatusPost[]>([]);
  readonly cursor = signal<string | null>(null);
  readonly hasMore = signal(false);
  readonly feedLoading = signal(false);
  readonly loadingMore = signal(false);
  readonly refreshing = signal(false);
  readonly loaded = signal(false);
  readonly error = signal('');
  /** Raised by every load of the first page: answers to later pages asked for before it are stale. */
  private listGeneration = 0;

  /** The entries that are drawn, each with its current record. */
  readonly items = computed<FeedItem[]>(() => {
    const blogPosts = new Map(this.blogPosts().map((post) => [post.id, post]));
    const statusPosts = new Map(this.statusPosts().map((post) => [post.id, post]));
    const items: FeedItem[] = [];
    for (const entry of this.entries()) {
      const item: FeedItem = { key: entry.key, type: entry.type, sortDate: entry.sortDate, isDiscovery: entry.isDiscovery };
      const blogPost = entry.blogPostId ? blogPosts.get(entry.blogPostId) : undefined;
      const statusPost = entry.statusPostId ? statusPosts.get(entry.statusPostId) : undefined;
      if (blogPost) item.blogPost = blogPost;
      if (statusPost) item.statusPost = statusPost;
      if (isDrawable(item)) items.push(item);
    }
    return items;
  });

  readonly canLoadMore = computed(
    () => this.hasMore() && this.cursor() !== null && !this.loadingMore() && !this.feedLoading() && !this.refreshing(),
  );

  readonly blogComments = new CommentPreviewController<PostComment>(
    {
      load: (postId, page, pageSize) => this.postsApi.getPostComments(this.communityOf(postId), postId, page, pageSize),
      send: (postId, content) => this.postsApi.createComment(this.communityOf(postId), postId, content),
      reportsFailures: true,
    },
    (postId) => this.blogPosts.update((posts) => posts.map((post) => (post.id === postId ? { ...post, commentCount: (post.commentCount ?? 0) + 1 } : post))),
  );

  readonly statusComments = statusPostComments(this.statusPostService, (postId) =>
    this.statusPosts.update((posts) => posts.map((post) => (post.id === postId ? { ...post, commentCount: (post.commentCount ?? 0) + 1 } : post))),
  );

  /** Opening the page and "Retry": page 1 with the loading state. */
  async loadFirstPage(): Promise<void> {
    const generation = ++this.listGeneration;
    this.feedLoading.set(true);
    this.loadingMore.set(false);
    this.error.set('');
    const outcome = await this.fetch(null);
    if (generation !== this.listGeneration) return;
    this.feedLoading.set(false);
    this.replace(outcome);
  }

  /** A pull to refresh: page 1 again while the list stays on screen; one at a time. */
  async refresh(): Promise<void> {
    if (this.refreshing()) return;
    const generation = ++this.listGeneration;
    this.refreshing.set(true);
    this.loadingMore.set(false);
    const outcome = await this.fetch(null);
    this.refreshing.set(false);
    if (generation !== this.listGeneration) return;
    this.feedLoading.set(false);
    this.replace(outcome);
  }

  /** The page after the last one listed, when the sentinel comes into view. */
  async loadMore(): Promise<void> {
    const cursor = this.cursor();
    if (!this.canLoadMore() || cursor === null) return;
    const generation = this.listGeneration;
    this.loadingMore.set(true);
    const outcome = await this.fetch(cursor);
    if (generation !== this.listGeneration) return;
    this.loadingMore.set(false);
    if (!outcome.ok) {
      this.error.set(outcome.message);
      return;
    }
    const listed = new Set(this.entries().map((entry) => entry.key));
    const fresh = this.newItems(outcome.value, this.entries().length, listed);
    this.entries.update((entries) => [...entries, ...fresh.map(entryOf)]);
    this.blogPosts.update((posts) => [...posts, ...fresh.flatMap((item) => (item.blogPost ? [item.blogPost] : []))]);
    this.statusPosts.update((posts) => [...posts, ...fresh.flatMap((item) => (item.statusPost ? [item.statusPost] : []))]);
    this.takePaging(outcome.value);
  }

  /** A status post the member just wrote goes first. */
  prepend(post: StatusPost): void {
    const item = postedStatusItem(post);
    this.entries.update((entries) => [entryOf(item), ...entries.filter((entry) => entry.key !== item.key)]);
    this.statusPosts.update((posts) => [post, ...posts.filter((known) => known.id !== post.id)]);
  }

  reactToBlogPost(postId: string, key: string | null): Promise<void> {
    const communityId = this.communityOf(postId);
    return toggleFeedReaction(this.blogPosts, this.blogReactions, postId, key, async (sent) => {
      const outcome = await settle(this.postsApi.togglePostReaction(communityId, postId, sent), (answer) => answer, { fallback: '' });
      return outcome.ok ? outcome.value : null;
    });
  }

  reactToStatusPost(postId: string, key: string | null): Promise<void> {
    return toggleFeedReaction(this.statusPosts, this.statusReactions, postId, key, async (sent) => {
      const outcome = await settle(this.statusPostService.toggleReaction(postId, sent), (answer) => answer.data ?? null, { fallback: '' });
      return outcome.ok ? outcome.value : null;
    });
  }

  private fetch(cursor: string | null): Promise<CallOutcome<FeedAnswer>> {
    return settle(this.api.getFeed(cursor), (answer) => answer, { fallback: FEED_LOAD_FAILED });
  }

  private replace(outcome: CallOutcome<FeedAnswer>): void {
    if (!outcome.ok) {
      this.error.set(outcome.message);
      return;
    }
    const items = this.newItems(outcome.value, 0, new Set());
    this.entries.set(items.map(entryOf));
    this.blogPosts.set(items.flatMap((item) => (item.blogPost ? [item.blogPost] : [])));
    this.statusPosts.set(items.flatMap((item) => (item.statusPost ? [item.statusPost] : [])));
    this.error.set('');
    this.loaded.set(true);
    this.takePaging(outcome.value);
  }

  /** The answer's items whose keys are not listed yet (nor repeated within the answer). */
  private newItems(answer: FeedAnswer, firstPosition: number, listed: Set<string>): FeedItem[] {
    const fresh: FeedItem[] = [];
    for (const wire of answer.items ?? []) {
      const item = toFeedItem(wire, firstPosition + fresh.length);
      if (listed.has(item.key)) continue;
      listed.add(item.key);
      fresh.push(item);
    }
    return fresh;
  }

  private takePaging(answer: FeedAnswer): void {
    this.cursor.set(answer.nextCursor ?? null);
    this.hasMore.set(answer.hasMore === true);
  }

  private communityOf(postId: string): string {
    return this.blogPosts().find((post) => post.id === postId)?.communityId ?? '';
  }
}
