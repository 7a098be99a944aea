import { ChangeDetectionStrategy, Component, computed, input } from '@angular/core';
import { InboxMessage } from './inbox-records';
import { inboxMessageTime } from './inbox-times';

/** One inbox message: author, staff badge, time and the text with its line breaks; the reader's own set to the other side. */
@Component({
  selector: 'app-inbox-message-bubble',
  template: `
    <div class="bubble" [class.own]="own()">
      <div class="meta">
        <span class="author">{{ name() }}</span>
        @if (badge(); as label) {
          <span class="staff">{{ label }}</span>
        }
        <span class="time">{{ time() }}</span>
      </div>
      <p class="text">{{ message().content }}</p>
    </div>
  `,
  styles: `
    :host {
      display: flex;
    }
    :host(.own) {
      justify-content: flex-end;
    }
    .bubble {
      max-width: min(560px, 80%);
      padding: 8px 12px;
      border-radius: 12px;
      background: var(--bg-elevated);
      border: 1px solid var(--border-color);
    }
    .bubble.own {
      background: var(--accent-blue);
      border-color: var(--accent-blue);
      color: #fff;
    }
    .meta {
      display: flex;
      align-items: baseline;
      gap: 6px;
      font-size: 12px;
      margin-bottom: 2px;
    }
    .author {
      font-weight: 600;
    }
    .staff {
      padding: 0 6px;
      border-radius: 999px;
      background: rgba(88, 101, 242, 0.25);
      font-size: 11px;
      font-weight: 600;
    }
    .own .staff {
      background: rgba(255, 255, 255, 0.25);
    }
    .time {
      opacity: 0.75;
    }
    .text {
      margin: 0;
      white-space: pre-wrap;
      overflow-wrap: anywhere;
    }
  `,
  host: { '[class.own]': 'own()' },
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class InboxMessageBubbleComponent {
  readonly message = input.required<InboxMessage>();
  readonly own = input(false);

  protected readonly name = computed(() => {
    const author = this.message().author;
    return [author?.firstName, author?.lastName].filter((part) => !!part).join(' ') || 'Unknown';
  });
  protected readonly badge = computed(() => {
    const role = this.message().author?.role;
    return role === 3 ? 'Owner' : role === 2 ? 'Admin' : null;
  });
  protected readonly time = computed(() => inboxMessageTime(this.message().createdAt));
}
