import {
  afterNextRender,
  ChangeDetectionStrategy,
  Component,
  computed,
  DestroyRef,
  effect,
  ElementRef,
  inject,
  Injector,
  input,
  output,
  signal,
  untracked,
  viewChild,
  viewChildren,
} from '@angular/core';
import { Router } from '@angular/router';
import { injectVirtualizer } from '@tanstack/angular-virtual';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { AuthService } from '../../core/session/auth.service';
import { ChatEngine, ChatScrollRequest } from './chat-engine';
import { firstUnreadId, startsBlock } from './chat-list-rules';
import { ChatMessage, isOptimisticId } from './chat-message';
import { ChatMessageRowComponent, ChatRowAction } from './chat-message-row.component';
import { messageImageSources } from './chat-web-address';
import { EmojiPickerComponent } from './emoji-picker.component';
import { EmojiPickerPosition, emojiPickerPosition } from './emoji-picker-placement';

export const OLDER_PAGE_OFFSET_PX = 50;
export const NEAR_BOTTOM_PX = 100;
export const TOOLBAR_HIDE_MS = 100;
export const LONG_PRESS_MS = 500;
export const HIGHLIGHT_MS = 2000;
const ESTIMATED_ROW_PX = 56;

interface ChatRow {
  message: ChatMessage;
  header: boolean;
  /** "NEW" stands before this row. */
  newDivider: boolean;
}

/**
 * A chat's messages in a windowed list: only the rows near the view are in the page, each
 * measured as drawn, the list held at its end as messages come in. Scrolling near the top pages
 * back and keeps the message under the reader in place. Rows of the user's own messages offer
 * edit and delete, others report (and mute and delete to moderators).
 */
