import { ChangeDetectionStrategy, Component, computed, DestroyRef, inject, signal } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { ActivatedRoute, Router, RouterLink } from '@angular/router';
import { settle } from '../../core/api/request-state';
import { PUBLIC_WEB_SITE } from '../../core/platform/platform-hosts';
import { TimedNotice } from '../memberships/timed-notice';
import { formatDuration } from '../shared/media-duration';
import { MuxPlayerComponent, PlayerTime } from '../shared/mux-player.component';
import { CommentThreadComponent } from '../social/comment-thread.component';
import { PostComment } from '../social/post-records';
import { MediaLibraryApi } from './media-library.api';
import { MEDIA_PAGE_STYLES } from './media-page-styles';
import { RelatedVideo, VideoView } from './media-view-records';
import { viewCountText } from './view-count';
import { WatchProgressTimer } from './watch-progress-timer';

const LIKE_ANIMATION_MS = 400;
const COPIED_NOTICE_MS = 2000;
const STAFF_ROLE_NAMES = new Set(['Admin', 'Owner']);

/** One video with its likes, bookmark, sharing, comments, watch progress and "Up Next". */
@Component({
  selector: 'app-video-player',
  imports: [RouterLink, MuxPlayerComponent, CommentThreadComponent],
  template: `
    <section class="video-page">
      <button type="button" class="back" (click)="backToVideos()">← Back to Videos</button>

      @if (loading()) {
        <p class="state" aria-busy="true"><span class="spinner" aria-hidden="true"></span> Loading video...</p>
      } @else if (error()) {
        <div class="state error" role="alert">
          <p>{{ error() }}</p>
          <button type="button" class="nw-button" (click)="backToVideos()">Back to Videos</button>
        </div>
      } @else if (video(); as video) {
        <div class="layout">
          <div class="main">
            @if (video.muxPlaybackId) {
              <app-mux-player [playbackId]="video.muxPlaybackId" [title]="video.title" (timeUpdate)="timeUpdate($event)" />
            } @else {
              <div class="not-ready"><p>Video is not available yet</p></div>
            }
            <h1>{{ video.title }}</h1>
            <div class="meta">
              @if (viewCountEnabled()) {
                <span class="views">{{ viewText(viewCount()) }} views</span>
              }
              @if (video.categoryName) {
                <span class="category">{{ video.categoryName }}</span>
              }
              @if (video.videoDuration) {
                <span>{{ duration(video.videoDuration) }}</span>
              }
            </div>
            <div class="actions">
              @if (video.likesEnabled) {
                <button
                  type="button"
                  class="action like"
                  [class.on]="liked()"
                  [class.pop]="likeAnimating()"
                  [attr.aria-pressed]="liked()"
                  [disabled]="likeBusy()"
                  (click)="toggleLike()"
                >
                  <span aria-hidden="true">{{ liked() ? '♥' : '♡' }}</span> {{ likeCount() }} <span class="visually-hidden">likes</span>
                </button>
              }
              @if (bookmarksEnabled()) {
                <button type="button" class="action save" [class.on]="bookmarked()" [attr.aria-pressed]="bookmarked()" [disabled]="bookmarkBusy()" (click)="toggleBookmark()">
                  <span aria-hidden="true">🔖</span> {{ bookmarked() ? 'Saved' : 'Save' }}
                </button>
              }
              @if (shareEnabled()) {
                <button type="button" class="action share" (click)="share()"><span aria-hidden="true">↗</span> {{ copied.text() || 'Share' }}</button>
              }
            </div>
            @if (video.description) {
              <p class="description">{{ video.description }}</p>
            }

            @if (video.commentsEnabled) {
              <app-comment-thread
                idPrefix="video-"
                [comments]="video.comments"
                [count]="video.commentCount"
                [member]="video.isMember === true"
                [(draft)]="draft"
                [sending]="sending()"
                [error]="commentError()"
                [deleting]="deleting()"
                [moderator]="isStaff(video)"
                (postComment)="addComment()"
                (deleteComment)="deleteComment($event)"
              />
            }
          </div>

          @if (video.relatedVideos?.length) {
            <aside class="up-next" aria-labelledby="up-next-heading">
              <h2 id="up-next-heading">Up Next</h2>
              @for (related of video.relatedVideos; track related.id) {
                <a class="related" [routerLink]="['/app/community', communityId(), 'videos', related.id]">
                  <span class="thumb">
                    @if (related.thumbnailUrl) {
                      <img [src]="related.thumbnailUrl" alt="" loading="lazy" />
                    } @else {
                      <span class="thumb-icon" aria-hidden="true">▶</span>
                    }
                    @if (related.videoDuration) {
                      <span class="badge">{{ duration(related.videoDuration) }}</span>
                    }
                    @if (progressOf(related); as percent) {
                      <span class="progress" role="progressbar" aria-label="Watched" aria-valuemin="0" aria-valuemax="100" [attr.aria-valuenow]="percent">
                        <span class="progress-fill" [style.width.%]="percent"></span>
                      </span>
                    }
                  </span>
                  <span class="related-text">
                    <span class="related-title">{{ related.title }}</span>
                    @if (related.categoryName) {
                      <span class="muted">{{ related.categoryName }}</span>
                    }
                    @if ((related.viewCount ?? 0) > 0) {
                      <span class="muted">{{ viewText(related.viewCount) }} views</span>
                    }
                  </span>
                </a>
              }
            </aside>
          }
        </div>
      }
    </section>
  `,
  styles: `
    .video-page {
      max-width: 1200px;
      margin: 0 auto;
      padding: 16px 16px 40px;
      text-align: left;
    }
    ${MEDIA_PAGE_STYLES}
    .layout {
      display: grid;
      grid-template-columns: minmax(0, 1fr) 320px;
      gap: 24px;
      margin-top: 12px;
    }
    @media (max-width: 900px) {
      .layout {
        grid-template-columns: minmax(0, 1fr);
      }
    }
    .not-ready {
      aspect-ratio: 16 / 9;
      background: #000;
      color: #f2f3f5;
      border-radius: 10px;
      display: flex;
      align-items: center;
      justify-content: center;
    }
    h1 {
      margin: 14px 0 6px;
      font-size: 24px;
    }
    .meta,
    .actions {
      display: flex;
      align-items: center;
      gap: 12px;
      flex-wrap: wrap;
    }
    .meta {
      color: var(--text-secondary);
      font-size: 14px;
    }
    .category {
      color: var(--accent, #5865f2);
      font-weight: 600;
    }
    .actions {
      margin: 12px 0;
    }
    .action {
      border: 1px solid var(--border-color);
      background: var(--bg-input);
      color: var(--text-primary);
      border-radius: 999px;
      padding: 7px 14px;
      cursor: pointer;
      font-size: 14px;
    }
    .action.on {
      border-color: #5865f2;
      color: #5865f2;
    }
    .action:disabled {
      cursor: progress;
    }
    .like.pop span:first-child {
      display: inline-block;
      animation: pop 400ms ease-out;
    }
    @keyframes pop {
      50% {
        transform: scale(1.4);
      }
    }
    .description {
      white-space: pre-wrap;
      overflow-wrap: anywhere;
      color: var(--text-secondary);
    }
    app-comment-thread {
      margin-top: 16px;
      --comment-thread-gap: 12px;
      --comment-thread-link-padding: 4px 0;
    }
    .up-next h2 {
      margin: 0 0 12px;
      font-size: 18px;
    }
    .muted {
      color: var(--text-secondary);
      font-size: 13px;
    }
    .up-next {
      display: flex;
      flex-direction: column;
      gap: 12px;
    }
    .related {
      display: flex;
      gap: 10px;
      color: var(--text-primary);
      text-decoration: none;
      border-radius: 8px;
    }
    .related:hover .related-title {
      color: #5865f2;
    }
    .thumb {
      position: relative;
      flex: 0 0 140px;
      aspect-ratio: 16 / 9;
      background: #1e1f22;
      border-radius: 8px;
      overflow: hidden;
      display: flex;
      align-items: center;
      justify-content: center;
    }
    .thumb img {
      width: 100%;
      height: 100%;
      object-fit: cover;
    }
    .thumb-icon {
      color: #b5bac1;
      font-size: 22px;
    }
    .badge {
      position: absolute;
      right: 4px;
      bottom: 6px;
      background: rgba(0, 0, 0, 0.8);
      color: #fff;
      font-size: 11px;
      padding: 1px 5px;
      border-radius: 4px;
    }
    .progress {
      position: absolute;
      left: 0;
      right: 0;
      bottom: 0;
      height: 4px;
      background: rgba(255, 255, 255, 0.35);
    }
    .progress-fill {
      display: block;
      height: 100%;
      background: #ed4245;
    }
    .related-text {
      display: flex;
      flex-direction: column;
      gap: 2px;
      min-width: 0;
    }
    .related-title {
      font-weight: 600;
      font-size: 14px;
      overflow-wrap: anywhere;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class VideoPlayerPage {
  private readonly media = inject(MediaLibraryApi);
  private readonly router = inject(Router);

  protected readonly communityId = signal('');
  protected readonly video = signal<VideoView | null>(null);
  protected readonly loading = signal(true);
  protected readonly error = signal('');
  protected readonly liked = signal(false);
  protected readonly likeCount = signal(0);
  protected readonly likeBusy = signal(false);
  protected readonly likeAnimating = signal(false);
  protected readonly bookmarked = signal(false);
  protected readonly bookmarkBusy = signal(false);
  protected readonly viewCount = signal(0);
  protected readonly viewCountEnabled = computed(() => this.video()?.viewCountEnabled !== false);
  protected readonly bookmarksEnabled = computed(() => this.video()?.bookmarksEnabled !== false);
  protected readonly shareEnabled = computed(() => this.video()?.shareEnabled !== false);
  protected readonly copied = new TimedNotice(COPIED_NOTICE_MS);
  protected readonly draft = signal('');
  protected readonly sending = signal(false);
  protected readonly commentError = signal('');
  protected readonly deleting = signal<ReadonlySet<string>>(new Set());
  protected readonly viewText = viewCountText;
  protected readonly duration = formatDuration;

  private readonly progress = new WatchProgressTimer();
  private likeAnimation: ReturnType<typeof setTimeout> | undefined;
  /** Bumped per load: answers for a video no longer shown are dropped. */
  private loadGeneration = 0;

  constructor() {
    inject(ActivatedRoute)
      .paramMap.pipe(takeUntilDestroyed())
      .subscribe((params) => {
        const communityId = params.get('id');
        const videoId = params.get('videoId');
        if (communityId && videoId) void this.load(communityId, videoId);
      });
    inject(DestroyRef).onDestroy(() => {
      this.progress.stop();
      this.copied.clear();
      clearTimeout(this.likeAnimation);
    });
  }

  private async load(communityId: string, videoId: string): Promise<void> {
    const generation = ++this.loadGeneration;
    this.progress.stop();
    this.communityId.set(communityId);
    this.loading.set(true);
    this.error.set('');
    this.video.set(null);
    this.draft.set('');
    this.commentError.set('');
    // A comment still on its way belongs to the video left: its answer is dropped, and the new
    // video's composer must not wait for it.
    this.sending.set(false);
    this.deleting.set(new Set());
    this.likeBusy.set(false);
    this.bookmarkBusy.set(false);
    this.copied.clear();
    const outcome = await settle(this.media.getVideoView(communityId, videoId), (answer) => answer.video ?? null, {
      fallback: 'Video not found',
      errorFallback: 'Failed to load video',
    });
    if (generation !== this.loadGeneration) return;
    if (!outcome.ok && (outcome.kind === 'forbidden' || (outcome.kind === 'refused' && /access/i.test(outcome.message)))) {
      void this.router.navigate(['/app/community', communityId, 'upgrade'], { replaceUrl: true });
      return;
    }
    this.loading.set(false);
    if (!outcome.ok) {
      this.error.set(outcome.message);
      return;
    }
    const video = outcome.value;
    if (!video) {
      this.error.set('Video not found');
      return;
    }
    this.video.set(video);
    this.liked.set(video.isLikedByCurrentUser === true);
    this.likeCount.set(video.likeCount ?? 0);
    this.bookmarked.set(video.isBookmarkedByCurrentUser === true);
    this.viewCount.set(video.viewCount ?? 0);
    this.progress.begin((position, duration) => {
      this.media.updateVideoProgress(communityId, video.id, position, duration).subscribe({ error: () => undefined });
    });
  }

  protected timeUpdate(time: PlayerTime): void {
    this.progress.timeUpdate(time.position, time.duration);
  }

  protected backToVideos(): void {
    void this.router.navigate(['/app/community', this.communityId()], { queryParams: { tab: 'videos' } });
  }

  protected progressOf(related: RelatedVideo): number {
    const percent = related.progressPercent;
    return typeof percent === 'number' && Number.isFinite(percent) && percent > 0 ? Math.min(100, percent) : 0;
  }

  /** One request at a time: a click while the last one is unanswered is not sent. */
  protected async toggleLike(): Promise<void> {
    const video = this.video();
    if (!video || this.likeBusy()) return;
    const wasLiked = this.liked();
    const count = this.likeCount();
    this.likeBusy.set(true);
    this.liked.set(!wasLiked);
    this.likeCount.set(Math.max(0, count + (wasLiked ? -1 : 1)));
    this.likeAnimating.set(true);
    clearTimeout(this.likeAnimation);
    this.likeAnimation = setTimeout(() => this.likeAnimating.set(false), LIKE_ANIMATION_MS);
    const generation = this.loadGeneration;
    const outcome = await settle(this.media.toggleVideoLike(this.communityId(), video.id), (answer) => answer, { fallback: '' });
    if (generation !== this.loadGeneration) return;
    this.likeBusy.set(false);
    if (outcome.ok) {
      this.liked.set(outcome.value.isLiked ?? !wasLiked);
      if (typeof outcome.value.likeCount === 'number') this.likeCount.set(outcome.value.likeCount);
    } else {
      this.liked.set(wasLiked);
      this.likeCount.set(count);
    }
  }

  protected async toggleBookmark(): Promise<void> {
    const video = this.video();
    if (!video || this.bookmarkBusy()) return;
    const wasBookmarked = this.bookmarked();
    this.bookmarkBusy.set(true);
    this.bookmarked.set(!wasBookmarked);
    const generation = this.loadGeneration;
    const outcome = await settle(this.media.toggleVideoBookmark(this.communityId(), video.id), (answer) => answer, { fallback: '' });
    if (generation !== this.loadGeneration) return;
    this.bookmarkBusy.set(false);
    this.bookmarked.set(outcome.ok ? (outcome.value.isBookmarked ?? !wasBookmarked) : wasBookmarked);
  }

  /** The public web site's address of this page: the local address of a desktop host or a test server means nothing to others. */
  protected async share(): Promise<void> {
    const clipboard = typeof navigator === 'undefined' ? undefined : navigator.clipboard;
    if (typeof clipboard?.writeText !== 'function') return;
    try {
      await clipboard.writeText(`${PUBLIC_WEB_SITE}${this.router.url}`);
    } catch {
      return; // Nothing was copied, so nothing claims it was.
    }
    this.copied.show('Copied!');
  }

  protected isStaff(video: VideoView): boolean {
    return STAFF_ROLE_NAMES.has(video.userRole ?? '');
  }

  protected async addComment(): Promise<void> {
    const video = this.video();
    const content = this.draft().trim();
    if (!video || !content || this.sending()) return;
    this.sending.set(true);
    this.commentError.set('');
    const generation = this.loadGeneration;
    const outcome = await settle(this.media.createVideoComment(this.communityId(), video.id, content), (answer) => answer.comment ?? null, {
      fallback: 'Failed to add comment',
    });
    if (generation !== this.loadGeneration) return;
    this.sending.set(false);
    const current = this.video();
    if (!current) return;
    if (!outcome.ok || !outcome.value) {
      this.commentError.set(outcome.ok ? 'Failed to add comment' : outcome.message);
      return;
    }
    this.video.set({ ...current, comments: [outcome.value, ...(current.comments ?? [])], commentCount: (current.commentCount ?? 0) + 1 });
    this.draft.set('');
  }

  protected async deleteComment(comment: PostComment): Promise<void> {
    const video = this.video();
    if (!video || this.deleting().has(comment.id)) return;
    this.deleting.update((ids) => new Set(ids).add(comment.id));
    const generation = this.loadGeneration;
    const outcome = await settle(this.media.deleteVideoComment(this.communityId(), comment.id), () => true, { fallback: '' });
    this.deleting.update((ids) => {
      const next = new Set(ids);
      next.delete(comment.id);
      return next;
    });
    if (!outcome.ok) {
      console.error('Failed to delete comment', outcome.message);
      return;
    }
    const current = this.video();
    if (generation !== this.loadGeneration || !current) return;
    this.video.set({
      ...current,
      comments: (current.comments ?? []).filter((candidate) => candidate.id !== comment.id),
      commentCount: Math.max(0, (current.commentCount ?? 0) - 1),
    });
  }
}
