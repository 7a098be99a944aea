import { ChangeDetectionStrategy, Component, ElementRef, input, viewChild } from '@angular/core';
import { InboxConversation } from './inbox-conversation';
import { InboxMessageBubbleComponent } from './inbox-message-bubble.component';

/**
 * A thread's scrolling message column on both inbox pages: the loading line, the empty state
 * (projected), "Load older messages" and the bubbles, the reader's own on the other side.
 */
@Component({
  selector: 'app-inbox-thread-messages',
  imports: [InboxMessageBubbleComponent],
  template: `
    <div class="messages" #scroller>
      @if (loading() || conversation().loading()) {
        <p class="state" role="status">{{ loadingText() }}</p>
      } @else if (conversation().messages().length === 0) {
        <ng-content />
      } @else {
        @if (conversation().hasMore()) {
          <button type="button" class="nw-button small older" [disabled]="conversation().loadingOlder()" (click)="conversation().loadOlder()">
            {{ conversation().loadingOlder() ? 'Loading...' : 'Load older messages' }}
          </button>
        }
        @for (message of conversation().messages(); track message.id) {
          <app-inbox-message-bubble [message]="message" [own]="message.author?.userId === userId()" />
        }
      }
    </div>
  `,
  styles: `
    :host {
      flex: 1;
      min-height: 0;
      display: flex;
      flex-direction: column;
    }
    .messages {
      flex: 1;
      overflow-y: auto;
      padding: 16px;
      display: flex;
      flex-direction: column;
      gap: 10px;
    }
    .older {
      align-self: center;
    }
    .state {
      color: var(--text-secondary);
      text-align: center;
      padding: 32px 16px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class InboxThreadMessagesComponent {
  readonly conversation = input.required<InboxConversation>();
  readonly userId = input<string | null>(null);
  readonly loadingText = input('Loading...');
  /** the page's own wait (the thread itself loading) */
  readonly loading = input(false);
  private readonly scroller = viewChild<ElementRef<HTMLElement>>('scroller');

  /** To the newest message, once it is drawn. */
  scrollToEnd(): void {
    setTimeout(() => {
      const element = this.scroller()?.nativeElement;
      if (element) element.scrollTop = element.scrollHeight;
    }, 50);
  }
}
