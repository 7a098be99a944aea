import { ChangeDetectionStrategy, Component, input, model, output } from '@angular/core';
import { FormsModule } from '@angular/forms';
import { caseMessageDate } from './support-case-dates';
import { SupportCaseMessage } from './support-records';

/**
 * A ticket's or request's conversation: the opening message, the replies in order (the platform
 * team's with an "Admin" badge, the user's own set apart), then the reply box or, once the case
 * takes no replies, the closing note.
 */
@Component({
  selector: 'app-support-case-thread',
  imports: [FormsModule],
  template: `
    <ol class="thread">
      <li class="message own">
        <div class="meta">
          <strong>{{ authorName() || 'You' }}</strong>
          <span class="when">{{ date(openedAt()) }}</span>
        </div>
        <p class="content">{{ description() }}</p>
      </li>
      @for (message of messages(); track $index) {
        <li class="message" [class.own]="!!currentUserId() && message.senderId === currentUserId()" [class.team]="message.isMasterAdmin">
          <div class="meta">
            <strong>{{ message.senderName || 'Unknown' }}</strong>
            @if (message.isMasterAdmin) {
              <span class="nw-tone-badge blue">Admin</span>
            }
            <span class="when">{{ date(message.createdAt) }}</span>
          </div>
          <p class="content">{{ message.content }}</p>
        </li>
      }
    </ol>
    @if (closedNote(); as note) {
      <p class="closed" role="status">{{ note }}</p>
    } @else {
      <form class="reply" (ngSubmit)="submit()">
        <textarea class="nw-input" name="reply" aria-label="Reply" maxlength="5000" placeholder="Type your reply..." [(ngModel)]="reply"></textarea>
        @if (error()) {
          <p class="form-error" role="alert">{{ error() }}</p>
        }
        <button type="submit" class="nw-button primary" [disabled]="sending() || reply().trim() === ''">{{ sending() ? 'Sending...' : 'Send Reply' }}</button>
      </form>
    }
  `,
  styles: `
    .thread {
      list-style: none;
      margin: 0 0 20px;
      padding: 0;
      display: flex;
      flex-direction: column;
      gap: 12px;
    }
    .message {
      border: 1px solid var(--border-color);
      border-radius: 10px;
      padding: 12px 16px;
      background: var(--bg-elevated);
    }
    .message.own {
      border-left: 3px solid var(--accent-blue);
    }
    .message.team {
      border-left: 3px solid var(--success-text);
    }
    .meta {
      display: flex;
      align-items: center;
      gap: 8px;
      margin-bottom: 6px;
    }
    .when {
      color: var(--text-secondary);
      font-size: 13px;
    }
    .content {
      margin: 0;
      white-space: pre-wrap;
      overflow-wrap: anywhere;
    }
    .closed {
      padding: 14px 16px;
      border-radius: 10px;
      background: var(--bg-input);
      color: var(--text-secondary);
      text-align: center;
    }
    .reply {
      display: flex;
      flex-direction: column;
      gap: 8px;
      align-items: flex-end;
    }
    .reply textarea {
      width: 100%;
      min-height: 100px;
      resize: vertical;
    }
    .form-error {
      align-self: stretch;
      margin: 0;
      color: var(--error-text);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class SupportCaseThreadComponent {
  readonly authorName = input<string | null | undefined>('');
  readonly openedAt = input('');
  readonly description = input('');
  readonly messages = input<readonly SupportCaseMessage[]>([]);
  readonly currentUserId = input<string | null | undefined>(null);
  /** the note shown instead of the reply box, when the case takes no more replies */
  readonly closedNote = input<string | null>(null);
  readonly sending = input(false);
  readonly error = input('');
  readonly reply = model('');
  readonly send = output<string>();

  protected readonly date = caseMessageDate;

  protected submit(): void {
    const content = this.reply().trim();
    if (content && !this.sending()) this.send.emit(content);
  }
}
