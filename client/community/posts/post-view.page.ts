import { ChangeDetectionStrategy, Component, computed, inject, signal } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { ActivatedRoute, Router, RouterLink } from '@angular/router';
import { settle } from '../../core/api/request-state';
import { compactCount } from '../../core/display/compact-count';
import { SafeHtmlPipe } from '../../core/html/safe-html.pipe';
import { CommunityBadgeComponent } from '../../core/main/community-badge.component';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { isGuid } from '../../core/records/guid';
import { isAdminRole } from '../../core/records/member-role';
import { AuthService } from '../../core/session/auth.service';
import { MuxPlayerComponent } from '../shared/mux-player.component';
import { AuthorAvatarComponent } from '../social/author-avatar.component';
import { CommentThreadComponent } from '../social/comment-thread.component';
import { ReactionsInFlight, togglePageReaction } from '../social/optimistic-reaction';
import { authorProfilePath, PostComment, PostView } from '../social/post-records';
import { ReactionChipsComponent } from '../social/reaction-chips.component';
import { ReactionPickerComponent } from '../social/reaction-picker.component';
import { postDate } from '../social/social-dates';
import { PostsApi } from './posts.api';

/** The community badge's background before the post (and its community) is known. */
const LOADING_BANNER = 'linear-gradient(135deg, #5865f2 0%, #3a45c3 100%)';
const POST_PAGE_BANNERS = [
  'linear-gradient(135deg, #667eea 0%, #764ba2 100%)',
  'linear-gradient(135deg, #f093fb 0%, #f5576c 100%)',
  'linear-gradient(135deg, #4facfe 0%, #00f2fe 100%)',
];

export function postPageBanner(post: Pick<PostView, 'communityBannerColor' | 'communityName'> | null): string {
  if (!post) return LOADING_BANNER;
  if (post.communityBannerColor) return post.communityBannerColor;
  const code = (post.communityName || 'A').charCodeAt(0);
  return POST_PAGE_BANNERS[code % POST_PAGE_BANNERS.length]!;
}

