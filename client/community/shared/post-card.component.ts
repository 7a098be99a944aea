import { ChangeDetectionStrategy, Component, computed, input, output } from '@angular/core';
import { CommunityBadgeComponent } from '../../core/main/community-badge.component';
import { CommentPreviewController } from '../social/comment-preview-controller';
import { CommentPreviewComponent } from '../social/comment-preview.component';
import { PostComment, PostSummary } from '../social/post-records';
import { ReactionChipsComponent } from '../social/reaction-chips.component';
import { ReactionPickerComponent } from '../social/reaction-picker.component';
import { totalReactions } from '../social/reactions';
import { cutLongText } from '../social/long-text';
import { feedDate, postDate } from '../social/social-dates';
import { MuxPlayerComponent } from './mux-player.component';

export const PREVIEW_LENGTH = 300;
const VIDEO_READY = 3;

/** The card's preview text: cut at 300 characters with an ellipsis. */
export function postPreview(post: Pick<PostSummary, 'contentPreview' | 'excerpt'>): { text: string; cut: boolean } {
  const text = post.contentPreview ?? post.excerpt ?? '';
  return text.length > PREVIEW_LENGTH ? { text: `${text.slice(0, PREVIEW_LENGTH)}…`, cut: true } : { text, cut: false };
}

/** The inline player only for a ready video; otherwise the hero image, if any. */
export function playableVideo(post: Pick<PostSummary, 'muxPlaybackId' | 'videoStatus'>): string | null {
  return post.videoStatus === VIDEO_READY && post.muxPlaybackId ? post.muxPlaybackId : null;
}

/** Where the card is drawn: a community's own feed, or the global feed across communities. */
export type PostCardVariant = 'community' | 'global';

/**
 * One post of a community feed. Interaction (reacting, commenting) is for signed-in members;
 * others see the disabled labels. A locked post is drawn blurred under "Subscribe to unlock".
 * On the global feed the card names the community (a link to it) and the author, and a locked
 * card is inert: nothing in it can be clicked or focused.
 */
