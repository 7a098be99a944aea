import { ChangeDetectionStrategy, Component, computed, ElementRef, inject, output, viewChild } from '@angular/core';
import { AuthService } from '../../core/session/auth.service';
import { AuthorAvatarComponent } from '../social/author-avatar.component';
import { StatusPost } from '../social/status-post';
import { StatusPostService } from '../social/status-post.service';
import { STATUS_TEXT_MAX_LENGTH, StatusComposerState } from './status-composer-state';

/** "What's on your mind?": a new status post with up to four pictures, on top of the global feed. */
@Component({
  selector: 'app-status-composer',
  imports: [AuthorAvatarComponent],
  template: `
    <section class="composer nw-card" [class.open]="composer.open()">
      @if (!composer.open()) {
        <button type="button" class="prompt" (click)="expand()">
          <app-author-avatar [name]="fullName()" [imageUrl]="user()?.profileImageUrl ?? null" [color]="user()?.profileColor ?? null" [size]="40" />
          <span>What's on your mind?</span>
        </button>
      } @else {
        <header class="head">
          <app-author-avatar [name]="fullName()" [imageUrl]="user()?.profileImageUrl ?? null" [color]="user()?.profileColor ?? null" [size]="40" />
          <strong>{{ heading() }}</strong>
        </header>
        <textarea
          #textArea
          rows="3"
          placeholder="What's on your mind?"
          aria-label="What's on your mind?"
          [attr.maxlength]="maxLength"
          [value]="composer.text()"
          (input)="composer.text.set(textArea.value)"
        ></textarea>
        @if (composer.images().length > 0) {
          <div class="images" [attr.data-count]="composer.images().length">
            @for (image of composer.images(); track $index) {
              <div class="picture">
                <button type="button" class="open-picture" [attr.aria-label]="'Open picture ' + ($index + 1)" (click)="openImage.emit({ images: composer.images(), index: $index })">
                  <img [src]="image" alt="" />
                </button>
                <button type="button" class="remove" [attr.aria-label]="'Remove picture ' + ($index + 1)" (click)="composer.removeImage($index)">×</button>
              </div>
            }
          </div>
        }
        @if (composer.error()) {
          <p class="error" role="alert">{{ composer.error() }}</p>
        }
        <footer class="tools">
          <input #fileInput type="file" accept="image/*" multiple hidden (change)="filesChosen(fileInput)" />
          <button type="button" class="nw-button small add-images" [disabled]="!composer.canUpload()" (click)="fileInput.click()">
            🖼️ Photo
          </button>
          @if (composer.uploading()) {
            <span class="uploading" role="status"><span class="spinner" aria-hidden="true"></span> Uploading...</span>
          }
          <span class="spacer"></span>
          <button type="button" class="nw-button small" (click)="composer.cancel()">Cancel</button>
          <button type="button" class="nw-button primary small post" [disabled]="!composer.canPost()" (click)="post()">Post</button>
        </footer>
      }
    </section>
  `,
  styles: `
    :host {
      display: block;
    }
    .composer {
      padding: 14px 16px;
      text-align: left;
    }
    .prompt {
      display: flex;
      align-items: center;
      gap: 12px;
      width: 100%;
      padding: 0;
      border: none;
      background: none;
      color: var(--text-secondary);
      font: inherit;
      font-size: 15px;
      text-align: left;
      cursor: text;
    }
    .prompt span {
      flex: 1;
      padding: 10px 14px;
      border-radius: 999px;
      background: var(--bg-input);
    }
    .head {
      display: flex;
      align-items: center;
      gap: 10px;
      margin-bottom: 10px;
    }
    textarea {
      box-sizing: border-box;
      width: 100%;
      resize: vertical;
      padding: 10px 12px;
      border-radius: 8px;
      border: 1px solid var(--border-color);
      background: var(--bg-input);
      color: var(--text-primary);
      font: inherit;
    }
    .images {
      display: grid;
      gap: 6px;
      margin-top: 10px;
      grid-template-columns: repeat(2, 1fr);
      grid-auto-rows: 120px;
    }
    .images[data-count='1'] {
      grid-template-columns: 1fr;
      grid-auto-rows: 220px;
    }
    .images[data-count='3'] .picture:first-child {
      grid-row: span 2;
    }
    .picture {
      position: relative;
      border-radius: 8px;
      overflow: hidden;
      background: var(--bg-input);
    }
    .open-picture {
      display: block;
      width: 100%;
      height: 100%;
      padding: 0;
      border: none;
      cursor: zoom-in;
      background: none;
    }
    .open-picture img {
      width: 100%;
      height: 100%;
      object-fit: cover;
      display: block;
    }
    .remove {
      position: absolute;
      top: 6px;
      right: 6px;
      width: 26px;
      height: 26px;
      border-radius: 50%;
      border: none;
      background: rgba(0, 0, 0, 0.65);
      color: #fff;
      font-size: 18px;
      line-height: 1;
      cursor: pointer;
    }
    .error {
      margin: 8px 0 0;
      color: var(--error-text);
    }
    .tools {
      display: flex;
      align-items: center;
      flex-wrap: wrap;
      gap: 8px;
      margin-top: 10px;
    }
    .spacer {
      flex: 1;
    }
    .uploading {
      display: inline-flex;
      align-items: center;
      gap: 6px;
      color: var(--text-secondary);
      font-size: 13px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class StatusComposerComponent {
  readonly posted = output<StatusPost>();
  readonly openImage = output<{ images: readonly string[]; index: number }>();

  private readonly auth = inject(AuthService);
  protected readonly composer = new StatusComposerState(inject(StatusPostService));
  protected readonly maxLength = STATUS_TEXT_MAX_LENGTH;
  protected readonly user = this.auth.user;
  /** The user name, else first and last name. */
  protected readonly heading = computed(() => {
    const user = this.user();
    if (!user) return '';
    return user.username || `${user.firstName ?? ''} ${user.lastName ?? ''}`.trim();
  });
  protected readonly fullName = computed(() => {
    const user = this.user();
    return user ? `${user.firstName ?? ''} ${user.lastName ?? ''}`.trim() || this.heading() : '';
  });
  private readonly textArea = viewChild<ElementRef<HTMLTextAreaElement>>('textArea');

  protected expand(): void {
    this.composer.expand();
    setTimeout(() => this.textArea()?.nativeElement.focus());
  }

  protected filesChosen(input: HTMLInputElement): void {
    this.composer.chooseFiles(Array.from(input.files ?? []));
    // The same file may be chosen again after it was removed.
    input.value = '';
  }

  protected async post(): Promise<void> {
    const post = await this.composer.post();
    if (post) this.posted.emit(post);
  }
}