@Component({
  selector: 'app-chat-message-list',
  imports: [ChatMessageRowComponent, EmojiPickerComponent],
  template: `
    @if (engine().loadingOlder()) {
      <div class="older" role="status"><span class="spinner" aria-hidden="true"></span> Loading older messages...</div>
    }
    <div #scroller class="scroller" (scroll)="onScroll()" (click)="tapOutside($event)">
      <div class="canvas" [style.height.px]="virtualizer.getTotalSize()">
        <div class="window" [style.transform]="'translateY(' + (virtualizer.getVirtualItems()[0]?.start ?? 0) + 'px)'">
          @for (item of virtualizer.getVirtualItems(); track item.key) {
            @let row = rows()[item.index];
            @if (row) {
              <div #measured class="row" [attr.data-index]="item.index">
                @if (row.newDivider) {
                  <div class="divider" role="separator"><span>NEW</span></div>
                }
                <app-chat-message-row
                  [message]="row.message"
                  [header]="row.header"
                  [myUserId]="myUserId()"
                  [pending]="engine().pending().get(row.message.id)"
                  [toolbar]="toolbarFor() === row.message.id"
                  [canModerate]="canModerate()"
                  [highlighted]="highlightedId() === row.message.id"
                  [now]="now"
                  (mouseenter)="hover(row.message)"
                  (focusin)="hover(row.message)"
                  (mouseleave)="unhover(row.message)"
                  (touchstart)="pressStart(row.message)"
                  (touchmove)="pressEnd()"
                  (touchend)="pressEnd()"
                  (action)="act(row.message, $event)"
                />
              </div>
            }
          }
        </div>
      </div>
    </div>
    @if (picker(); as open) {
      <app-emoji-picker [position]="open.position" (picked)="pickEmoji(open.message, $event)" (closed)="closePicker()" />
    }
  `,
  styles: `
    :host {
      position: relative;
      display: flex;
      flex-direction: column;
      min-height: 0;
      flex: 1 1 auto;
    }
    .scroller {
      flex: 1 1 auto;
      min-height: 0;
      display: flex;
      flex-direction: column;
      overflow-y: auto;
      overflow-anchor: none;
    }
    /* A short chat sits at the bottom, above the composer, as a long one does. */
    .canvas {
      position: relative;
      flex: 0 0 auto;
      width: 100%;
      margin-top: auto;
    }
    .window {
      position: absolute;
      top: 0;
      left: 0;
      width: 100%;
    }
    .older {
      position: absolute;
      top: 0;
      left: 0;
      right: 0;
      z-index: 3;
      background: var(--bg-primary);
      display: flex;
      align-items: center;
      justify-content: center;
      gap: 8px;
      padding: 8px;
      font-size: 13px;
      color: var(--text-muted);
    }
    .spinner {
      width: 14px;
      height: 14px;
      border: 2px solid var(--border-color);
      border-top-color: var(--text-secondary);
      border-radius: 50%;
      animation: spin 0.8s linear infinite;
    }
    @keyframes spin {
      to {
        transform: rotate(360deg);
      }
    }
    .divider {
      display: flex;
      align-items: center;
      margin: 8px 16px;
      border-top: 1px solid var(--error-red);
      height: 0;
      justify-content: flex-end;
    }
    .divider span {
      margin-top: -1px;
      transform: translateY(-50%);
      padding: 0 6px;
      border-radius: 4px;
      background: var(--error-red);
      color: #fff;
      font-size: 10px;
      font-weight: 700;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ChatMessageListComponent {
  readonly engine = input.required<ChatEngine>();
  /** The open chat's last-read time when it was opened; null shows no "NEW". */
  readonly dividerLastReadAt = input<string | null>(null);
  readonly canModerate = input(false);
  /** Moderator actions the host carries out with its own dialogs. */
  readonly mute = output<ChatMessage>();

  private readonly auth = inject(AuthService);
  private readonly dialogs = inject(ShellDialogs);
  private readonly router = inject(Router);
  private readonly injector = inject(Injector);

  private readonly scroller = viewChild.required<ElementRef<HTMLDivElement>>('scroller');
  private readonly measured = viewChildren<ElementRef<HTMLDivElement>>('measured');

  protected readonly now = new Date();
  protected readonly myUserId = computed(() => this.auth.user()?.id ?? '');
  protected readonly rows = computed<ChatRow[]>(() => {
    const messages = this.engine().messages();
    const divider = firstUnreadId(messages, this.dividerLastReadAt());
    return messages.map((message, index) => ({ message, header: startsBlock(messages[index - 1], message), newDivider: message.id === divider }));
  });

  protected readonly virtualizer = injectVirtualizer<HTMLDivElement, HTMLDivElement>(() => {
    // The virtualizer asks every row's key each time one row's height changes: a plain array, read
    // once here, keeps that from becoming thousands of signal reads per measurement in a long history.
    const rows = this.rows();
    return {
      scrollElement: this.scroller(),
      count: rows.length,
      estimateSize: () => ESTIMATED_ROW_PX,
      getItemKey: (index) => rows[index]?.message.id ?? index,
      overscan: 6,
      anchorTo: 'end',
      // Measuring in the next frame keeps a row's growth from re-entering the observer in the same
      // frame ("ResizeObserver loop completed with undelivered notifications").
      useAnimationFrameWithResizeObserver: true,
    };
  });

  protected readonly hoveredId = signal<string | null>(null);
  protected readonly picker = signal<{ message: ChatMessage; position: EmojiPickerPosition } | null>(null);
  protected readonly toolbarFor = computed(() => this.picker()?.message.id ?? this.hoveredId());
  protected readonly highlightedId = signal<string | null>(null);

  private nearBottom = true;
  private hideTimer: ReturnType<typeof setTimeout> | null = null;
  private pressTimer: ReturnType<typeof setTimeout> | null = null;
  private highlightTimer: ReturnType<typeof setTimeout> | null = null;

  constructor() {
    effect(() => {
      for (const row of this.measured()) this.virtualizer.measureElement(row.nativeElement);
    });
    effect((onCleanup) => {
      const subscription = this.engine().scroll.subscribe((request) => untracked(() => this.follow(request)));
      onCleanup(() => subscription.unsubscribe());
    });
    // The list appears once the first page is in: it opens at the newest message.
    afterNextRender(() => this.afterTwoFrames(() => this.scrollToEnd()));
    inject(DestroyRef).onDestroy(() => {
      for (const timer of [this.hideTimer, this.pressTimer, this.highlightTimer]) if (timer) clearTimeout(timer);
    });
  }

  protected onScroll(): void {
    const element = this.scroller().nativeElement;
    this.nearBottom = element.scrollHeight - element.scrollTop - element.clientHeight < NEAR_BOTTOM_PX;
    if (element.scrollTop < OLDER_PAGE_OFFSET_PX) void this.engine().loadOlderMessages();
  }

  private follow(request: ChatScrollRequest): void {
    if (request.kind === 'end') {
      if (request.force || this.nearBottom) this.afterTwoFrames(() => this.scrollToEnd());
      return;
    }
    this.showMessage(request.messageId);
  }

  private scrollToEnd(): void {
    if (this.rows().length > 0) this.virtualizer.scrollToEnd();
    this.nearBottom = true;
  }

  /** Its row is brought into the window first; once drawn, it is centred smoothly and lit up. */
  private showMessage(messageId: string): void {
    const index = this.rows().findIndex((row) => row.message.id === messageId);
    if (index < 0) return;
    this.virtualizer.scrollToIndex(index, { align: 'center' });
    this.afterTwoFrames(() => {
      const element = this.scroller().nativeElement.querySelector<HTMLElement>(`#message-${CSS.escape(messageId)}`);
      element?.scrollIntoView?.({ behavior: 'smooth', block: 'center' });
      this.highlightedId.set(messageId);
      if (this.highlightTimer) clearTimeout(this.highlightTimer);
      this.highlightTimer = setTimeout(() => this.highlightedId.set(null), HIGHLIGHT_MS);
    });
  }

  private afterTwoFrames(step: () => void): void {
    afterNextRender(() => requestAnimationFrame(() => requestAnimationFrame(step)), { injector: this.injector });
  }

  protected hover(message: ChatMessage): void {
    if (this.hideTimer) clearTimeout(this.hideTimer);
    this.hideTimer = null;
    if (!message.isDeleted && !isOptimisticId(message.id)) this.hoveredId.set(message.id);
  }

  protected unhover(message: ChatMessage): void {
    if (this.hideTimer) clearTimeout(this.hideTimer);
    this.hideTimer = setTimeout(() => {
      this.hideTimer = null;
      if (this.hoveredId() === message.id && !this.picker()) this.hoveredId.set(null);
    }, TOOLBAR_HIDE_MS);
  }

  protected pressStart(message: ChatMessage): void {
    this.pressEnd();
    this.pressTimer = setTimeout(() => {
      this.pressTimer = null;
      this.hover(message);
    }, LONG_PRESS_MS);
  }

  protected pressEnd(): void {
    if (this.pressTimer) clearTimeout(this.pressTimer);
    this.pressTimer = null;
  }

  /** A tap in the chat beside the toolbar hides it. */
  protected tapOutside(event: MouseEvent): void {
    const target = event.target as HTMLElement | null;
    if (!target?.closest('.toolbar') && !target?.closest('app-chat-message-row')) this.hoveredId.set(null);
  }

  protected async act(message: ChatMessage, action: ChatRowAction): Promise<void> {
    const engine = this.engine();
    switch (action.kind) {
      case 'react':
        return engine.toggleReaction(message, action.emoji);
      case 'picker': {
        if (this.picker()?.message.id === message.id) return this.closePicker();
        this.picker.set({ message, position: emojiPickerPosition(action.anchor.getBoundingClientRect()) });
        return;
      }
      case 'reply':
        this.hoveredId.set(null);
        return engine.startReply(message);
      case 'edit':
        this.hoveredId.set(null);
        return engine.startEdit(message);
      case 'delete':
      case 'moderatorDelete': {
        const text =
          action.kind === 'delete'
            ? 'Are you sure you want to delete this message? This cannot be undone.'
            : `Delete this message from ${message.author.firstName || 'this member'}? This cannot be undone.`;
        const choice = await this.dialogs.openConfirm('Delete Message', text, { icon: 'delete', actionLabel: 'Delete' });
        if (choice === 'delete') await engine.deleteMessage(message);
        return;
      }
      case 'report':
        return this.dialogs.openReport('message', message.id);
      case 'mute':
        return this.mute.emit(message);
      case 'image':
        return this.dialogs.openLightbox(messageImageSources(message), action.index);
      case 'profile':
        void this.router.navigate(['/user', action.userId]);
        return;
      case 'retry':
        return engine.retrySend(message.id);
      case 'discard':
        return engine.discardSend(message.id);
    }
  }

  protected pickEmoji(message: ChatMessage, emoji: string): void {
    this.closePicker();
    void this.engine().toggleReaction(message, emoji);
  }

  protected closePicker(): void {
    this.picker.set(null);
    this.hoveredId.set(null);
  }
}