@Component({
  selector: 'app-post-card',
  imports: [CommunityBadgeComponent, ReactionPickerComponent, ReactionChipsComponent, CommentPreviewComponent, MuxPlayerComponent],
  template: `
    @let p = post();
    <article class="card nw-card" [class.locked]="p.isLocked" [class.global]="global()" (click)="cardClicked()">
      <header class="head" [attr.inert]="inertWhenLocked()">
        @if (global()) {
          <!-- The name beside it is the keyboard's way to the community; the badge is a larger target for the pointer. -->
          <span class="community-link" aria-hidden="true" (click)="$event.stopPropagation(); communityClicked()">
            <app-community-badge [name]="p.communityName ?? ''" [iconUrl]="p.communityIconUrl ?? undefined" [bannerColor]="p.communityBannerColor ?? undefined" [size]="32" />
          </span>
          <div class="who">
            <button type="button" class="community community-name" (click)="$event.stopPropagation(); communityClicked()">{{ p.communityName }}</button>
            <span class="date">{{ byline() }}</span>
          </div>
        } @else {
          <app-community-badge [name]="p.communityName ?? ''" [iconUrl]="p.communityIconUrl ?? undefined" [bannerColor]="p.communityBannerColor ?? undefined" [size]="32" />
          <div class="who">
            <span class="community">{{ p.communityName }}</span>
            <span class="date">{{ date() }}</span>
          </div>
        }
        <span class="pill" [class.free]="p.isFree">{{ p.isFree ? 'Free' : 'Premium' }}</span>
      </header>
      <div class="content" [attr.aria-hidden]="p.isLocked ? 'true' : null" [attr.inert]="inertWhenLocked()">
        <h3><button type="button" class="title" [disabled]="p.isLocked" (click)="$event.stopPropagation(); cardClicked()">{{ p.title }}</button></h3>
        @if (preview().text) {
          <p class="preview">
            {{ preview().text }}
            @if (preview().cut && !p.isLocked && !global()) {
              <button type="button" class="show-more" (click)="$event.stopPropagation(); open.emit()"> Show more </button>
            }
          </p>
        }
        @if (video(); as playbackId) {
          <app-mux-player class="media" [playbackId]="playbackId" [title]="p.title" [startOnClick]="true" (click)="$event.stopPropagation()" />
        } @else if (p.heroImageUrl) {
          <img class="media hero" [src]="p.heroImageUrl" alt="" loading="lazy" />
        }
      </div>
      @if (p.isLocked) {
        <div class="lock-overlay"><span aria-hidden="true">🔒</span> {{ global() ? 'Premium — Subscribe to unlock' : 'Subscribe to unlock' }}</div>
      } @else {
        @if (showsSummary()) {
          <div class="summary">
            <app-reaction-chips [reactions]="p.reactions" />
            @if (p.commentsEnabled && (p.commentCount ?? 0) > 0) {
              <span class="muted">{{ p.commentCount }} {{ p.commentCount === 1 ? 'comment' : 'comments' }}</span>
            }
          </div>
        }
        <div class="actions" (click)="$event.stopPropagation()">
          @if (canInteract()) {
            <app-reaction-picker [reactions]="p.reactions" [myReaction]="p.myReaction" (react)="react.emit($event)" (unreact)="unreact.emit()" />
            @if (p.commentsEnabled) {
              <button type="button" class="action" [attr.aria-expanded]="comments().state(p.id).expanded" (click)="comments().toggle(p.id)">💬 Comment</button>
            }
          } @else {
            <span class="action disabled">Join to like</span>
            @if (p.commentsEnabled) {
              <span class="action disabled">Join to comment</span>
            }
          }
        </div>
        @if (canInteract() && p.commentsEnabled) {
          <app-comment-preview [controller]="comments()" [itemId]="p.id" (click)="$event.stopPropagation()" />
        }
      }
    </article>
  `,
  styles: `
    :host {
      display: block;
      /* Cards far from view skip rendering: long feeds stay smooth to scroll and to leave. */
      content-visibility: auto;
      contain-intrinsic-size: auto 320px;
    }
    .card {
      position: relative;
      padding: 16px;
      cursor: pointer;
      text-align: left;
    }
    .head {
      display: flex;
      align-items: center;
      gap: 10px;
    }
    .who {
      display: flex;
      flex-direction: column;
      flex: 1;
      min-width: 0;
    }
    .community {
      font-weight: 600;
    }
    .community-link,
    .community-name {
      padding: 0;
      border: none;
      background: none;
      color: var(--text-primary);
      font: inherit;
      text-align: left;
      cursor: pointer;
    }
    .community-link {
      display: inline-flex;
      border-radius: 10px;
    }
    .community-name {
      font-weight: 600;
    }
    .community-name:hover {
      text-decoration: underline;
    }
    .global.locked {
      cursor: default;
    }
    .date,
    .muted {
      color: var(--text-secondary);
      font-size: 13px;
    }
    .pill {
      font-size: 12px;
      font-weight: 600;
      padding: 2px 10px;
      border-radius: 999px;
      background: rgba(88, 101, 242, 0.2);
      color: var(--text-primary);
    }
    .pill.free {
      background: rgba(59, 165, 93, 0.18);
    }
    h3 {
      margin: 12px 0 6px;
      font-size: 18px;
    }
    .title {
      all: unset;
      cursor: pointer;
      font: inherit;
      color: var(--text-primary);
    }
    .title:focus-visible {
      outline: 2px solid var(--accent-blue);
      outline-offset: 2px;
    }
    .preview {
      margin: 0 0 10px;
      color: var(--text-secondary);
      line-height: 1.5;
      white-space: pre-line;
    }
    .show-more {
      background: none;
      border: none;
      padding: 0;
      color: var(--link-blue);
      cursor: pointer;
      font: inherit;
      font-weight: 600;
    }
    .media {
      display: block;
      margin-top: 8px;
    }
    .hero {
      width: 100%;
      max-height: 360px;
      object-fit: cover;
      border-radius: 10px;
    }
    .locked .content {
      filter: blur(4px);
      pointer-events: none;
      user-select: none;
    }
    .lock-overlay {
      position: absolute;
      inset: 56px 0 0;
      display: flex;
      align-items: center;
      justify-content: center;
      gap: 8px;
      font-weight: 700;
      color: var(--text-primary);
    }
    .summary {
      display: flex;
      align-items: center;
      gap: 12px;
      margin-top: 10px;
    }
    .actions {
      display: flex;
      align-items: center;
      gap: 8px;
      margin-top: 10px;
      padding-top: 10px;
      border-top: 1px solid var(--border-color);
      cursor: default;
    }
    .action {
      background: none;
      border: none;
      color: var(--text-secondary);
      font: inherit;
      font-weight: 600;
      padding: 6px 10px;
      border-radius: 6px;
      cursor: pointer;
    }
    button.action:hover {
      background: var(--bg-hover);
    }
    .action.disabled {
      cursor: default;
    }
    app-comment-preview {
      display: block;
      cursor: default;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class PostCardComponent {
  readonly post = input.required<PostSummary>();
  readonly comments = input.required<CommentPreviewController<PostComment>>();
  /** signed in, a member, and not a preview of the page */
  readonly canInteract = input(false);
  readonly variant = input<PostCardVariant>('community');
  readonly open = output<void>();
  readonly openCommunity = output<void>();
  readonly locked = output<void>();
  readonly react = output<string>();
  readonly unreact = output<void>();

  protected readonly global = computed(() => this.variant() === 'global');
  protected readonly date = computed(() => postDate(this.post().publishedAt));
  /** "{author} · {date}" with the feeds' date rule. */
  protected readonly byline = computed(() => {
    const post = this.post();
    return [post.authorName, feedDate(post.publishedAt)].filter((part) => !!part).join(' · ');
  });
  protected readonly preview = computed(() => (this.global() ? cutLongText(this.post().contentPreview ?? '') : postPreview(this.post())));
  protected readonly inertWhenLocked = computed(() => (this.global() && this.post().isLocked ? '' : null));
  protected readonly video = computed(() => playableVideo(this.post()));
  protected readonly showsSummary = computed(() => {
    const post = this.post();
    return totalReactions(post.reactions) > 0 || (!!post.commentsEnabled && (post.commentCount ?? 0) > 0);
  });

  protected cardClicked(): void {
    if (!this.post().isLocked) this.open.emit();
    else if (!this.global()) this.locked.emit();
  }

  protected communityClicked(): void {
    if (!this.post().isLocked) this.openCommunity.emit();
  }
}
