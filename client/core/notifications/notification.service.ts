import { computed, inject, Injectable, signal } from '@angular/core';
import { Observable, Subject } from 'rxjs';
import { ApiService } from '../api/api.service';
import { AuthService } from '../session/auth.service';
import { HubMentionNotification, HubRoomNotification } from '../../messaging/hub/hub-event-records';
import { chatActivityEntry, mentionEntry } from './live-notification-entries';
import { NotificationEntry } from './notification-entry';
import { entryFromStored } from './stored-notification';

/** The in-memory list behind the bell, newest first, and the clicks the shell carries out. */
@Injectable({ providedIn: 'root' })
export class NotificationService {
  private readonly api = inject(ApiService);
  private readonly auth = inject(AuthService);
  private readonly list = signal<readonly NotificationEntry[]>([]);
  private readonly liveEntries = new Subject<NotificationEntry>();
  private readonly notificationClicks = new Subject<NotificationEntry>();
  private readonly navLinkClicks = new Subject<string>();

  readonly notifications = this.list.asReadonly();
  readonly unreadCount = computed(() => this.list().filter((entry) => entry.isUnread).length);
  /** Every entry added as it arrives (not the stored ones loaded from the server): one subscription mirrors them elsewhere. */
  readonly liveEntries$: Observable<NotificationEntry> = this.liveEntries.asObservable();
  /** Clicks on entries, from the bell and the notifications page. */
  readonly notificationClick$: Observable<NotificationEntry> = this.notificationClicks.asObservable();
  /** Clicks on top-level navigation links, with their path. */
  readonly navLinkClick$: Observable<string> = this.navLinkClicks.asObservable();

  constructor() {
    // The next user must never see the previous user's notifications.
    this.auth.registerLogoutCleanup(() => this.setNotifications([]));
  }

  setNotifications(entries: readonly NotificationEntry[]): void {
    this.list.set([...entries]);
  }

  /** Replaces the entry with the same id in place, otherwise inserts it at the top. */
  addNotification(entry: NotificationEntry): void {
    this.list.update((entries) => {
      const index = entries.findIndex((existing) => existing.id === entry.id);
      if (index < 0) return [entry, ...entries];
      const next = [...entries];
      next[index] = entry;
      return next;
    });
    this.liveEntries.next(entry);
  }

  /**
   * Chat-room activity: nothing while the room's entry is still unread; once read, the new
   * activity takes its place at the top.
   */
  addChatRoomActivity(activity: HubRoomNotification): void {
    const entry = chatActivityEntry(activity);
    const existing = this.list().find((candidate) => candidate.id === entry.id);
    if (existing?.isUnread) return;
    if (existing) this.list.update((entries) => entries.filter((candidate) => candidate.id !== entry.id));
    this.addNotification(entry);
  }

  /** A mention: always a new entry. */
  addMention(mention: HubMentionNotification): void {
    this.addNotification(mentionEntry(mention));
  }

  /** A changed message's entry takes the new text where it is, without being announced again. */
  updateNotification(entry: NotificationEntry): void {
    this.list.update((entries) => (entries.some((existing) => existing.id === entry.id) ? entries.map((existing) => (existing.id === entry.id ? entry : existing)) : entries));
  }

  /** A deleted message's entry goes. */
  removeNotification(id: string): void {
    this.list.update((entries) => (entries.some((entry) => entry.id === id) ? entries.filter((entry) => entry.id !== id) : entries));
  }

  markAsRead(id: string): void {
    this.list.update((entries) => entries.map((entry) => (entry.id === id && entry.isUnread ? { ...entry, isUnread: false } : entry)));
  }

  markAllAsRead(): void {
    this.list.update((entries) => entries.map((entry) => (entry.isUnread ? { ...entry, isUnread: false } : entry)));
  }

  /**
   * Opening a conversation reads its unread direct-message entries, here and on the server. Stored
   * entries name a conversation by its id, live ones by its room: both are given.
   */
  markConversationRead(...conversationIds: string[]): void {
    const ids = new Set(conversationIds);
    const unread = this.list().filter((entry) => entry.type === 'dm' && entry.isUnread && typeof entry.data?.roomId === 'string' && ids.has(entry.data.roomId));
    for (const entry of unread) {
      this.markAsRead(entry.id);
      this.api.markNotificationRead(entry.id).subscribe({ error: () => undefined });
    }
  }

  /**
   * Replaces the list with the server's default first page; a failure keeps the list, and an
   * answer arriving after sign-out never refills the emptied bell.
   */
  loadStored(): Promise<void> {
    const session = this.auth.sessionGeneration;
    return new Promise((resolve) => {
      this.api.getNotifications().subscribe({
        next: (answer) => {
          if (answer?.success === true && this.auth.isCurrentSession(session)) this.setNotifications((answer.notifications ?? []).map(entryFromStored));
        },
        error: () => resolve(),
        complete: () => resolve(),
      });
    });
  }

  onNotificationClick(entry: NotificationEntry): void {
    this.notificationClicks.next(entry);
  }

  onNavLinkClick(path: string): void {
    this.navLinkClicks.next(path);
  }
}
