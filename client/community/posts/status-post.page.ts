import { ChangeDetectionStrategy, Component, inject, signal } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { ActivatedRoute, Router, RouterLink } from '@angular/router';
import { settle } from '../../core/api/request-state';
import { inputValue } from '../../core/forms/input-value';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { AuthService } from '../../core/session/auth.service';
import { AuthorAvatarComponent } from '../social/author-avatar.component';
import { ReactionsInFlight, togglePageReaction } from '../social/optimistic-reaction';
import { COMMENT_MAX_LENGTH } from '../social/post-records';
import { ReactionChipsComponent } from '../social/reaction-chips.component';
import { ReactionPickerComponent } from '../social/reaction-picker.component';
import { feedDate } from '../social/social-dates';
import { StatusPost, StatusPostAuthor, StatusPostComment, statusAuthorPath } from '../social/status-post';
import { StatusPostService } from '../social/status-post.service';
import { STATUS_PICTURE_GRID_STYLES } from '../social/status-picture-grid-styles';

const COMMENTS_PAGE_SIZE = 20;

/** One member's status post with its pictures, reactions and comments. */
@Component({
  selector: 'app-status-post',
  imports: [RouterLink, AuthorAvatarComponent, ReactionChipsComponent, ReactionPickerComponent],
  template: `
    <section class="status-page">
      <button type="button" class="nw-button small back" (click)="goBack()"> Back </button>
      @if (loading()) {
        <p class="state"><span class="spinner" aria-hidden="true"></span> Loading post...</p>
      } @else if (error()) {
        <p class="state error" role="alert">{{ error() }}</p>
      } @else if (post(); as post) {
        <article class="nw-card">
          <header class="author-row">
            <app-author-avatar [name]="post.author.displayName" [imageUrl]="post.author.profileImageUrl" [color]="post.author.profileColor" [size]="44" />
            <div>
              <h1><a [routerLink]="authorPath(post.author)">{{ post.author.displayName }}</a></h1>
              <span class="muted">{{ date(post.createdAt) }}</span>
            </div>
            <span class="spacer"></span>
            @if (isAuthor(post.author)) {
              <button type="button" class="link-button" [disabled]="deletingPost()" (click)="deletePost()">Delete post</button>
            }
          </header>
          <p class="text">{{ post.content }}</p>
          @if (post.images?.length) {
            <div class="images" [attr.data-count]="imageCount(post)">
              @for (image of post.images!.slice(0, 4); track $index) {
                <button type="button" class="picture" [attr.aria-label]="'Open picture ' + ($index + 1)" (click)="openPicture(post, $index)">
                  <img [src]="image" alt="" />
                </button>
              }
            </div>
          }
          <footer class="engagement">
            @if (auth.isAuthenticated()) {
              <app-reaction-picker [reactions]="post.reactions" [myReaction]="post.myReaction" (react)="react($event)" (unreact)="unreact()" />
            }
            <app-reaction-chips [reactions]="post.reactions" />
            <span class="spacer"></span>
            <span class="muted">{{ post.commentCount ?? 0 }} {{ post.commentCount === 1 ? 'Comment' : 'Comments' }}</span>
          </footer>
        </article>

        <section class="comments nw-card" aria-label="Comments">
          @for (comment of comments(); track comment.id) {
            <div class="comment">
              <app-author-avatar [name]="comment.author.displayName" [imageUrl]="comment.author.profileImageUrl" [color]="comment.author.profileColor" [size]="32" />
              <div class="comment-body">
                <div class="comment-head">
                  <a class="author" [routerLink]="authorPath(comment.author)">{{ comment.author.displayName }}</a>
                  <span class="muted">{{ date(comment.createdAt) }}</span>
                  <span class="spacer"></span>
                  @if (isAuthor(comment.author)) {
                    <button type="button" class="link-button" (click)="deleteComment(comment)">Delete</button>
                  }
                </div>
                <p class="comment-text">{{ comment.content }}</p>
              </div>
            </div>
          }
          @if (comments().length < totalCount()) {
            <button type="button" class="nw-button outlined small more" [disabled]="loadingComments()" (click)="loadComments(page() + 1)"> Load more comments </button>
          }
          @if (auth.user(); as user) {
            <form class="composer" (submit)="$event.preventDefault(); addComment()">
              <app-author-avatar [name]="user.firstName + ' ' + user.lastName" [imageUrl]="user.profileImageUrl" [color]="user.profileColor" [size]="32" />
              <label class="visually-hidden" for="status-comment">Write a comment</label>
              <input id="status-comment" class="nw-input" [attr.maxlength]="maxLength" placeholder="Write a comment..." [value]="draft()" (input)="draft.set(inputValue($event))" />
              <button type="submit" class="nw-button primary small" [disabled]="!draft().trim() || sending()">Send</button>
            </form>
          }
        </section>
      }
    </section>
  `,
  styles: [
    STATUS_PICTURE_GRID_STYLES,
    `
    .status-page {
      max-width: 680px;
      margin: 0 auto;
      padding: 20px 16px 40px;
      display: flex;
      flex-direction: column;
      gap: 16px;
    }
    .back {
      align-self: flex-start;
    }
    /* Cards centre their text elsewhere; a post reads from the left. */
    .nw-card {
      text-align: left;
    }
    .state {
      color: var(--text-secondary);
    }
    .author-row,
    .engagement,
    .comment-head,
    .composer {
      display: flex;
      align-items: center;
      gap: 10px;
    }
    h1 {
      margin: 0;
      font-size: 17px;
    }
    h1 a,
    .author {
      color: var(--text-primary);
      font-weight: 700;
    }
    .muted {
      color: var(--text-secondary);
      font-size: 13px;
    }
    .spacer {
      flex: 1 1 auto;
    }
    .text {
      white-space: pre-wrap;
      overflow-wrap: anywhere;
      font-size: 16px;
    }
    .images {
      --picture-row: 200px;
      --single-picture-row: 360px;
    }
    .engagement {
      margin-top: 12px;
      padding-top: 10px;
      border-top: 1px solid var(--border-color);
      flex-wrap: wrap;
    }
    .link-button {
      border: none;
      background: transparent;
      color: var(--text-secondary);
      cursor: pointer;
      text-decoration: underline;
      font-size: 13px;
    }
    .comment {
      display: flex;
      gap: 10px;
      padding: 10px 0;
      border-bottom: 1px solid var(--border-color);
    }
    .comment-body {
      flex: 1 1 auto;
      min-width: 0;
    }
    .comment-text {
      margin: 4px 0 0;
      white-space: pre-wrap;
      overflow-wrap: anywhere;
    }
    .more {
      margin: 10px 0;
    }
    .composer {
      margin-top: 12px;
    }
    .composer input {
      flex: 1 1 auto;
    }
  `,
  ],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class StatusPostPage {
  private readonly statusPosts = inject(StatusPostService);
  private readonly router = inject(Router);
  private readonly dialogs = inject(ShellDialogs);
  protected readonly auth = inject(AuthService);

  protected readonly post = signal<StatusPost | null>(null);
  protected readonly loading = signal(true);
  protected readonly error = signal('');
  protected readonly comments = signal<readonly StatusPostComment[]>([]);
  protected readonly totalCount = signal(0);
  protected readonly page = signal(1);
  protected readonly loadingComments = signal(false);
  protected readonly draft = signal('');
  protected readonly sending = signal(false);
  protected readonly deletingPost = signal(false);
  protected readonly maxLength = COMMENT_MAX_LENGTH;
  protected readonly inputValue = inputValue;

  private readonly reactions = new ReactionsInFlight();
  private postId = '';
  private loadGeneration = 0;

  constructor() {
    inject(ActivatedRoute)
      .paramMap.pipe(takeUntilDestroyed())
      .subscribe((params) => this.open(params.get('id') ?? ''));
  }

  private open(id: string): void {
    this.postId = id;
    const generation = ++this.loadGeneration;
    this.post.set(null);
    this.error.set('');
    this.comments.set([]);
    this.totalCount.set(0);
    this.page.set(1);
    this.draft.set('');
    this.loading.set(true);
    void this.loadComments(1);
    void (async () => {
      const outcome = await settle(this.statusPosts.getById(id), (answer) => answer.data ?? null, { fallback: 'Post not found', errorFallback: 'Failed to load post' });
      if (generation !== this.loadGeneration) return;
      this.loading.set(false);
      if (outcome.ok && outcome.value) this.post.set(outcome.value);
      else this.error.set(outcome.ok ? 'Post not found' : outcome.message);
    })();
  }

  /** Page 1 replaces the list, later pages are appended. */
  protected async loadComments(page: number): Promise<void> {
    const id = this.postId;
    if (this.loadingComments() && page > 1) return;
    this.loadingComments.set(true);
    const outcome = await settle(this.statusPosts.getComments(id, page, COMMENTS_PAGE_SIZE), (answer) => answer, { fallback: '' });
    if (id !== this.postId) return;
    this.loadingComments.set(false);
    if (!outcome.ok) return;
    const loaded = outcome.value.comments ?? [];
    this.comments.update((current) => (page === 1 ? loaded : [...current, ...loaded.filter((comment) => !current.some((known) => known.id === comment.id))]));
    this.totalCount.set(outcome.value.totalCount ?? this.comments().length);
    this.page.set(page);
  }

  protected goBack(): void {
    void this.router.navigateByUrl('/app');
  }

  protected date(value: string): string {
    return feedDate(value);
  }

  protected authorPath(author: StatusPostAuthor): string {
    return statusAuthorPath(author);
  }

  protected isAuthor(author: StatusPostAuthor): boolean {
    return this.auth.user()?.id === author.userId;
  }

  protected imageCount(post: StatusPost): number {
    return Math.min(post.images?.length ?? 0, 4);
  }

  protected openPicture(post: StatusPost, index: number): void {
    this.dialogs.openLightbox((post.images ?? []).slice(0, 4), index);
  }

  protected react(key: string): Promise<void> {
    return this.toggle(key);
  }

  protected unreact(): Promise<void> {
    return this.toggle(null);
  }

  private toggle(key: string | null): Promise<void> {
    return togglePageReaction<StatusPost>(this.post, this.reactions, key, async (post, sent) => {
      const outcome = await settle(this.statusPosts.toggleReaction(post.id, sent), (answer) => answer.data ?? null, { fallback: '' });
      return outcome.ok ? outcome.value : null;
    });
  }

  protected async addComment(): Promise<void> {
    const post = this.post();
    const content = this.draft().trim();
    if (!post || !content || this.sending()) return;
    this.sending.set(true);
    const outcome = await settle(this.statusPosts.addComment(post.id, content), (answer) => answer.data ?? null, { fallback: '' });
    this.sending.set(false);
    if (!outcome.ok || !outcome.value || this.post()?.id !== post.id) return;
    const comment = outcome.value;
    this.comments.update((current) => [...current, comment]);
    this.totalCount.update((count) => count + 1);
    this.post.update((current) => (current ? { ...current, commentCount: (current.commentCount ?? 0) + 1 } : current));
    this.draft.set('');
  }

  protected async deleteComment(comment: StatusPostComment): Promise<void> {
    const post = this.post();
    if (!post) return;
    const outcome = await settle(this.statusPosts.deleteComment(post.id, comment.id), () => true, { fallback: '' });
    if (!outcome.ok) {
      console.error('Failed to delete comment', outcome.message);
      return;
    }
    this.comments.update((current) => current.filter((candidate) => candidate.id !== comment.id));
    this.totalCount.update((count) => Math.max(0, count - 1));
    this.post.update((current) => (current ? { ...current, commentCount: Math.max(0, (current.commentCount ?? 0) - 1) } : current));
  }

  protected async deletePost(): Promise<void> {
    const post = this.post();
    if (!post || this.deletingPost()) return;
    this.deletingPost.set(true);
    const outcome = await settle(this.statusPosts.delete(post.id), () => true, { fallback: '' });
    this.deletingPost.set(false);
    if (!outcome.ok) {
      console.error('Failed to delete post', outcome.message);
      return;
    }
    await this.router.navigateByUrl('/app');
  }
}
