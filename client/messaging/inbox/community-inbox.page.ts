import { ChangeDetectionStrategy, Component, computed, DestroyRef, effect, inject, signal, untracked, viewChild } from '@angular/core';
import { takeUntilDestroyed, toSignal } from '@angular/core/rxjs-interop';
import { ActivatedRoute } from '@angular/router';
import { firstValueFrom, map } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { ShellState } from '../../core/main/shell-state.service';
import { AuthService } from '../../core/session/auth.service';
import { ChatHubService } from '../hub/chat-hub.service';
import { InboxComposerComponent } from './inbox-composer.component';
import { InboxConversation } from './inbox-conversation';
import { InboxThreadMessagesComponent } from './inbox-thread-messages.component';
import { INBOX_THREAD_STYLES } from './inbox-page-styles';
import { DEFAULT_INBOX_LABEL, InboxMessage, inboxThreadId, InboxThread } from './inbox-records';
import { InboxApi } from './inbox.api';

@Component({
  selector: 'app-community-inbox',
  imports: [InboxThreadMessagesComponent, InboxComposerComponent],
  template: `
    <section class="inbox" aria-labelledby="inbox-title">
      <header class="head">
        <h1 id="inbox-title">{{ title() }}</h1>
      </header>
      <app-inbox-thread-messages [conversation]="conversation" [userId]="userId" [loading]="loading()">
        <div class="state empty">
          <h2>Send a message to the community admins</h2>
          <p>Your conversation is private — only you and the admins can see it.</p>
        </div>
      </app-inbox-thread-messages>
      <div class="composer-row">
        <app-inbox-composer [placeholder]="'Type a message to the admins...'" [sending]="sending()" [error]="sendError()" [(text)]="draft" (send)="send($event)" />
      </div>
    </section>
  `,
  styles: [
    `
      :host {
        display: block;
        height: 100%;
      }
      .inbox {
        display: flex;
        flex-direction: column;
        height: 100%;
        max-width: 900px;
        margin: 0 auto;
      }
      .head {
        padding: 16px;
        border-bottom: 1px solid var(--border-color);
      }
      .head h1 {
        margin: 0;
        font-size: 20px;
      }
      .empty {
        color: var(--text-secondary);
        text-align: center;
        padding: 32px 16px;
      }
      .empty h2 {
        font-size: 18px;
        color: var(--text-primary);
        margin: 0 0 6px;
      }
      .empty p {
        margin: 0;
      }
    `,
    INBOX_THREAD_STYLES,
  ],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CommunityInboxPage {
  private readonly api = inject(InboxApi);
  private readonly hub = inject(ChatHubService);
  private readonly shell = inject(ShellState);
  private readonly messageColumn = viewChild(InboxThreadMessagesComponent);
  protected readonly userId = inject(AuthService).user()?.id ?? null;

  private readonly routeId = toSignal(inject(ActivatedRoute).paramMap.pipe(map((params) => params.get('id') ?? '')), { initialValue: '' });
  protected readonly conversation = new InboxConversation(() => this.scrollToEnd());
  protected readonly loading = signal(false);
  protected readonly sending = signal(false);
  protected readonly sendError = signal('');
  protected readonly draft = signal('');
  protected readonly title = computed(() => {
    const home = this.shell.communityHomeData();
    return (home?.id === this.routeId() && home.supportInboxLabel) || DEFAULT_INBOX_LABEL;
  });

  private communityId = '';
  private thread: InboxThread | null = null;
  private joinedThread: string | null = null;

  constructor() {
    effect(() => {
      const id = this.routeId();
      untracked(() => void this.openCommunity(id));
    });
    this.hub.inboxMessageReceived$.pipe(takeUntilDestroyed()).subscribe((message) => this.received(message));
    this.hub.inboxMemberUnreadChanged$.pipe(takeUntilDestroyed()).subscribe((change) => {
      if (change.communityId === this.communityId && this.thread) this.markRead();
    });
    this.hub.inboxBroadcastReceived$.pipe(takeUntilDestroyed()).subscribe((message) => {
      if (message.communityId !== this.communityId || message.author?.userId === this.userId) return;
      this.conversation.append(message as InboxMessage);
      this.markRead();
    });
    inject(DestroyRef).onDestroy(() => this.leaveThread());
  }

  protected async send(content: string): Promise<void> {
    if (this.sending()) return;
    const communityId = this.communityId;
    this.sending.set(true);
    this.sendError.set('');
    const outcome = await settle(this.api.sendInboxMessage(communityId, { content }), (answer) => answer.data, {
      fallback: 'Failed to send message',
      accept: (answer) => !!answer.data,
    });
    this.sending.set(false);
    if (communityId !== this.communityId) return;
    if (!outcome.ok || !outcome.value) {
      this.sendError.set(outcome.ok ? 'Failed to send message' : outcome.message);
      return;
    }
    this.draft.set('');
    this.conversation.append(outcome.value);
    // The first message made the thread: load it now, and join its group.
    if (!this.thread) await this.loadThread(communityId);
  }

  private async openCommunity(id: string): Promise<void> {
    this.leaveThread();
    this.communityId = id;
    this.thread = null;
    this.conversation.close();
    this.draft.set('');
    this.sendError.set('');
    if (!id) return;
    this.loading.set(true);
    await this.loadThread(id);
    if (id === this.communityId) this.loading.set(false);
  }

  private async loadThread(communityId: string): Promise<void> {
    let thread: InboxThread | null = null;
    try {
      const answer = await firstValueFrom(this.api.getMyInboxThread(communityId));
      thread = answer?.success === true ? (answer.thread ?? null) : null;
    } catch (error) {
      console.error('Failed to load the inbox thread', error);
    }
    if (communityId !== this.communityId || !thread) return;
    this.thread = thread;
    const shownBefore = this.conversation.messages();
    void this.conversation.open(thread.id, (before) => this.api.getMyInboxMessages(communityId, { before })).then(() => {
      // A message sent while the thread loaded stays shown.
      for (const message of shownBefore) this.conversation.append(message);
    });
    this.joinedThread = thread.id;
    void this.hub.joinInboxThread(thread.id);
    if (!thread.isReadByMember) this.markRead();
  }

  private received(message: InboxMessage): void {
    if (message.author?.userId === this.userId || !this.thread || !this.userId) return;
    if (message.chatRoomId !== inboxThreadId(this.communityId, this.userId)) return;
    this.conversation.append(message);
    this.markRead();
  }

  private markRead(): void {
    const communityId = this.communityId;
    this.api.markMyInboxThreadRead(communityId).subscribe({
      next: (answer) => {
        if (answer?.success === true && communityId === this.communityId && this.shell.selectedCommunity().id === communityId) this.shell.memberInboxUnread.set(false);
      },
      error: (error: unknown) => console.error('Failed to mark the inbox read', error),
    });
  }

  private leaveThread(): void {
    const joined = this.joinedThread;
    this.joinedThread = null;
    if (joined) void this.hub.leaveInboxThread(joined);
  }

  private scrollToEnd(): void {
    this.messageColumn()?.scrollToEnd();
  }
}
