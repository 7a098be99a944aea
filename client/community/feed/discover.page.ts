import { ChangeDetectionStrategy, Component, inject, signal } from '@angular/core';
import { Router } from '@angular/router';
import { ApiService } from '../../core/api/api.service';
import { settle } from '../../core/api/request-state';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { CommunityCategory } from '../../core/records/community-category';
import { CommunitySummary } from '../../core/records/community-summary';
import { AuthService } from '../../core/session/auth.service';
import { InfiniteScrollDirective } from '../shared/infinite-scroll.directive';
import { PostCardComponent } from '../shared/post-card.component';
import { PullToRefreshDirective } from '../shared/pull-to-refresh.directive';
import { PostSummary } from '../social/post-records';
import { STATUS_POST_MAX_IMAGES, StatusPost } from '../social/status-post';
import { StatusPostCardComponent } from '../social/status-post-card.component';
import { DiscoverFeedState } from './discover-feed-state';
import { DiscoverSidebarComponent } from './discover-sidebar.component';
import { FrameBatchedList } from './frame-batched-list';
import { StatusComposerComponent } from './status-composer.component';

const SIDEBAR_PAGE_SIZE = 100;
/** Cards created per frame when a page is appended: a whole page at once is a long task on slow machines. */
const CARDS_PER_FRAME = 4;

