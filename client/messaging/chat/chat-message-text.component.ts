import { ChangeDetectionStrategy, Component, computed, input, output } from '@angular/core';
import { ChatMention } from './chat-message';
import { messageTextTokens } from './chat-message-text';

/**
 * A message's text. Links open a new window (the system browser inside the desktop host, through
 * the app's external-link handling); a mention of a known member is an in-app control that
 * reports the member, a mention of anyone else only a mark.
 */
@Component({
  selector: 'app-chat-message-text',
  // Every piece sits in an element so the template's own line breaks add no spaces around it.
  template: `
    @for (token of tokens(); track $index) {
      @switch (token.kind) {
        @case ('text') {
          <ng-container>{{ token.text }}</ng-container>
        }
        @case ('lineBreak') {
          <br />
        }
        @case ('link') {
          <a class="link" [href]="token.href" target="_blank" rel="noopener noreferrer">{{ token.text }}</a>
        }
        @case ('mention') {
          @if (token.userId; as userId) {
            <button type="button" class="mention member" (click)="mentionClick.emit(userId)">{{ token.text }}</button>
          } @else {
            <span class="mention">{{ token.text }}</span>
          }
        }
        @case ('card') {
          <div class="card" [style.border-left-color]="token.card.color">
            @if (token.card.title) {
              <div class="card-title">{{ token.card.title }}</div>
            }
            @for (field of token.card.fields; track $index) {
              <div class="card-field">
                <div class="card-label">{{ field.label }}</div>
                <div class="card-value">{{ field.value }}</div>
              </div>
            }
          </div>
        }
      }
    }
  `,
  styles: `
    :host {
      display: block;
      overflow-wrap: anywhere;
      line-height: 1.45;
    }
    .link {
      color: var(--link-blue);
      text-decoration: none;
    }
    .link:hover {
      text-decoration: underline;
    }
    .mention {
      padding: 0 2px;
      border-radius: 3px;
      background: color-mix(in srgb, var(--link-blue) 18%, transparent);
      color: var(--link-blue);
      font-weight: 600;
    }
    button.mention {
      border: none;
      font: inherit;
      cursor: pointer;
    }
    button.mention:hover {
      text-decoration: underline;
    }
    .card {
      margin-top: 6px;
      max-width: 480px;
      padding: 10px 12px;
      border-left: 4px solid;
      border-radius: 4px;
      background: var(--bg-elevated);
    }
    .card-title {
      font-weight: 700;
      margin-bottom: 6px;
    }
    .card-field + .card-field {
      margin-top: 6px;
    }
    .card-label {
      font-size: 12px;
      font-weight: 700;
      color: var(--text-secondary);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ChatMessageTextComponent {
  readonly text = input.required<string>();
  /** The members the message names; without it no mention links to anyone. */
  readonly mentions = input<readonly ChatMention[] | null | undefined>(null);
  /** The user id of a mentioned member whose mention was clicked. */
  readonly mentionClick = output<string>();

  protected readonly tokens = computed(() => messageTextTokens(this.text(), this.mentions()));
}
