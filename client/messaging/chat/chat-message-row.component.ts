import { NgTemplateOutlet } from '@angular/common';
import { ChangeDetectionStrategy, Component, computed, input, output } from '@angular/core';
import { AuthorAvatarComponent } from '../../community/social/author-avatar.component';
import { MuxPlayerComponent } from '../../community/shared/mux-player.component';
import { isAdminRole } from '../../core/records/member-role';
import { PendingSend } from './chat-engine';
import { authorName, ChatMessage, hasVisibleText, VIDEO_FAILED, VIDEO_PROCESSING, VIDEO_READY } from './chat-message';
import { chatFileSize, chatMessageTime } from './chat-message-time';
import { ChatMessageTextComponent } from './chat-message-text.component';
import { linkPreviewView, messageImageSources, webAddress } from './chat-web-address';

/** What a row asks its list to do. */
export type ChatRowAction =
  | { kind: 'react'; emoji: string }
  | { kind: 'picker'; anchor: HTMLElement }
  | { kind: 'reply' | 'edit' | 'delete' | 'report' | 'mute' | 'moderatorDelete' | 'retry' | 'discard' }
  | { kind: 'image'; index: number }
  | { kind: 'profile'; userId: string };

/**
 * One message of a chat: author header (or compact under the previous one), reply quote, the
 * attachments, the text, the link preview, reactions and, while hovered, the toolbar. Links in
 * the message open outside the app; the author and mentions stay inside it.
 */