/** The signed-in member's first page: the global feed with the composer, and the communities beside it. */
@Component({
  selector: 'app-discover',
  imports: [
    PostCardComponent,
    StatusPostCardComponent,
    StatusComposerComponent,
    DiscoverSidebarComponent,
    InfiniteScrollDirective,
    PullToRefreshDirective,
  ],
  providers: [DiscoverFeedState],
  template: `
    <div
      class="scroller"
      appPullToRefresh
      #pull="appPullToRefresh"
      [refreshing]="feed.refreshing()"
      [disabled]="feed.feedLoading()"
      (refresh)="feed.refresh()"
    >
      <div class="pull-indicator" [class.moving]="pull.phase() === 'pulling'" [style.height.px]="pull.distance()" aria-hidden="true">
        @if (pull.phase() === 'refreshing') {
          <span class="spinner"></span>
        } @else if (pull.distance() > 0) {
          <span class="arrow" [class.ready]="pull.ready()">↓</span>
        }
      </div>
      @if (pull.phase() === 'refreshing') {
        <span class="visually-hidden" role="status">Refreshing</span>
      }
      <div class="layout">
        <section class="feed" aria-label="Feed">
          @if (signedIn()) {
            <app-status-composer (posted)="feed.prepend($event)" (openImage)="dialogs.openLightbox($event.images, $event.index)" />
          }
          @if (feed.feedLoading()) {
            <p class="state"><span class="spinner" aria-hidden="true"></span> Loading your feed...</p>
          } @else if (feed.error() && feed.items().length === 0) {
            <div class="state error" role="alert">
              <p>{{ feed.error() }}</p>
              <button type="button" class="nw-button primary" (click)="feed.loadFirstPage()">Retry</button>
            </div>
          } @else if (feed.loaded() && feed.items().length === 0) {
            <p class="state">No posts yet. Join a Community Today!</p>
          } @else {
            <div class="list">
              @for (item of cards.shown(); track item.key) {
                @if (item.type === 'BlogPost' && item.blogPost; as post) {
                  <app-post-card
                    variant="global"
                    [attr.data-key]="item.key"
                    [post]="post"
                    [comments]="feed.blogComments"
                    [canInteract]="signedIn()"
                    (open)="openPost(post)"
                    (openCommunity)="openCommunity(post)"
                    (react)="signedIn() && feed.reactToBlogPost(post.id, $event)"
                    (unreact)="signedIn() && feed.reactToBlogPost(post.id, null)"
                  />
                } @else if (item.statusPost; as status) {
                  <app-status-post-card
                    [attr.data-key]="item.key"
                    [post]="status"
                    [comments]="feed.statusComments"
                    [signedIn]="signedIn()"
                    [globalFeed]="true"
                    (react)="signedIn() && feed.reactToStatusPost(status.id, $event)"
                    (unreact)="signedIn() && feed.reactToStatusPost(status.id, null)"
                    (openImage)="openStatusImage(status, $event)"
                  />
                }
              }
            </div>
            <div class="sentinel" appInfiniteScroll [infiniteScrollDisabled]="!feed.canLoadMore()" (scrolled)="feed.loadMore()"></div>
            @if (feed.loadingMore() || cards.pending()) {
              <p class="more" role="status"><span class="spinner" aria-hidden="true"></span></p>
            }
            @if (feed.error()) {
              <div class="state error" role="alert">
                <p>{{ feed.error() }}</p>
                <button type="button" class="nw-button primary" (click)="feed.loadFirstPage()">Retry</button>
              </div>
            }
          }
        </section>
        <aside class="side" aria-label="Communities">
          <app-discover-sidebar [communities]="communities()" [categories]="categories()" />
        </aside>
      </div>
    </div>
  `,
  styles: `
    /* The feed scrolls inside its own box, the container the pull gesture reads; taken out of the
       flow, the list never stretches the shell's main region around it. */
    :host {
      display: block;
      position: relative;
      height: 100%;
    }
    .scroller {
      position: absolute;
      inset: 0;
      overflow-y: auto;
      overscroll-behavior-y: contain;
    }
    .pull-indicator {
      display: flex;
      align-items: center;
      justify-content: center;
      overflow: hidden;
      transition: height 300ms ease;
    }
    .pull-indicator.moving {
      transition: none;
    }
    .arrow {
      font-size: 20px;
      color: var(--text-secondary);
      transition: transform 150ms ease;
    }
    .arrow.ready {
      transform: rotate(180deg);
      color: var(--accent-blue);
    }
    .layout {
      display: grid;
      grid-template-columns: minmax(0, 680px) 300px;
      justify-content: center;
      gap: 24px;
      padding: 24px;
    }
    .feed {
      display: flex;
      flex-direction: column;
      gap: 16px;
      min-width: 0;
    }
    .list {
      display: flex;
      flex-direction: column;
      gap: 16px;
    }
    /* Hundreds of cards after a long scroll: cards out of view skip layout and paint, so appending
       a page costs the new cards only. Each card keeps its last measured height while skipped. */
    .list > [data-key] {
      content-visibility: auto;
      contain-intrinsic-size: auto 420px;
    }
    .side {
      position: sticky;
      top: 24px;
      align-self: start;
    }
    .state {
      display: flex;
      flex-direction: column;
      align-items: center;
      gap: 12px;
      padding: 40px 16px;
      margin: 0;
      color: var(--text-secondary);
      text-align: center;
    }
    .state p {
      margin: 0;
    }
    .state.error p {
      color: var(--error-text);
    }
    .sentinel {
      height: 1px;
    }
    .more {
      display: flex;
      justify-content: center;
      margin: 0;
      padding: 8px;
    }
    @media (max-width: 1024px) {
      .layout {
        grid-template-columns: minmax(0, 680px);
        padding: 16px 12px;
      }
      .side {
        display: none;
      }
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class DiscoverPage {
  protected readonly feed = inject(DiscoverFeedState);
  protected readonly dialogs = inject(ShellDialogs);
  private readonly api = inject(ApiService);
  private readonly auth = inject(AuthService);
  private readonly router = inject(Router);

  protected readonly signedIn = this.auth.isAuthenticated;
  /** The spinner stays until the last of them is drawn: the page is not all there before. */
  protected readonly cards = new FrameBatchedList(this.feed.items, { batch: CARDS_PER_FRAME });
  protected readonly communities = signal<CommunitySummary[]>([]);
  protected readonly categories = signal<CommunityCategory[]>([]);

  constructor() {
    void this.feed.loadFirstPage();
    void this.loadSidebar();
  }

  protected openPost(post: PostSummary): void {
    if (post.isLocked || !post.communityId) return;
    void this.router.navigate(['/app/community', post.communityId, 'post', post.id], { state: { from: 'discover' } });
  }

  protected openCommunity(post: PostSummary): void {
    if (post.isLocked || !post.communityId) return;
    void this.router.navigate(['/app/community', post.communityId]);
  }

  protected openStatusImage(post: StatusPost, index: number): void {
    this.dialogs.openLightbox((post.images ?? []).slice(0, STATUS_POST_MAX_IMAGES), index);
  }

  /** A failed read leaves the side column empty ("No communities found"). */
  private async loadSidebar(): Promise<void> {
    const outcome = await settle(this.api.browseCommunities({ page: 1, pageSize: SIDEBAR_PAGE_SIZE }), (answer) => answer, {
      fallback: '',
    });
    if (!outcome.ok) return;
    this.communities.set(outcome.value.communities ?? []);
    this.categories.set(outcome.value.categories ?? []);
  }
}
