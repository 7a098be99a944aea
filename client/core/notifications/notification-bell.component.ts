import { ChangeDetectionStrategy, Component, ElementRef, inject, model, signal } from '@angular/core';
import { Router } from '@angular/router';
import { ApiService } from '../api/api.service';
import { NotificationRowComponent } from './notification-row.component';
import { topBarAge } from './notification-age';
import { NotificationEntry } from './notification-entry';
import { NotificationService } from './notification.service';

const SHOWN_ENTRIES = 5;
export const NOTIFICATIONS_PATH = '/app/notifications';

/** The top bar's bell: unread badge and the list of the latest entries. */
@Component({
  selector: 'app-notification-bell',
  imports: [NotificationRowComponent],
  host: { '(document:click)': 'closeOnOutsideClick($event)', '(document:keydown.escape)': 'closeOnEscape()' },
  template: `
    <button type="button" class="bell" title="Notifications" [attr.aria-label]="accessibleName()" aria-controls="notification-panel" [attr.aria-expanded]="open()" (click)="toggle()">
      <svg viewBox="0 0 24 24" width="22" height="22" aria-hidden="true">
        <path fill="currentColor" d="M12 22a2 2 0 0 0 2-2h-4a2 2 0 0 0 2 2zm6-6V11a6 6 0 0 0-5-5.9V4a1 1 0 0 0-2 0v1.1A6 6 0 0 0 6 11v5l-2 2v1h16v-1z" />
      </svg>
      @if (notifications.unreadCount() > 0) {
        <span class="count" aria-hidden="true">{{ countText() }}</span>
      }
    </button>
    @if (open()) {
      <div class="panel" id="notification-panel" role="dialog" aria-label="Notifications" data-window-no-drag>
        <div class="header">
          <h3>Notifications</h3>
          @if (notifications.unreadCount() > 0) {
            <button type="button" class="link" (click)="markAllRead()"> Mark all read </button>
          }
        </div>
        @if (notifications.notifications().length === 0) {
          <p class="empty">No notifications yet</p>
        } @else {
          <ul>
            @for (entry of shown(); track entry.id) {
              <li>
                <button type="button" class="entry" [class.unread]="entry.isUnread" (click)="select(entry)">
                  <app-notification-row
                    [avatarUrl]="entry.avatarUrl"
                    [avatarColor]="entry.avatarColor"
                    [avatarInitials]="entry.avatarInitials"
                    [title]="entry.title"
                    [age]="entry.timestamp ? age(entry.timestamp) : ''"
                    [message]="entry.message"
                    [unread]="entry.isUnread"
                  />
                </button>
              </li>
            }
          </ul>
        }
        <button type="button" class="view-all" (click)="viewAll()"> View all notifications </button>
      </div>
    }
  `,
  styles: `
    :host {
      position: relative;
      display: inline-flex;
    }
    .bell {
      position: relative;
      display: inline-flex;
      align-items: center;
      justify-content: center;
      width: 36px;
      height: 36px;
      border: 0;
      border-radius: 50%;
      background: transparent;
      color: var(--text-secondary);
      cursor: pointer;
    }
    .bell:hover {
      background: var(--bg-hover);
      color: var(--text-primary);
    }
    .count {
      position: absolute;
      top: 0;
      right: 0;
      min-width: 18px;
      height: 18px;
      padding: 0 4px;
      border-radius: 9px;
      background: var(--error-red);
      color: #fff;
      font-size: 11px;
      font-weight: 700;
      line-height: 18px;
      text-align: center;
    }
    .panel {
      position: absolute;
      top: 44px;
      right: 0;
      z-index: 50;
      width: 360px;
      max-width: calc(100vw - 24px);
      background: var(--bg-elevated);
      border: 1px solid var(--border-color);
      border-radius: 10px;
      box-shadow: 0 8px 24px rgba(0, 0, 0, 0.35);
      overflow: hidden;
    }
    .header {
      display: flex;
      align-items: center;
      justify-content: space-between;
      padding: 12px 16px;
      border-bottom: 1px solid var(--border-color);
    }
    h3 {
      margin: 0;
      font-size: 15px;
    }
    .link,
    .view-all {
      border: 0;
      background: transparent;
      color: var(--link-blue);
      cursor: pointer;
      font: inherit;
      font-size: 13px;
    }
    .view-all {
      width: 100%;
      padding: 10px;
      border-top: 1px solid var(--border-color);
    }
    .empty {
      margin: 0;
      padding: 24px 16px;
      text-align: center;
      color: var(--text-muted);
    }
    ul {
      list-style: none;
      margin: 0;
      padding: 0;
    }
    .entry {
      display: block;
      width: 100%;
      padding: 10px 16px;
      border: 0;
      background: transparent;
      color: var(--text-primary);
      text-align: left;
      cursor: pointer;
      font: inherit;
    }
    .entry:hover {
      background: var(--bg-hover);
    }
    .entry.unread {
      background: color-mix(in srgb, var(--accent-blue) 8%, transparent);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class NotificationBellComponent {
  protected readonly notifications = inject(NotificationService);
  private readonly api = inject(ApiService);
  private readonly router = inject(Router);
  private readonly host = inject<ElementRef<HTMLElement>>(ElementRef);
  private readonly now = signal(new Date());

  /** Whether the list is shown; the top bar binds it to close its user menu when the list opens. */
  readonly open = model(false);

  /** The badge as shown: the unread count, "9+" above nine. */
  protected countText(): string {
    const count = this.notifications.unreadCount();
    return count > 9 ? '9+' : String(count);
  }

  /** Spoken name: it carries the badge's visible text, so speech commands and the screen agree. */
  protected accessibleName(): string {
    return this.notifications.unreadCount() > 0 ? `Notifications, ${this.countText()} unread` : 'Notifications';
  }

  protected closeOnEscape(): void {
    if (!this.open()) return;
    this.open.set(false);
    this.host.nativeElement.querySelector<HTMLElement>('button.bell')?.focus();
  }

  protected shown(): readonly NotificationEntry[] {
    return this.notifications.notifications().slice(0, SHOWN_ENTRIES);
  }

  protected age(timestamp: string): string {
    return topBarAge(timestamp, this.now());
  }

  protected toggle(): void {
    this.now.set(new Date());
    this.open.update((open) => !open);
  }

  protected markAllRead(): void {
    // The bell shows everything read at once, whatever the server says.
    this.notifications.markAllAsRead();
    this.api.markAllNotificationsRead().subscribe({
      next: (answer) => {
        if (answer?.success !== true) console.error('Failed to mark all notifications as read');
      },
      error: (error: unknown) => console.error('Failed to mark all notifications as read', error),
    });
  }

  protected select(entry: NotificationEntry): void {
    this.open.set(false);
    this.notifications.onNotificationClick(entry);
  }

  protected viewAll(): void {
    this.open.set(false);
    this.notifications.onNavLinkClick(NOTIFICATIONS_PATH);
    void this.router.navigateByUrl(NOTIFICATIONS_PATH);
  }

  protected closeOnOutsideClick(event: MouseEvent): void {
    if (this.open() && event.target instanceof Node && !this.host.nativeElement.contains(event.target)) this.open.set(false);
  }
}
