import { ChangeDetectionStrategy, Component, input } from '@angular/core';
import { NotificationAvatarComponent } from './notification-avatar.component';

/** One notification as the bell and the notifications page list it: sender, title, age, message, unread dot. */
@Component({
  selector: 'app-notification-row',
  imports: [NotificationAvatarComponent],
  template: `
    <app-notification-avatar [url]="avatarUrl()" [color]="avatarColor()" [initials]="avatarInitials()" />
    <span class="text">
      <span class="line">
        <span class="title">{{ title() }}</span>
        @if (age()) {
          <span class="age">{{ age() }}</span>
        }
      </span>
      @if (message()) {
        <span class="message">{{ message() }}</span>
      }
    </span>
    @if (unread()) {
      <span class="dot" aria-label="Unread"></span>
    }
  `,
  styles: `
    :host {
      display: flex;
      gap: 10px;
      align-items: flex-start;
      width: 100%;
    }
    .text {
      flex: 1 1 auto;
      min-width: 0;
      display: flex;
      flex-direction: column;
      gap: 2px;
    }
    .line {
      display: flex;
      justify-content: space-between;
      gap: 8px;
    }
    .title {
      font-weight: 600;
      font-size: 13px;
      overflow: hidden;
      text-overflow: ellipsis;
      white-space: nowrap;
    }
    .age {
      flex: 0 0 auto;
      font-size: 12px;
      color: var(--text-muted);
    }
    .message {
      font-size: 13px;
      color: var(--text-secondary);
      overflow: hidden;
      text-overflow: ellipsis;
      white-space: var(--notification-message-wrap, nowrap);
    }
    .dot {
      flex: 0 0 8px;
      width: 8px;
      height: 8px;
      margin-top: 6px;
      border-radius: 50%;
      background: var(--accent-blue);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class NotificationRowComponent {
  readonly avatarUrl = input<string | null | undefined>();
  readonly avatarColor = input<string | null | undefined>();
  readonly avatarInitials = input<string | null | undefined>();
  readonly title = input.required<string>();
  /** Empty when the notification has no time. */
  readonly age = input('');
  readonly message = input<string | null | undefined>();
  readonly unread = input(false);
}
