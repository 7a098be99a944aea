import { ChangeDetectionStrategy, Component, inject, input, output } from '@angular/core';
import { Router } from '@angular/router';
import { InfiniteScrollDirective } from '../shared/infinite-scroll.directive';
import { PostCardComponent } from '../shared/post-card.component';
import { CommunityPostsState } from './community-posts-state';

@Component({
  selector: 'app-community-posts-tab',
  imports: [PostCardComponent, InfiniteScrollDirective],
  template: `
    @if (state.posts().length === 0) {
      <div class="empty">
        <h3>No posts yet</h3>
        <p>This community hasn't published any content yet.</p>
      </div>
    } @else {
      <div class="list">
        @for (post of state.posts(); track post.id) {
          <app-post-card
            [post]="post"
            [comments]="state.comments"
            [canInteract]="isMember()"
            (open)="openPost(post.id)"
            (locked)="locked.emit()"
            (react)="state.react(post.id, $event)"
            (unreact)="state.react(post.id, null)"
          />
        }
      </div>
      <div class="sentinel" appInfiniteScroll [infiniteScrollDisabled]="!state.canLoadMore()" (scrolled)="state.loadMore()"></div>
      @if (state.loading()) {
        <p class="loading"><span class="spinner" aria-hidden="true"></span> Loading more posts...</p>
      }
    }
  `,
  styles: `
    .list {
      display: flex;
      flex-direction: column;
      gap: 16px;
    }
    .sentinel {
      height: 1px;
    }
    .loading,
    .empty p {
      color: var(--text-secondary);
    }
    .empty {
      text-align: center;
      padding: 40px 16px;
    }
    .empty h3 {
      margin: 0 0 6px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CommunityPostsTabComponent {
  readonly communityId = input.required<string>();
  readonly isMember = input(false);
  readonly locked = output<void>();
  protected readonly state = inject(CommunityPostsState);
  private readonly router = inject(Router);

  protected openPost(postId: string): void {
    void this.router.navigate(['/app/community', this.communityId(), 'post', postId]);
  }
}
