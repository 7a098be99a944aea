import { Subscription } from 'rxjs';
import { ShellState } from '../../core/main/shell-state.service';
import { inboxEntry } from '../../core/notifications/live-notification-entries';
import { NotificationService } from '../../core/notifications/notification.service';
import { ChatHubService } from '../hub/chat-hub.service';
import { InboxApi } from './inbox.api';

/**
 * The shell's side of the support inbox: the admin navigation's badge, the member's dot on the
 * sidebar link, and a bell entry (mirrored as a desktop notification) for messages and broadcasts
 * written by someone else.
 */
export class InboxShellFeed {
  private readonly feed = new Subscription();
  private badgeRequest = 0;
  private dotRequest = 0;

  constructor(
    private readonly hub: ChatHubService,
    private readonly api: InboxApi,
    private readonly state: ShellState,
    private readonly notifications: NotificationService,
    private readonly currentUserId: () => string | null,
  ) {
    const fromOthers = (authorId: string | undefined) => authorId === undefined || authorId !== this.currentUserId();
    this.feed.add(
      hub.inboxAdminUnreadChanged$.subscribe((change) => {
        if (change.communityId === state.selectedAdminCommunity()?.id) state.inboxAdminUnreadCount.set(Math.max(0, change.unreadCount));
      }),
    );
    this.feed.add(
      hub.inboxMemberUnreadChanged$.subscribe((change) => {
        if (change.communityId === this.selectedCommunityId()) state.memberInboxUnread.set(true);
      }),
    );
    this.feed.add(
      hub.inboxMessageReceived$.subscribe((message) => {
        if (fromOthers(message.author?.userId)) notifications.addNotification(inboxEntry(message, false));
      }),
    );
    this.feed.add(
      hub.inboxBroadcastReceived$.subscribe((message) => {
        if (!fromOthers(message.author?.userId)) return;
        if (message.communityId && message.communityId === this.selectedCommunityId()) state.memberInboxUnread.set(true);
        notifications.addNotification(inboxEntry(message, true));
      }),
    );
  }

  /** The administered community changed: the badge starts at 0 and then shows that community's count. */
  refreshBadge(communityId: string): void {
    const number = ++this.badgeRequest;
    this.state.inboxAdminUnreadCount.set(0);
    this.api.getInboxUnreadCount(communityId).subscribe({
      next: (answer) => {
        if (number !== this.badgeRequest || this.state.selectedAdminCommunity()?.id !== communityId || answer?.success !== true) return;
        this.state.inboxAdminUnreadCount.set(Math.max(0, Number(answer.unreadCount) || 0));
      },
      error: (error: unknown) => console.error('Failed to load the inbox unread count', error),
    });
  }

  /** The member's dot for the current community: unread when their thread is not read by them; false without one. */
  refreshDot(communityId: string): void {
    const number = ++this.dotRequest;
    this.state.memberInboxUnread.set(false);
    this.api.getMyInboxThread(communityId).subscribe({
      next: (answer) => {
        if (number !== this.dotRequest || this.selectedCommunityId() !== communityId) return;
        this.state.memberInboxUnread.set(answer?.success === true && !!answer.thread && !answer.thread.isReadByMember);
      },
      error: () => {
        if (number === this.dotRequest) this.state.memberInboxUnread.set(false);
      },
    });
  }

  stop(): void {
    this.feed.unsubscribe();
  }

  private selectedCommunityId(): string | null {
    const selected = this.state.selectedCommunity();
    return selected.isHome ? null : selected.id;
  }
}
