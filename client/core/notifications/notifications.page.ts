import { ChangeDetectionStrategy, Component, DestroyRef, inject, signal } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { NavigationEnd, Router } from '@angular/router';
import { filter, Observable } from 'rxjs';
import { ApiService } from '../api/api.service';
import { settle } from '../api/request-state';
import { hasMorePages, ResultEnvelope } from '../records/result-envelope';
import { NotificationRowComponent } from './notification-row.component';
import { NOTIFICATIONS_PATH } from './notification-bell.component';
import { pageAge } from './notification-age';
import { NotificationService } from './notification.service';
import { entryFromStored, StoredNotification } from './stored-notification';

const PAGE_SIZE = 20;

function isNotificationsAddress(url: string): boolean {
  return url.split(/[?#]/)[0] === NOTIFICATIONS_PATH;
}

/** The stored notifications, a cursor page at a time. */
@Component({
  selector: 'app-notifications',
  imports: [NotificationRowComponent],
  template: `
    <section class="notifications">
      <header>
        <h1>Notifications</h1>
        @if (items().length > 0) {
          <button type="button" class="nw-button outlined small" (click)="markAllRead()"> Mark all as read </button>
        }
      </header>
      @if (loading() && items().length === 0) {
        <p class="state">Loading notifications...</p>
      } @else if (items().length === 0) {
        <div class="state">
          <p class="empty-title">No notifications yet</p>
          <p>When someone mentions you in a chat, you'll see it here.</p>
        </div>
      } @else {
        <ul>
          @for (item of items(); track item.id) {
            <li>
              <button type="button" class="item" [class.unread]="!item.isRead" (click)="open(item)">
                <app-notification-row
                  [avatarUrl]="item.avatarUrl"
                  [avatarColor]="item.avatarColor"
                  [avatarInitials]="item.avatarInitials"
                  [title]="item.title"
                  [age]="age(item.createdAt)"
                  [message]="item.message"
                  [unread]="!item.isRead"
                />
              </button>
            </li>
          }
        </ul>
        @if (hasMore()) {
          <button type="button" class="nw-button outlined more" [disabled]="loadingMore()" (click)="loadMore()">
            {{ loadingMore() ? ' Loading... ' : ' Load more ' }}
          </button>
        }
      }
    </section>
  `,
  styles: `
    .notifications {
      max-width: 720px;
      margin: 0 auto;
      padding: 24px 16px;
    }
    header {
      display: flex;
      align-items: center;
      justify-content: space-between;
      margin-bottom: 16px;
    }
    h1 {
      margin: 0;
      font-size: 22px;
    }
    .state {
      padding: 48px 16px;
      text-align: center;
      color: var(--text-muted);
    }
    .empty-title {
      font-weight: 600;
      color: var(--text-primary);
    }
    ul {
      list-style: none;
      margin: 0;
      padding: 0;
      border: 1px solid var(--border-color);
      border-radius: 10px;
      overflow: hidden;
    }
    li + li {
      border-top: 1px solid var(--border-color);
    }
    .item {
      display: block;
      width: 100%;
      --notification-message-wrap: normal;
      padding: 14px 16px;
      border: 0;
      background: var(--bg-secondary);
      color: var(--text-primary);
      text-align: left;
      cursor: pointer;
      font: inherit;
    }
    .item:hover {
      background: var(--bg-hover);
    }
    .item.unread {
      background: color-mix(in srgb, var(--accent-blue) 10%, var(--bg-secondary));
    }
    .more {
      display: block;
      margin: 16px auto 0;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class NotificationsPage {
  private readonly api = inject(ApiService);
  private readonly notifications = inject(NotificationService);
  private readonly router = inject(Router);

  protected readonly items = signal<readonly StoredNotification[]>([]);
  protected readonly hasMore = signal(false);
  private readonly nextCursor = signal<string | null>(null);
  protected readonly loading = signal(false);
  protected readonly loadingMore = signal(false);
  /** Bumped by every first-page load: answers of pages asked for before it are out of date. */
  private listGeneration = 0;

  constructor() {
    const destroyRef = inject(DestroyRef);
    // The navigation that creates the page has loaded it already.
    const creatingNavigation = this.router.getCurrentNavigation()?.id;
    this.router.events
      .pipe(
        filter((event): event is NavigationEnd => event instanceof NavigationEnd),
        filter((event) => event.id !== creatingNavigation && isNotificationsAddress(event.urlAfterRedirects)),
        takeUntilDestroyed(destroyRef),
      )
      .subscribe(() => void this.load());
    this.notifications.navLinkClick$
      .pipe(
        filter((path) => path === NOTIFICATIONS_PATH),
        takeUntilDestroyed(destroyRef),
      )
      .subscribe(() => void this.load());
    void this.load();
  }

  protected age(createdAt: string): string {
    return pageAge(createdAt);
  }

  /** The first page; a failure keeps what is shown. */
  async load(): Promise<void> {
    const generation = ++this.listGeneration;
    this.loading.set(true);
    this.loadingMore.set(false);
    const answer = await this.fetch(this.api.getNotifications(PAGE_SIZE));
    if (generation !== this.listGeneration) return;
    this.loading.set(false);
    if (!answer) return;
    this.items.set(answer.notifications ?? []);
    this.hasMore.set(hasMorePages(answer));
    this.nextCursor.set(answer.nextCursor ?? null);
  }

  async loadMore(): Promise<void> {
    const cursor = this.nextCursor();
    if (!cursor || this.loadingMore()) return;
    const generation = this.listGeneration;
    this.loadingMore.set(true);
    const answer = await this.fetch(this.api.getNotifications(PAGE_SIZE, cursor));
    // A refresh replaced the list meanwhile: these items would follow the wrong page.
    if (generation !== this.listGeneration) return;
    this.loadingMore.set(false);
    if (!answer) return;
    this.items.update((items) => [...items, ...(answer.notifications ?? [])]);
    this.hasMore.set(hasMorePages(answer));
    this.nextCursor.set(answer.nextCursor ?? null);
  }

  /** Only a confirmed change is shown, here and in the bell. */
  async markAllRead(): Promise<void> {
    const answer = await this.fetch(this.api.markAllNotificationsRead());
    if (!answer) {
      console.error('Failed to mark all notifications as read');
      return;
    }
    this.items.update((items) => items.map((item) => (item.isRead ? item : { ...item, isRead: true })));
    this.notifications.markAllAsRead();
  }

  protected open(item: StoredNotification): void {
    if (!item.isRead) {
      this.items.update((items) => items.map((candidate) => (candidate.id === item.id ? { ...candidate, isRead: true } : candidate)));
      this.api.markNotificationRead(item.id).subscribe({ error: () => undefined });
    }
    this.notifications.onNotificationClick(entryFromStored({ ...item, isRead: true }));
  }

  /** The answer when it has `success`, else undefined (the failure is the caller's to report). */
  private async fetch<A extends ResultEnvelope>(call: Observable<A>): Promise<A | undefined> {
    const outcome = await settle(call, (answer) => answer, { fallback: '' });
    return outcome.ok ? outcome.value : undefined;
  }
}
