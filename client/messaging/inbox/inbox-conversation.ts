import { signal } from '@angular/core';
import { firstValueFrom, Observable } from 'rxjs';
import { InboxMessage, InboxMessagesAnswer } from './inbox-records';

/**
 * The messages of the one thread a page shows, oldest first, with older pages before them.
 * Each open names its thread: an answer for a thread no longer shown is dropped.
 */
export class InboxConversation {
  readonly messages = signal<InboxMessage[]>([]);
  readonly loading = signal(false);
  readonly hasMore = signal(false);
  readonly loadingOlder = signal(false);
  private oldest: string | null = null;
  private key: string | null = null;
  private loadPage: ((before: string | null) => Observable<InboxMessagesAnswer>) | null = null;

  constructor(private readonly scrollToEnd: () => void) {}

  get openKey(): string | null {
    return this.key;
  }

  async open(key: string, loadPage: (before: string | null) => Observable<InboxMessagesAnswer>): Promise<void> {
    this.key = key;
    this.loadPage = loadPage;
    this.messages.set([]);
    this.hasMore.set(false);
    this.loadingOlder.set(false);
    this.oldest = null;
    this.loading.set(true);
    const answer = await this.fetch(null);
    if (this.key !== key) return;
    this.loading.set(false);
    if (!answer) return;
    this.messages.set(answer.messages ?? []);
    this.adopt(answer);
    this.scrollToEnd();
  }

  async loadOlder(): Promise<void> {
    const key = this.key;
    if (!key || this.loadingOlder() || !this.hasMore()) return;
    this.loadingOlder.set(true);
    const answer = await this.fetch(this.oldest);
    if (this.key !== key) return;
    this.loadingOlder.set(false);
    if (!answer) return;
    const shown = new Set(this.messages().map((message) => message.id));
    this.messages.update((messages) => [...(answer.messages ?? []).filter((message) => !shown.has(message.id)), ...messages]);
    this.adopt(answer);
  }

  /** Adds a message at the end unless it is already shown; true when added. */
  append(message: InboxMessage): boolean {
    if (this.messages().some((shown) => shown.id === message.id)) return false;
    this.messages.update((messages) => [...messages, message]);
    this.scrollToEnd();
    return true;
  }

  close(): void {
    this.key = null;
    this.loadPage = null;
    this.messages.set([]);
    this.hasMore.set(false);
    this.loading.set(false);
    this.loadingOlder.set(false);
  }

  private adopt(answer: InboxMessagesAnswer): void {
    this.hasMore.set(answer.hasMore === true);
    this.oldest = answer.oldestTimestamp ?? answer.messages?.[0]?.createdAt ?? null;
  }

  /** Failed loads leave the list as it was. */
  private async fetch(before: string | null): Promise<InboxMessagesAnswer | null> {
    const load = this.loadPage;
    if (!load) return null;
    try {
      const answer = await firstValueFrom(load(before));
      return answer?.success === true ? answer : null;
    } catch (error) {
      console.error('Failed to load messages', error);
      return null;
    }
  }
}