/** One community post with its reactions and comments. */
@Component({
  selector: 'app-post-view',
  imports: [RouterLink, SafeHtmlPipe, CommunityBadgeComponent, MuxPlayerComponent, AuthorAvatarComponent, ReactionChipsComponent, ReactionPickerComponent, CommentThreadComponent],
  template: `
    <section class="post-page">
      <header class="page-head">
        <button type="button" class="back" aria-label="Back" (click)="goBack()">←</button>
        <app-community-badge [name]="post()?.communityName ?? ''" [iconUrl]="post()?.communityIconUrl ?? undefined" [bannerColor]="banner()" [size]="32" />
        <span class="community-name">{{ post()?.communityName }}</span>
      </header>

      @if (loading()) {
        <p class="state"><span class="spinner" aria-hidden="true"></span> Loading post...</p>
      } @else if (error()) {
        <div class="state error" role="alert">
          <p>{{ error() }}</p>
          <button type="button" class="nw-button" (click)="goBack()">Go Back</button>
        </div>
      } @else if (post(); as post) {
        <article class="nw-card">
          @if (post.muxPlaybackId) {
            <app-mux-player class="media" [playbackId]="post.muxPlaybackId" [title]="post.title" />
          } @else if (post.heroImageUrl) {
            <img class="hero" [src]="post.heroImageUrl" alt="" />
          }
          <div class="author-row">
            @if (post.isSeededAuthor) {
              <app-author-avatar [name]="post.authorName" [color]="post.authorProfileColor" />
              <span class="author">{{ post.authorName }}</span>
            } @else {
              <app-author-avatar [name]="post.authorName" [imageUrl]="post.authorProfileImageUrl" [color]="post.authorProfileColor" />
              @if (authorLink(post); as link) {
                <a class="author" [routerLink]="link">{{ post.authorName }}</a>
              } @else {
                <span class="author">{{ post.authorName }}</span>
              }
            }
            <span class="muted">· {{ date(post.publishedAt) }}</span>
            <span class="spacer"></span>
            @if (canReport(post.authorId)) {
              <button type="button" class="link-button" (click)="report('post', post.id)">Report post</button>
            }
          </div>
          <div class="summary">
            <span class="muted">{{ count(post.viewCount) }} views</span>
            <app-reaction-chips [reactions]="post.reactions" />
            <span class="muted">{{ count(post.commentCount) }} comments</span>
          </div>
          <h1>{{ post.title }}</h1>
          <div class="rich-content body" [innerHTML]="post.content | safeHtml"></div>
          <footer class="post-footer">
            <span class="muted">{{ count(post.viewCount) }} views</span>
            <app-reaction-chips [reactions]="post.reactions" />
            <span class="muted">{{ count(post.commentCount) }} comments</span>
            @if (post.isMember) {
              <app-reaction-picker [reactions]="post.reactions" [myReaction]="post.myReaction" (react)="react($event)" (unreact)="unreact()" />
            }
          </footer>
        </article>

        @if (post.commentsEnabled) {
          <app-comment-thread
            [comments]="post.comments"
            [count]="post.commentCount"
            [member]="post.isMember === true"
            joinPrompt="Join this community to leave a comment"
            [(draft)]="draft"
            [sending]="sending()"
            [error]="commentError()"
            [deleting]="deleting()"
            [moderator]="isAdmin(post)"
            [reportable]="true"
            (postComment)="addComment()"
            (deleteComment)="deleteComment($event)"
            (reportComment)="report('comment', $event.id)"
          />
        }
      }
    </section>
  `,
  styles: `
    .post-page {
      max-width: 760px;
      margin: 0 auto;
      padding: 20px 16px 40px;
      display: flex;
      flex-direction: column;
      gap: 16px;
    }
    /* Cards centre their text elsewhere; a post reads from the left. */
    .nw-card {
      text-align: left;
    }
    .page-head {
      display: flex;
      align-items: center;
      gap: 10px;
    }
    .back {
      border: none;
      background: var(--bg-input);
      color: var(--text-primary);
      border-radius: 50%;
      width: 36px;
      height: 36px;
      font-size: 18px;
      cursor: pointer;
    }
    .community-name {
      font-weight: 700;
    }
    .state {
      padding: 24px 0;
      color: var(--text-secondary);
    }
    .media {
      margin-bottom: 14px;
    }
    .hero {
      width: 100%;
      max-height: 420px;
      object-fit: cover;
      border-radius: 10px;
      margin-bottom: 14px;
    }
    .author-row,
    .summary,
    .post-footer {
      display: flex;
      align-items: center;
      gap: 10px;
      flex-wrap: wrap;
    }
    .author {
      font-weight: 600;
      color: var(--text-primary);
    }
    .muted {
      color: var(--text-secondary);
      font-size: 13px;
    }
    .spacer {
      flex: 1 1 auto;
    }
    h1 {
      margin: 14px 0 10px;
      font-size: 26px;
    }
    .summary {
      margin-top: 10px;
    }
    .post-footer {
      margin-top: 16px;
      padding-top: 12px;
      border-top: 1px solid var(--border-color);
    }
    .link-button {
      border: none;
      background: transparent;
      color: var(--text-secondary);
      cursor: pointer;
      font-size: 13px;
      text-decoration: underline;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class PostViewPage {
  private readonly posts = inject(PostsApi);
  private readonly router = inject(Router);
  private readonly dialogs = inject(ShellDialogs);
  private readonly auth = inject(AuthService);

  protected readonly post = signal<PostView | null>(null);
  protected readonly loading = signal(true);
  protected readonly error = signal('');
  protected readonly draft = signal('');
  protected readonly sending = signal(false);
  protected readonly commentError = signal('');
  protected readonly deleting = signal<ReadonlySet<string>>(new Set());
  protected readonly banner = computed(() => postPageBanner(this.post()));

  private readonly reactions = new ReactionsInFlight();
  /** Bumped per load: an answer for a post no longer shown is dropped. */
  private loadGeneration = 0;
  /** Where the page was opened from (navigation state), for Back. */
  private readonly openedFrom = (this.router.currentNavigation()?.extras.state as { from?: string } | undefined)?.from;

  constructor() {
    inject(ActivatedRoute)
      .paramMap.pipe(takeUntilDestroyed())
      .subscribe((params) => void this.load(params.get('id') ?? '', params.get('postId') ?? ''));
  }

  private async load(communityKey: string, postKey: string): Promise<void> {
    const generation = ++this.loadGeneration;
    this.loading.set(true);
    this.error.set('');
    this.post.set(null);
    this.draft.set('');
    this.commentError.set('');
    const call = isGuid(communityKey) && isGuid(postKey) ? this.posts.getPostView(communityKey, postKey) : this.posts.getPostViewBySlug(communityKey, postKey);
    const outcome = await settle(call, (answer) => answer.post ?? null, {
      fallback: 'Post not found',
      errorFallback: 'Failed to load post',
      forbidden: 'This post requires a paid subscription to access',
      notFound: 'Post not found',
    });
    if (generation !== this.loadGeneration) return;
    this.loading.set(false);
    if (!outcome.ok) this.error.set(outcome.message);
    else if (!outcome.value) this.error.set('Post not found');
    else this.post.set(outcome.value);
  }

  protected goBack(): void {
    const post = this.post();
    if (this.openedFrom === 'discover' || !post?.communityId) void this.router.navigateByUrl('/app');
    else void this.router.navigate(['/app/community', post.communityId], { queryParams: { tab: 'posts' } });
  }

  protected date(value: string | null | undefined): string {
    return postDate(value);
  }

  protected count(value: number | null | undefined): string {
    return compactCount(value ?? 0);
  }

  protected authorLink(author: { authorUsername?: string | null; authorId?: string | null }): string | null {
    return authorProfilePath(author);
  }

  protected canReport(authorId: string | null | undefined): boolean {
    const user = this.auth.user();
    return user !== null && user.id !== authorId;
  }

  protected isAdmin(post: PostView): boolean {
    return isAdminRole(post.userRole ?? 0);
  }

  protected report(contentType: 'post' | 'comment', id: string): void {
    this.dialogs.openReport(contentType, id, this.post()?.communityId ?? null);
  }

  protected react(key: string): Promise<void> {
    return this.toggle(key);
  }

  protected unreact(): Promise<void> {
    return this.toggle(null);
  }

  private toggle(key: string | null): Promise<void> {
    return togglePageReaction<PostView>(this.post, this.reactions, key, async (post, sent) => {
      if (!post.communityId) return null;
      const outcome = await settle(this.posts.togglePostReaction(post.communityId, post.id, sent), (answer) => answer, { fallback: '' });
      const current = this.post();
      return outcome.ok && current ? { ...current, reactions: outcome.value.reactions ?? [], myReaction: outcome.value.myReaction ?? null } : null;
    });
  }

  protected async addComment(): Promise<void> {
    const post = this.post();
    const content = this.draft().trim();
    if (!post?.communityId || !content || this.sending()) return;
    this.sending.set(true);
    this.commentError.set('');
    const outcome = await settle(this.posts.createComment(post.communityId, post.id, content), (answer) => answer.comment ?? null, {
      fallback: 'Failed to add comment',
    });
    this.sending.set(false);
    const current = this.post();
    if (current?.id !== post.id) return;
    if (!outcome.ok || !outcome.value) {
      this.commentError.set(outcome.ok ? 'Failed to add comment' : outcome.message);
      return;
    }
    this.post.set({ ...current, comments: [outcome.value, ...(current.comments ?? [])], commentCount: (current.commentCount ?? 0) + 1 });
    this.draft.set('');
  }

  protected async deleteComment(comment: PostComment): Promise<void> {
    const post = this.post();
    if (!post?.communityId || this.deleting().has(comment.id)) return;
    this.deleting.update((ids) => new Set(ids).add(comment.id));
    const outcome = await settle(this.posts.deleteComment(post.communityId, comment.id), () => true, { fallback: '' });
    this.deleting.update((ids) => {
      const next = new Set(ids);
      next.delete(comment.id);
      return next;
    });
    const current = this.post();
    if (!outcome.ok) {
      console.error('Failed to delete comment', outcome.message);
      return;
    }
    if (current?.id !== post.id) return;
    this.post.set({
      ...current,
      comments: (current.comments ?? []).filter((candidate) => candidate.id !== comment.id),
      commentCount: Math.max(0, (current.commentCount ?? 0) - 1),
    });
  }
}
