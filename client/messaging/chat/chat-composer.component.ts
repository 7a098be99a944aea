import { ChangeDetectionStrategy, Component, DestroyRef, effect, ElementRef, inject, input, signal, viewChild } from '@angular/core';
import { PostsApi } from '../../community/posts/posts.api';
import { MentionableMember } from '../../community/social/post-records';
import { insertMention, MENTION_SEARCH_DELAY_MS, mentionQuery } from '../../community/social/mention-search';
import { AuthorAvatarComponent } from '../../community/social/author-avatar.component';
import { settle } from '../../core/api/request-state';
import { ChatEngine, IMAGE_SIZE_LIMIT, IMAGES_PER_MESSAGE } from './chat-engine';
import { authorName } from './chat-message';
import { bannerSnippet, chatFileSize } from './chat-message-time';
import { EmojiPickerComponent } from './emoji-picker.component';
import { EmojiPickerPosition, emojiPickerPosition } from './emoji-picker-placement';

/**
 * The composer of a chat: the text (Enter sends, Shift+Enter breaks the line, Arrow Up edits
 * the user's last message, Escape leaves an edit or a reply), the reply or edit banner, waiting
 * pictures and file, mention suggestions and an emoji button. The engine holds its state.
 */
@Component({
  selector: 'app-chat-composer',
  host: { '(document:click)': 'closeMenuOutside($event)' },
  imports: [AuthorAvatarComponent, EmojiPickerComponent],
  template: `
    @let e = engine();
    @if (e.notice(); as notice) {
      <div class="notice" role="alert">
        <span>{{ notice }}</span>
        <button type="button" class="dismiss" aria-label="Dismiss" (click)="e.dismissNotice()">×</button>
      </div>
    }
    @if (e.replyingTo(); as target) {
      <div class="banner">
        <span>Replying to <strong>{{ name(target.author) }}</strong></span>
        <span class="snippet">{{ snippet(target.content) }}</span>
        <button type="button" class="dismiss" aria-label="Cancel reply" (click)="e.cancelReply()">×</button>
      </div>
    } @else if (e.editing(); as target) {
      <div class="banner">
        <span><strong>Editing message</strong></span>
        <span class="snippet">{{ snippet(target.content) }}</span>
        <button type="button" class="dismiss" aria-label="Cancel edit" (click)="e.cancelEdit()">×</button>
      </div>
    }
    @if (e.pendingImages().length > 0) {
      <div class="previews">
        @for (image of e.pendingImages(); track $index) {
          <div class="preview">
            @if (image.preview) {
              <img [src]="image.preview" alt="Picture to send" />
            }
            @if (e.imageUploading()) {
              <span class="uploading">{{ e.uploadProgress() === null ? 'Uploading...' : e.uploadProgress() + '%' }}</span>
            } @else {
              <button type="button" class="remove" aria-label="Remove picture" (click)="e.removeImage($index)">×</button>
            }
          </div>
        }
      </div>
    }
    @if (e.pendingFile(); as file) {
      <div class="file-chip">
        <span class="file-name">📎 {{ file.name }}</span>
        <span class="file-size">{{ size(file.size) }}</span>
        @if (e.fileUploading()) {
          <progress max="100" [value]="e.uploadProgress() ?? 0"></progress>
        } @else {
          <button type="button" class="dismiss" aria-label="Remove file" (click)="e.removeFile()">×</button>
        }
      </div>
    }
    @if (suggestions().length > 0) {
      <div class="mentions" role="listbox" aria-label="Members">
        <div class="mentions-title">Members</div>
        @for (member of suggestions(); track member.userId; let i = $index) {
          <div
            class="mention"
            role="option"
            [attr.aria-selected]="i === selected()"
            [class.selected]="i === selected()"
            (mousedown)="$event.preventDefault(); insert(member)"
          >
            <app-author-avatar [name]="member.firstName + ' ' + member.lastName" [imageUrl]="member.profileImageUrl" [size]="24" />
            {{ member.firstName }} {{ member.lastName }}
          </div>
        }
      </div>
    }
    <div class="bar">
      @if (canAttach()) {
        <div class="attach">
          <button
            type="button"
            class="icon"
            title="Attach"
            aria-label="Attach"
            [disabled]="e.fileUploading() || e.videoUploading()"
            [attr.aria-expanded]="attachMenu()"
            (click)="attachMenu.set(!attachMenu())"
          >
            @if (e.fileUploading() || e.videoUploading()) {
              {{ e.uploadProgress() === null ? '…' : e.uploadProgress() + '%' }}
            } @else {
              +
            }
          </button>
          @if (attachMenu()) {
            <div class="menu" role="menu">
              <button type="button" role="menuitem" (click)="imageInput.click(); attachMenu.set(false)">Image</button>
              <button type="button" role="menuitem" (click)="videoInput.click(); attachMenu.set(false)">Video</button>
              <button type="button" role="menuitem" (click)="fileInput.click(); attachMenu.set(false)">File</button>
            </div>
          }
          <input #videoInput type="file" accept="video/*" hidden (change)="videoChosen(videoInput)" />
          <input #imageInput type="file" accept="image/*" multiple hidden (change)="imagesChosen(imageInput)" />
          <input #fileInput type="file" hidden (change)="fileChosen(fileInput)" />
        </div>
      }
      <textarea
        #box
        rows="1"
        class="box"
        [attr.aria-label]="placeholder()"
        [placeholder]="e.sending() ? 'Sending...' : placeholder()"
        [disabled]="e.sending()"
        [value]="e.input()"
        (input)="typed(box)"
        (keydown)="keydown($event, box)"
        (paste)="paste($event)"
        (click)="updateMentions(box)"
      ></textarea>
      <button type="button" #emojiButton class="icon" title="Emoji" aria-label="Emoji" (click)="toggleEmoji(emojiButton)">😊</button>
      <button type="button" class="send" aria-label="Send" [disabled]="e.sending() || !e.canSend()" (click)="send()">➤</button>
    </div>
    @if (emojiAt(); as position) {
      <app-emoji-picker label="Emoji" [position]="position" (picked)="insertEmoji($event)" (closed)="emojiAt.set(null)" />
    }
  `,
  styles: `
    :host {
      display: block;
      position: relative;
      padding: 0 16px 16px;
    }
    button {
      font: inherit;
    }
    .notice {
      display: flex;
      align-items: center;
      gap: 8px;
      margin-bottom: 6px;
      padding: 6px 10px;
      border-radius: 6px;
      background: rgba(237, 66, 69, 0.15);
      color: var(--error-red);
      font-size: 13px;
    }
    .banner {
      display: flex;
      align-items: center;
      gap: 8px;
      padding: 6px 10px;
      border-radius: 8px 8px 0 0;
      background: var(--bg-elevated);
      font-size: 13px;
      color: var(--text-secondary);
    }
    .snippet {
      flex: 1 1 auto;
      min-width: 0;
      overflow: hidden;
      white-space: nowrap;
      text-overflow: ellipsis;
    }
    .dismiss {
      margin-left: auto;
      border: none;
      background: none;
      color: var(--text-secondary);
      cursor: pointer;
      font-size: 16px;
    }
    .previews {
      display: flex;
      gap: 8px;
      padding: 8px 0;
    }
    .preview {
      position: relative;
      width: 72px;
      height: 72px;
      border-radius: 8px;
      overflow: hidden;
      background: var(--bg-elevated);
    }
    .preview img {
      width: 100%;
      height: 100%;
      object-fit: cover;
    }
    .preview .remove {
      position: absolute;
      top: 2px;
      right: 2px;
      width: 20px;
      height: 20px;
      border-radius: 50%;
      border: none;
      background: rgba(0, 0, 0, 0.65);
      color: #fff;
      cursor: pointer;
    }
    .uploading {
      position: absolute;
      inset: auto 0 0 0;
      background: rgba(0, 0, 0, 0.6);
      color: #fff;
      font-size: 11px;
      text-align: center;
    }
    .file-chip {
      display: flex;
      align-items: center;
      gap: 8px;
      padding: 6px 10px;
      margin: 6px 0;
      border-radius: 8px;
      background: var(--bg-elevated);
      font-size: 13px;
    }
    .file-size {
      color: var(--text-muted);
    }
    .mentions {
      position: absolute;
      bottom: 100%;
      left: 16px;
      right: 16px;
      max-height: 240px;
      overflow-y: auto;
      border-radius: 8px;
      border: 1px solid var(--border-color);
      background: var(--bg-elevated);
      box-shadow: 0 4px 16px rgba(0, 0, 0, 0.3);
      z-index: 5;
    }
    .mentions-title {
      padding: 8px 12px 4px;
      font-size: 11px;
      font-weight: 700;
      color: var(--text-muted);
    }
    .mention {
      display: flex;
      align-items: center;
      gap: 8px;
      padding: 6px 12px;
      cursor: pointer;
    }
    .mention.selected,
    .mention:hover {
      background: var(--bg-hover);
    }
    .bar {
      display: flex;
      align-items: flex-end;
      gap: 6px;
      padding: 6px 8px;
      border-radius: 8px;
      background: var(--bg-input);
    }
    .box {
      flex: 1 1 auto;
      min-height: 24px;
      max-height: 200px;
      resize: none;
      border: none;
      outline: none;
      background: transparent;
      color: var(--text-primary);
      font: inherit;
      padding: 6px 4px;
    }
    .icon,
    .send {
      min-width: 34px;
      height: 34px;
      border: none;
      border-radius: 6px;
      background: none;
      color: var(--text-secondary);
      cursor: pointer;
    }
    .icon:hover,
    .send:not(:disabled):hover {
      background: var(--bg-hover);
      color: var(--text-primary);
    }
    .send:disabled {
      opacity: 0.4;
      cursor: default;
    }
    .attach {
      position: relative;
    }
    .menu {
      position: absolute;
      bottom: 100%;
      left: 0;
      display: flex;
      flex-direction: column;
      min-width: 120px;
      padding: 4px;
      border-radius: 8px;
      border: 1px solid var(--border-color);
      background: var(--bg-elevated);
      z-index: 5;
    }
    .menu button {
      padding: 6px 10px;
      border: none;
      background: none;
      color: var(--text-primary);
      text-align: left;
      cursor: pointer;
    }
    .menu button:hover {
      background: var(--bg-hover);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ChatComposerComponent {
  readonly engine = input.required<ChatEngine>();
  /** "Message #general", or the conversation's. */
  readonly placeholder = input('Message');
  /** The community whose members may be mentioned; null offers no mentions. */
  readonly mentionCommunityId = input<string | null>(null);
  /** The attach menu (pictures and files) for users who may upload them here. */
  readonly canAttach = input(false);

  private readonly posts = inject(PostsApi);
  private readonly box = viewChild.required<ElementRef<HTMLTextAreaElement>>('box');

  protected readonly attachMenu = signal(false);
  protected readonly emojiAt = signal<EmojiPickerPosition | null>(null);
  protected readonly suggestions = signal<MentionableMember[]>([]);
  protected readonly selected = signal(0);
  private mentionTimer: ReturnType<typeof setTimeout> | null = null;
  private searchGeneration = 0;

  protected readonly name = authorName;
  protected readonly snippet = bannerSnippet;
  protected readonly size = chatFileSize;

  constructor() {
    effect((onCleanup) => {
      const subscription = this.engine().focusComposer.subscribe(() => queueMicrotask(() => this.box().nativeElement.focus()));
      onCleanup(() => subscription.unsubscribe());
    });
    inject(DestroyRef).onDestroy(() => this.mentionTimer && clearTimeout(this.mentionTimer));
  }

  protected typed(box: HTMLTextAreaElement): void {
    this.engine().typed(box.value);
    this.updateMentions(box);
  }

  /** An "@" at the start or after a blank, up to the caret, is a mention being typed. */
  protected updateMentions(box: HTMLTextAreaElement): void {
    const communityId = this.mentionCommunityId();
    const query = communityId ? mentionQuery(box.value, box.selectionStart ?? box.value.length) : null;
    if (this.mentionTimer) clearTimeout(this.mentionTimer);
    this.mentionTimer = null;
    if (query === null || !communityId) {
      this.closeMentions();
      return;
    }
    this.selected.set(0);
    const generation = ++this.searchGeneration;
    this.mentionTimer = setTimeout(async () => {
      this.mentionTimer = null;
      const outcome = await settle(this.posts.searchMentionableMembers(communityId, query), (answer) => answer.members ?? [], { fallback: '' });
      if (generation !== this.searchGeneration) return;
      this.suggestions.set(outcome.ok ? outcome.value : []);
    }, MENTION_SEARCH_DELAY_MS);
  }

  private closeMentions(): void {
    this.searchGeneration++;
    this.suggestions.set([]);
  }

  protected insert(member: MentionableMember): void {
    const box = this.box().nativeElement;
    const result = insertMention(box.value, box.selectionStart ?? box.value.length, member);
    this.engine().input.set(result.text);
    box.value = result.text;
    box.setSelectionRange(result.caret, result.caret);
    box.focus();
    this.engine().addMention(member);
    this.closeMentions();
  }

  protected keydown(event: KeyboardEvent, box: HTMLTextAreaElement): void {
    const engine = this.engine();
    const list = this.suggestions();
    if (list.length > 0) {
      if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        event.preventDefault();
        const step = event.key === 'ArrowDown' ? 1 : -1;
        this.selected.set((this.selected() + step + list.length) % list.length);
        return;
      }
      if (event.key === 'Enter' || event.key === 'Tab') {
        event.preventDefault();
        this.insert(list[this.selected()] ?? list[0]!);
        return;
      }
      if (event.key === 'Escape') {
        event.preventDefault();
        this.closeMentions();
        return;
      }
    }
    if (event.key === 'Enter' && !event.shiftKey && !event.isComposing) {
      event.preventDefault();
      if (!event.repeat) this.send();
      return;
    }
    if (event.key === 'Escape') {
      if (engine.editing()) engine.cancelEdit();
      else if (engine.replyingTo()) engine.cancelReply();
      return;
    }
    if (event.key === 'ArrowUp' && box.value === '' && engine.editLastOwn()) event.preventDefault();
  }

  protected send(): void {
    this.closeMentions();
    void this.engine().sendMessage();
  }

  /** A pasted picture (at most 10 MiB, fewer than four waiting) instead of the text paste; anyone may paste. */
  protected paste(event: ClipboardEvent): void {
    const items = [...(event.clipboardData?.items ?? [])];
    const item = items.find((candidate) => candidate.kind === 'file' && candidate.type.startsWith('image/'));
    const file = item?.getAsFile();
    if (!file) return;
    event.preventDefault();
    if (file.size > IMAGE_SIZE_LIMIT || this.engine().pendingImages().length >= IMAGES_PER_MESSAGE) return;
    void this.engine().addImages([file]);
  }

  protected imagesChosen(chooser: HTMLInputElement): void {
    void this.engine().addImages([...(chooser.files ?? [])]);
    chooser.value = '';
  }

  protected fileChosen(chooser: HTMLInputElement): void {
    const file = chooser.files?.[0];
    if (file) this.engine().pickFile(file);
    chooser.value = '';
  }

  protected closeMenuOutside(event: MouseEvent): void {
    if (this.attachMenu() && !(event.target as HTMLElement | null)?.closest?.('.attach')) this.attachMenu.set(false);
  }

  protected videoChosen(chooser: HTMLInputElement): void {
    const file = chooser.files?.[0];
    if (file) void this.engine().uploadVideo(file);
    chooser.value = '';
  }

  protected toggleEmoji(button: HTMLElement): void {
    this.emojiAt.set(this.emojiAt() ? null : emojiPickerPosition(button.getBoundingClientRect()));
  }

  /** The emoji goes in at the caret. */
  protected insertEmoji(emoji: string): void {
    this.emojiAt.set(null);
    const box = this.box().nativeElement;
    const start = box.selectionStart ?? box.value.length;
    const end = box.selectionEnd ?? start;
    const text = box.value.slice(0, start) + emoji + box.value.slice(end);
    this.engine().typed(text);
    box.value = text;
    const caret = start + emoji.length;
    box.focus();
    box.setSelectionRange(caret, caret);
  }
}