@Component({
  selector: 'app-chat-message-row',
  imports: [NgTemplateOutlet, AuthorAvatarComponent, ChatMessageTextComponent, MuxPlayerComponent],
  host: {
    '[class.header]': 'header()',
    '[class.highlighted]': 'highlighted()',
    '[class.pending]': 'pending()?.state === "sending"',
    '[attr.id]': '"message-" + message().id',
  },
  template: `
    @let m = message();
    @if (header()) {
      <button type="button" class="avatar" [title]="name()" (click)="profile()">
        <app-author-avatar [name]="name()" [imageUrl]="m.author.profileImageUrl" [color]="m.author.profileColor" [size]="38" />
      </button>
    }
    <div class="body">
      @if (header()) {
        <div class="meta">
          <button type="button" class="author" [class.staff]="staff()" (click)="profile()">{{ name() || 'Member' }}</button>
          @if (m.isBot) {
            <span class="bot-badge">BOT</span>
          }
          <span class="time">{{ time() }}</span>
        </div>
      }
      @if (m.replyToMessageId && !m.isDeleted) {
        <div class="quote">
          <span class="quote-author">{{ m.replyToAuthorName || 'Member' }}</span>
          <span class="quote-text">{{ m.replyToContentSnippet }}</span>
        </div>
      }
      @if (m.isDeleted) {
        <div class="deleted">This message was deleted.</div>
      } @else {
        @if (images().length > 0) {
          <div class="images">
            @for (src of images(); track $index) {
              <button type="button" class="image" (click)="action.emit({ kind: 'image', index: $index })">
                <img [src]="src" alt="Attached picture" loading="lazy" />
              </button>
            }
          </div>
        }
        @switch (m.videoStatus) {
          @case (videoReady) {
            @if (m.muxPlaybackId) {
              <div class="video"><app-mux-player [playbackId]="m.muxPlaybackId" title="Video" /></div>
            }
          }
          @case (videoProcessing) {
            <div class="video-state">Processing video…</div>
          }
          @case (videoFailed) {
            <div class="video-state failed">⚠ Video processing failed</div>
          }
        }
        @if (m.fileUrl || m.fileName) {
          @if (fileHref(); as href) {
            <a class="file" [href]="href" target="_blank" rel="noopener noreferrer">
              <span class="file-icon" aria-hidden="true">📎</span>
              <span class="file-name">{{ m.fileName || 'File' }}</span>
              @if (fileSize(); as size) {
                <span class="file-size">{{ size }}</span>
              }
            </a>
          } @else {
            <div class="file">
              <span class="file-icon" aria-hidden="true">📎</span>
              <span class="file-name">{{ m.fileName || 'File' }}</span>
            </div>
          }
        }
        @if (showsText()) {
          <div class="text">
            <app-chat-message-text [text]="m.content" [mentions]="m.mentions" (mentionClick)="action.emit({ kind: 'profile', userId: $event })" />
            @if (m.editedAt) {
              <span class="edited">(edited)</span>
            }
          </div>
        }
        @if (preview(); as card) {
          @if (card.href) {
            <a class="preview" [href]="card.href" target="_blank" rel="noopener noreferrer">
              <ng-container *ngTemplateOutlet="previewBody" />
            </a>
          } @else {
            <div class="preview"><ng-container *ngTemplateOutlet="previewBody" /></div>
          }
          <ng-template #previewBody>
            @if (card.siteName) {
              <span class="site">{{ card.siteName }}</span>
            }
            @if (card.title) {
              <span class="preview-title">{{ card.title }}</span>
            }
            @if (card.description) {
              <span class="description">{{ card.description }}</span>
            }
            @if (card.address) {
              <span class="address">{{ card.address }}</span>
            }
            @if (card.imageSrc) {
              <img class="preview-image" [src]="card.imageSrc" alt="" loading="lazy" />
            }
          </ng-template>
        }
        @if (m.reactions.length > 0) {
          <div class="reactions">
            @for (reaction of m.reactions; track reaction.emoji) {
              <button
                type="button"
                class="chip"
                [class.mine]="reaction.userIds.includes(myUserId())"
                [attr.aria-pressed]="reaction.userIds.includes(myUserId())"
                (click)="action.emit({ kind: 'react', emoji: reaction.emoji })"
              >
                {{ reaction.emoji }} <span class="count">{{ reaction.count }}</span>
              </button>
            }
            <button type="button" class="chip add" title="Add Reaction" aria-label="Add Reaction" (click)="openPicker($event)">+</button>
          </div>
        }
      }
      @if (pending(); as send) {
        @if (send.state === 'failed') {
          <div class="not-sent" role="alert">
            <span>Not sent{{ send.error ? ': ' + send.error : '' }}</span>
            <button type="button" class="nw-button small" (click)="action.emit({ kind: 'retry' })">Retry</button>
            <button type="button" class="nw-button small" (click)="action.emit({ kind: 'discard' })">Discard</button>
          </div>
        }
      }
    </div>
    @if (toolbar() && !m.isDeleted && !pending()) {
      <div class="toolbar" role="toolbar" aria-label="Message actions">
        <button type="button" title="Add Reaction" aria-label="Add Reaction" (click)="openPicker($event)">😀</button>
        <button type="button" title="Reply" aria-label="Reply" (click)="action.emit({ kind: 'reply' })">↩</button>
        @if (mine()) {
          <button type="button" title="Edit" aria-label="Edit" (click)="action.emit({ kind: 'edit' })">✎</button>
          <button type="button" title="Delete" aria-label="Delete" class="danger" (click)="action.emit({ kind: 'delete' })">🗑</button>
        } @else {
          <button type="button" title="Report" aria-label="Report" (click)="action.emit({ kind: 'report' })">⚑</button>
          @if (canModerate()) {
            <button type="button" title="Mute user in this channel" aria-label="Mute user in this channel" (click)="action.emit({ kind: 'mute' })">🔇</button>
            <button type="button" title="Delete (moderator)" aria-label="Delete (moderator)" class="danger" (click)="action.emit({ kind: 'moderatorDelete' })">🗑</button>
          }
        }
      </div>
    }
  `,
  styles: `
    :host {
      position: relative;
      display: flex;
      gap: 12px;
      padding: 2px 16px 2px 66px;
      color: var(--text-primary);
    }
    :host(.header) {
      padding-left: 16px;
      padding-top: 10px;
    }
    :host(:hover) {
      background: var(--bg-hover);
    }
    :host(.highlighted) {
      background: rgba(88, 101, 242, 0.18);
      transition: background 0.3s;
    }
    :host(.pending) .body {
      opacity: 0.6;
    }
    button {
      font: inherit;
    }
    .avatar,
    .bot-badge {
      padding: 0 5px;
      border-radius: 4px;
      background: #4752c4;
      color: #ffffff;
      font-size: 10px;
      font-weight: 700;
      line-height: 16px;
    }
    .author {
      background: none;
      border: none;
      padding: 0;
      cursor: pointer;
      color: inherit;
    }
    .avatar {
      flex: 0 0 38px;
      height: 38px;
    }
    .body {
      flex: 1 1 auto;
      min-width: 0;
    }
    .meta {
      display: flex;
      align-items: baseline;
      gap: 8px;
    }
    .author {
      font-weight: 600;
    }
    .author:hover {
      text-decoration: underline;
    }
    .author.staff {
      color: #f0b232;
    }
    .time {
      font-size: 12px;
      color: var(--text-muted);
    }
    .quote {
      display: flex;
      gap: 6px;
      font-size: 13px;
      color: var(--text-secondary);
      border-left: 3px solid var(--border-color);
      padding-left: 8px;
      margin: 2px 0;
      overflow: hidden;
      white-space: nowrap;
      text-overflow: ellipsis;
    }
    .quote-author {
      font-weight: 600;
    }
    .quote-text {
      overflow: hidden;
      text-overflow: ellipsis;
    }
    .deleted {
      font-style: italic;
      color: var(--text-muted);
    }
    .images {
      display: flex;
      flex-wrap: wrap;
      gap: 6px;
      margin: 4px 0;
    }
    .image {
      padding: 0;
      border: none;
      background: none;
      cursor: zoom-in;
    }
    .image img {
      display: block;
      max-width: 320px;
      max-height: 240px;
      border-radius: 8px;
      object-fit: cover;
    }
    .video {
      max-width: 480px;
      margin: 4px 0;
    }
    .video-state {
      font-size: 13px;
      color: var(--text-secondary);
      margin: 4px 0;
    }
    .video-state.failed {
      color: var(--error-red);
    }
    .file {
      display: inline-flex;
      align-items: center;
      gap: 8px;
      padding: 10px 12px;
      margin: 4px 0;
      border-radius: 8px;
      border: 1px solid var(--border-color);
      background: var(--bg-elevated);
      color: var(--text-primary);
      max-width: 420px;
    }
    a.file:hover {
      text-decoration: none;
      border-color: var(--link-blue);
    }
    .file-name {
      overflow: hidden;
      text-overflow: ellipsis;
      white-space: nowrap;
      font-weight: 600;
    }
    .file-size {
      font-size: 12px;
      color: var(--text-muted);
    }
    .text {
      display: flex;
      flex-wrap: wrap;
      align-items: baseline;
      gap: 4px;
    }
    .text app-chat-message-text {
      min-width: 0;
    }
    .edited {
      font-size: 11px;
      color: var(--text-muted);
    }
    .preview {
      display: flex;
      flex-direction: column;
      gap: 2px;
      max-width: 420px;
      margin: 6px 0;
      padding: 10px 12px;
      border-left: 4px solid var(--link-blue);
      border-radius: 4px;
      background: var(--bg-elevated);
      color: var(--text-primary);
    }
    a.preview:hover {
      text-decoration: none;
    }
    .site,
    .address {
      font-size: 12px;
      color: var(--text-muted);
      overflow-wrap: anywhere;
    }
    .preview-title {
      font-weight: 600;
      color: var(--link-blue);
    }
    .description {
      font-size: 13px;
      color: var(--text-secondary);
    }
    .preview-image {
      margin-top: 6px;
      max-width: 100%;
      max-height: 200px;
      border-radius: 6px;
      object-fit: cover;
    }
    .reactions {
      display: flex;
      flex-wrap: wrap;
      gap: 4px;
      margin-top: 4px;
    }
    .chip {
      display: inline-flex;
      align-items: center;
      gap: 4px;
      padding: 1px 8px;
      border-radius: 10px;
      border: 1px solid var(--border-color);
      background: var(--bg-input);
      color: var(--text-primary);
      cursor: pointer;
      font-size: 14px;
    }
    .chip.mine {
      border-color: #5865f2;
      background: rgba(88, 101, 242, 0.2);
    }
    .count {
      font-size: 12px;
    }
    .not-sent {
      display: flex;
      align-items: center;
      gap: 8px;
      margin-top: 2px;
      font-size: 13px;
      color: var(--error-red);
    }
    .toolbar {
      position: absolute;
      top: -14px;
      right: 16px;
      display: flex;
      gap: 2px;
      padding: 2px;
      border-radius: 6px;
      border: 1px solid var(--border-color);
      background: var(--bg-elevated);
      box-shadow: 0 2px 8px rgba(0, 0, 0, 0.25);
      z-index: 2;
    }
    .toolbar button {
      width: 30px;
      height: 28px;
      border: none;
      border-radius: 4px;
      background: none;
      color: var(--text-secondary);
      cursor: pointer;
    }
    .toolbar button:hover {
      background: var(--bg-hover);
      color: var(--text-primary);
    }
    .toolbar .danger:hover {
      color: var(--error-red);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ChatMessageRowComponent {
  readonly message = input.required<ChatMessage>();
  /** Starts a block with the author's picture, name and time. */
  readonly header = input(true);
  readonly myUserId = input('');
  readonly pending = input<PendingSend | undefined>(undefined);
  readonly toolbar = input(false);
  readonly canModerate = input(false);
  readonly highlighted = input(false);
  readonly now = input<Date>(new Date());
  readonly action = output<ChatRowAction>();

  protected readonly videoReady = VIDEO_READY;
  protected readonly videoProcessing = VIDEO_PROCESSING;
  protected readonly videoFailed = VIDEO_FAILED;

  protected readonly name = computed(() => authorName(this.message().author));
  protected readonly staff = computed(() => isAdminRole(this.message().author.role));
  protected readonly mine = computed(() => this.myUserId() !== '' && this.message().author.userId === this.myUserId());
  protected readonly time = computed(() => chatMessageTime(this.message().createdAt, this.now()));
  protected readonly images = computed(() => messageImageSources(this.message()));
  protected readonly fileHref = computed(() => webAddress(this.message().fileUrl));
  protected readonly fileSize = computed(() => {
    const size = this.message().fileSize;
    return typeof size === 'number' && size >= 0 ? chatFileSize(size) : '';
  });
  protected readonly showsText = computed(() => hasVisibleText(this.message()));
  protected readonly preview = computed(() => linkPreviewView(this.message().linkPreview));

  /** The picker opens by the button that asked for it. */
  protected openPicker(event: MouseEvent): void {
    if (event.currentTarget instanceof HTMLElement) this.action.emit({ kind: 'picker', anchor: event.currentTarget });
  }

  protected profile(): void {
    const userId = this.message().author.userId;
    if (userId) this.action.emit({ kind: 'profile', userId });
  }
}
