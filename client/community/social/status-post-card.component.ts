import { ChangeDetectionStrategy, Component, computed, input, output, signal } from '@angular/core';
import { RouterLink } from '@angular/router';
import { AuthorAvatarComponent } from './author-avatar.component';
import { CommentPreviewController } from './comment-preview-controller';
import { CommentPreviewComponent } from './comment-preview.component';
import { cutLongText } from './long-text';
import { PostComment } from './post-records';
import { ReactionChipsComponent } from './reaction-chips.component';
import { ReactionPickerComponent } from './reaction-picker.component';
import { feedDate } from './social-dates';
import { STATUS_POST_MAX_IMAGES, StatusPost, statusAuthorPath } from './status-post';
import { STATUS_PICTURE_GRID_STYLES } from './status-picture-grid-styles';

/**
 * One status post in a list: author, date, text, up to four pictures, reactions and comments.
 * On the global feed the author's "@username" is shown and long text is cut, with a toggle.
 */
@Component({
  selector: 'app-status-post-card',
  imports: [RouterLink, AuthorAvatarComponent, ReactionChipsComponent, ReactionPickerComponent, CommentPreviewComponent],
  template: `
    @let p = post();
    <article class="card nw-card">
      <header class="head">
        <app-author-avatar [name]="p.author.displayName" [imageUrl]="p.author.profileImageUrl" [color]="p.author.profileColor" [size]="40" />
        <div class="who">
          <a class="author" [routerLink]="authorPath()">{{ p.author.displayName }}</a>
          @if (globalFeed() && p.author.username) {
            <span class="username">&#64;{{ p.author.username }}</span>
          }
          <a class="date" [routerLink]="['/app/status', p.id]">{{ date() }}</a>
        </div>
      </header>
      @if (p.content) {
        <p class="text">{{ shownText() }}</p>
        @if (longText().cut) {
          <button type="button" class="show-more" [attr.aria-expanded]="expanded()" (click)="expanded.set(!expanded())">{{ expanded() ? 'Show less' : 'Show more' }}</button>
        }
      }
      @if (images().length > 0) {
        <div class="images" [attr.data-count]="images().length">
          @for (image of images(); track $index) {
            <button type="button" class="picture" [attr.aria-label]="'Open picture ' + ($index + 1)" (click)="openImage.emit($index)">
              <img [src]="image" alt="" loading="lazy" />
            </button>
          }
        </div>
      }
      @if ((p.reactions?.length ?? 0) > 0 || (p.commentCount ?? 0) > 0) {
        <div class="summary">
          <app-reaction-chips [reactions]="p.reactions" />
          @if ((p.commentCount ?? 0) > 0) {
            <span class="muted">{{ p.commentCount }} {{ p.commentCount === 1 ? 'comment' : 'comments' }}</span>
          }
        </div>
      }
      @if (signedIn()) {
        <div class="actions">
          <app-reaction-picker [reactions]="p.reactions" [myReaction]="p.myReaction" (react)="react.emit($event)" (unreact)="unreact.emit()" />
          <button type="button" class="action" [attr.aria-expanded]="comments().state(p.id).expanded" (click)="comments().toggle(p.id)">💬 Comment</button>
        </div>
        <app-comment-preview [controller]="comments()" [itemId]="p.id" />
      }
    </article>
  `,
  styles: [
    STATUS_PICTURE_GRID_STYLES,
    `
    :host {
      display: block;
    }
    .card {
      padding: 16px;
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
      min-width: 0;
    }
    .author {
      color: var(--text-primary);
      font-weight: 700;
    }
    .username,
    .date,
    .muted {
      color: var(--text-secondary);
      font-size: 13px;
    }
    .text {
      margin: 12px 0 0;
      white-space: pre-wrap;
      overflow-wrap: anywhere;
    }
    .show-more {
      padding: 0;
      margin-top: 4px;
      border: none;
      background: none;
      color: var(--link-blue);
      font: inherit;
      font-weight: 600;
      cursor: pointer;
    }
    .images {
      margin-top: 12px;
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
    .action:hover {
      background: var(--bg-hover);
    }
    app-comment-preview {
      display: block;
    }
  `,
  ],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class StatusPostCardComponent {
  readonly post = input.required<StatusPost>();
  readonly comments = input.required<CommentPreviewController<PostComment>>();
  /** Reacting and commenting are for signed-in users. */
  readonly signedIn = input(false);
  /** Drawn on the global feed. */
  readonly globalFeed = input(false);
  readonly react = output<string>();
  readonly unreact = output<void>();
  readonly openImage = output<number>();

  protected readonly images = computed(() => (this.post().images ?? []).slice(0, STATUS_POST_MAX_IMAGES));
  protected readonly date = computed(() => feedDate(this.post().createdAt));
  protected readonly expanded = signal(false);
  protected readonly longText = computed(() => (this.globalFeed() ? cutLongText(this.post().content ?? '') : { text: this.post().content ?? '', cut: false }));
  protected readonly shownText = computed(() => (this.longText().cut && !this.expanded() ? this.longText().text : this.post().content));
  protected readonly authorPath = computed(() => statusAuthorPath(this.post().author));
}
