import { ChangeDetectionStrategy, Component, computed, inject, input } from '@angular/core';
import { RouterLink } from '@angular/router';
import { inputValue } from '../../core/forms/input-value';
import { AuthService } from '../../core/session/auth.service';
import { AuthorAvatarComponent } from './author-avatar.component';
import { CommentPreviewController } from './comment-preview-controller';
import { authorProfilePath, COMMENT_MAX_LENGTH, PostComment } from './post-records';
import { feedDate } from './social-dates';

/** The inline comments under a feed card, drawn from the page's `CommentPreviewController`. */
@Component({
  selector: 'app-comment-preview',
  imports: [RouterLink, AuthorAvatarComponent],
  template: `
    @let view = state();
    @if (view.expanded) {
      <div class="preview">
        @for (comment of view.comments; track comment.id) {
          <div class="comment">
            <app-author-avatar [name]="comment.authorName" [imageUrl]="comment.authorProfileImageUrl" [color]="comment.authorProfileColor" [size]="28" />
            <div class="body">
              <div class="head">
                @if (profile(comment); as link) {
                  <a class="author" [routerLink]="link">{{ comment.authorName }}</a>
                } @else {
                  <span class="author">{{ comment.authorName }}</span>
                }
                <span class="date">{{ date(comment.createdAt) }}</span>
              </div>
              <p class="text">{{ comment.content }}</p>
            </div>
          </div>
        }
        @if (view.hasMore) {
          <button type="button" class="more" [disabled]="view.loading" (click)="controller().showMore(itemId())">
            {{ view.loading ? ' Loading... ' : ' View more comments ' }}
          </button>
        }
        @if (view.error) {
          <p class="form-error" role="alert">{{ view.error }}</p>
        }
        @if (signedIn()) {
          <form class="composer" (submit)="$event.preventDefault(); controller().send(itemId())">
            <label class="visually-hidden" [for]="'comment-' + itemId()">Write a comment</label>
            <input
              class="nw-input"
              [id]="'comment-' + itemId()"
              [attr.maxlength]="maxLength"
              placeholder="Write a comment..."
              [value]="view.input"
              (input)="controller().setInput(itemId(), inputValue($event))"
            />
            <button type="submit" class="nw-button primary small" [disabled]="!view.input.trim() || view.sending">Send</button>
          </form>
        }
      </div>
    }
  `,
  styles: `
    .preview {
      display: flex;
      flex-direction: column;
      gap: 8px;
      padding-top: 8px;
      text-align: left;
    }
    .comment {
      display: flex;
      gap: 8px;
    }
    .body {
      min-width: 0;
    }
    .head {
      display: flex;
      gap: 8px;
      align-items: baseline;
    }
    .author {
      font-weight: 600;
      color: var(--text-primary);
    }
    .date {
      font-size: 12px;
      color: var(--text-secondary);
    }
    .text {
      margin: 2px 0 0;
      white-space: pre-wrap;
      overflow-wrap: anywhere;
    }
    .more {
      align-self: flex-start;
      border: none;
      background: transparent;
      color: var(--link-blue);
      cursor: pointer;
      padding: 0;
    }
    .composer {
      display: flex;
      gap: 8px;
    }
    .composer input {
      flex: 1 1 auto;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CommentPreviewComponent {
  private readonly auth = inject(AuthService);

  readonly controller = input.required<CommentPreviewController<PostComment>>();
  readonly itemId = input.required<string>();

  protected readonly state = computed(() => this.controller().state(this.itemId()));
  protected readonly signedIn = this.auth.isAuthenticated;
  protected readonly maxLength = COMMENT_MAX_LENGTH;
  protected readonly inputValue = inputValue;

  protected profile(comment: PostComment): string | null {
    return authorProfilePath(comment);
  }

  protected date(value: string): string {
    return feedDate(value);
  }
}
