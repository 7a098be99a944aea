import { ChangeDetectionStrategy, Component, inject, input, model, output } from '@angular/core';
import { RouterLink } from '@angular/router';
import { inputValue } from '../../core/forms/input-value';
import { AuthService } from '../../core/session/auth.service';
import { AuthorAvatarComponent } from './author-avatar.component';
import { authorProfilePath, COMMENT_MAX_LENGTH, PostComment } from './post-records';
import { commentDate } from './social-dates';

/**
 * The comments of one page (a post, a video): heading with the count, the composer for members and the list.
 * The host sends and deletes; this only shows its state and reports what was asked.
 */
@Component({
  selector: 'app-comment-thread',
  imports: [RouterLink, AuthorAvatarComponent],
  template: `
    <section class="comments nw-card" [attr.aria-labelledby]="idPrefix() + 'comments-heading'">
      <h2 [id]="idPrefix() + 'comments-heading'">Comments ({{ count() ?? 0 }})</h2>
      @if (member()) {
        <form class="composer" (submit)="$event.preventDefault(); postComment.emit()">
          <label class="visually-hidden" [for]="idPrefix() + 'comment-text'">Write a comment</label>
          <textarea
            [id]="idPrefix() + 'comment-text'"
            class="nw-input"
            rows="3"
            [attr.maxlength]="maxLength()"
            placeholder="Write a comment..."
            [value]="draft()"
            (input)="draft.set(inputValue($event))"
          ></textarea>
          <div class="composer-foot">
            <span class="muted">{{ draft().length }}/{{ maxLength() }}</span>
            @if (error()) {
              <span class="form-error" role="alert">{{ error() }}</span>
            }
            <button type="submit" class="nw-button primary small" [disabled]="!draft().trim() || sending()">
              {{ sending() ? ' Posting... ' : ' Post Comment ' }}
            </button>
          </div>
        </form>
      } @else {
        <p class="muted">{{ joinPrompt() }}</p>
      }
      @for (comment of comments() ?? []; track comment.id) {
        <div class="comment">
          <app-author-avatar [name]="comment.authorName" [imageUrl]="comment.authorProfileImageUrl" [color]="comment.authorProfileColor" [size]="32" />
          <div class="comment-body">
            <div class="comment-head">
              @if (authorLink(comment); as link) {
                <a class="author" [routerLink]="link">{{ comment.authorName }}</a>
              } @else {
                <span class="author">{{ comment.authorName }}</span>
              }
              <span class="muted">{{ date(comment.createdAt) }}</span>
              <span class="spacer"></span>
              @if (canDelete(comment)) {
                <button type="button" class="link-button" [disabled]="deleting().has(comment.id)" (click)="deleteComment.emit(comment)">Delete comment</button>
              } @else if (reportable() && auth.isAuthenticated()) {
                <button type="button" class="link-button" (click)="reportComment.emit(comment)">Report comment</button>
              }
            </div>
            <p class="comment-text">{{ comment.content }}</p>
          </div>
        </div>
      } @empty {
        <div class="no-comments">
          <p>No comments yet</p>
          <p class="muted">Be the first to share your thoughts!</p>
        </div>
      }
    </section>
  `,
  styles: `
    /* A host may set --comment-thread-gap and --comment-thread-link-padding to match its own rows. */
    :host {
      display: block;
    }
    /* Cards centre their text elsewhere; comments read from the left. */
    .comments {
      text-align: left;
    }
    .comments h2 {
      margin: 0 0 12px;
      font-size: 18px;
    }
    .comment-head,
    .composer-foot {
      display: flex;
      align-items: center;
      gap: var(--comment-thread-gap, 10px);
      flex-wrap: wrap;
    }
    .composer {
      display: flex;
      flex-direction: column;
      gap: 8px;
      margin-bottom: 16px;
    }
    .composer textarea {
      resize: vertical;
    }
    .composer-foot button {
      margin-left: auto;
    }
    .muted {
      color: var(--text-secondary);
      font-size: 13px;
    }
    .spacer {
      flex: 1 1 auto;
    }
    .author {
      font-weight: 600;
      color: var(--text-primary);
    }
    .comment {
      display: flex;
      gap: 10px;
      padding: 10px 0;
      border-top: 1px solid var(--border-color);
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
    .link-button {
      border: none;
      background: transparent;
      color: var(--text-secondary);
      cursor: pointer;
      font-size: 13px;
      text-decoration: underline;
      padding: var(--comment-thread-link-padding, 1px 6px);
    }
    .no-comments {
      text-align: center;
      padding: 16px 0;
    }
    .no-comments p {
      margin: 4px 0;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CommentThreadComponent {
  protected readonly auth = inject(AuthService);

  readonly comments = input<readonly PostComment[] | null | undefined>([]);
  readonly count = input<number | null | undefined>(0);
  /** Members write; others are told to join. */
  readonly member = input(false);
  readonly joinPrompt = input('Join this community to comment');
  /** Put before the element ids, so two threads on one page stay apart. */
  readonly idPrefix = input('');
  readonly maxLength = input(COMMENT_MAX_LENGTH);
  readonly draft = model('');
  readonly sending = input(false);
  readonly error = input('');
  /** Ids of comments whose deletion is under way. */
  readonly deleting = input<ReadonlySet<string>>(new Set());
  /** Community staff delete anyone's comment; everyone else only their own. */
  readonly moderator = input(false);
  /** Signed-in readers may report comments they cannot delete. */
  readonly reportable = input(false);

  readonly postComment = output<void>();
  readonly deleteComment = output<PostComment>();
  readonly reportComment = output<PostComment>();

  protected readonly inputValue = inputValue;

  protected date(value: string): string {
    return commentDate(value);
  }

  protected authorLink(comment: PostComment): string | null {
    return authorProfilePath(comment);
  }

  protected canDelete(comment: PostComment): boolean {
    const user = this.auth.user();
    if (!user) return false;
    return comment.authorId === user.id || this.moderator();
  }
}
