import { ChangeDetectionStrategy, Component, computed, DestroyRef, effect, inject, signal, untracked, viewChild } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { firstValueFrom } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { ShellState } from '../../core/main/shell-state.service';
import { CommunitySummary } from '../../core/records/community-summary';
import { AuthService } from '../../core/session/auth.service';
import { CommunityAdminApi } from '../../creator/community/community-admin.api';
import { CommunityMember } from '../../creator/members/member-records';
import { MembersApi } from '../../creator/members/members.api';
import { ChatHubService } from '../hub/chat-hub.service';
import { InboxAvatarComponent } from './inbox-avatar.component';
import { InboxComposerComponent } from './inbox-composer.component';
import { InboxConversation } from './inbox-conversation';
import { InboxMemberSearch } from './inbox-member-search';
import { InboxThreadMessagesComponent } from './inbox-thread-messages.component';
import { INBOX_THREAD_STYLES } from './inbox-page-styles';
import { DEFAULT_INBOX_LABEL, InboxMessage, InboxPerson, inboxThreadId, InboxThread } from './inbox-records';
import { saveInboxSettings } from './inbox-settings-save';
import { inboxThreadTime } from './inbox-times';
import { InboxApi } from './inbox.api';

const LABEL_SAVE_DELAY_MS = 600;
const DROPDOWN_CLOSE_DELAY_MS = 200;
/** Live events of one message (the message, then the new count) come close together: one quiet reload follows both. */
const QUIET_RELOAD_DELAY_MS = 150;
export const INBOX_LABEL_MAX = 50;

function personName(person: Pick<InboxPerson, 'firstName' | 'lastName'> | null | undefined): string {
  return [person?.firstName, person?.lastName].filter((part) => !!part).join(' ');
}

@Component({
  selector: 'app-admin-inbox',
  imports: [InboxAvatarComponent, InboxThreadMessagesComponent, InboxComposerComponent],
  templateUrl: './admin-inbox.page.html',
  styleUrl: './admin-inbox.page.css',
  styles: INBOX_THREAD_STYLES,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class AdminInboxPage {
  private readonly api = inject(InboxApi);
  private readonly settingsApi = inject(CommunityAdminApi);
  private readonly hub = inject(ChatHubService);
  private readonly shell = inject(ShellState);
  private readonly messageColumn = viewChild(InboxThreadMessagesComponent);
  protected readonly userId = inject(AuthService).user()?.id ?? null;
  protected readonly labelMax = INBOX_LABEL_MAX;
  protected readonly name = (person: InboxPerson | null | undefined) => personName(person) || 'Unknown';
  protected readonly memberName = (member: CommunityMember) => personName(member) || member.email || 'Unknown';
  protected readonly threadTime = (thread: InboxThread) => inboxThreadTime(thread.lastMessageAt);

  protected readonly enabled = signal(true);
  protected readonly label = signal(DEFAULT_INBOX_LABEL);
  protected readonly labelNote = signal('');
  protected readonly threads = signal<InboxThread[]>([]);
  protected readonly loadingThreads = signal(false);
  protected readonly unreadCount = signal(0);
  protected readonly unreadOnly = signal(false);
  protected readonly search = signal('');
  protected readonly dropdownOpen = signal(false);
  protected readonly memberSearch = new InboxMemberSearch(inject(MembersApi), 15);

  protected readonly openThread = signal<InboxThread | null>(null);
  protected readonly conversation = new InboxConversation(() => this.scrollToEnd());
  protected readonly reply = signal('');
  protected readonly replying = signal(false);
  protected readonly replyError = signal('');

  protected readonly broadcastOpen = signal(false);
  protected readonly broadcastText = signal('');
  protected readonly sendToAll = signal(true);
  protected readonly chosen = signal<CommunityMember[]>([]);
  protected readonly pickerText = signal('');
  protected readonly picker = new InboxMemberSearch(inject(MembersApi), 20);
  protected readonly offered = computed(() => {
    const chosen = new Set(this.chosen().map((member) => member.userId));
    return this.picker.results().filter((member) => !chosen.has(member.userId));
  });
  protected readonly broadcasting = signal(false);
  protected readonly broadcastResult = signal('');

  private communityId: string | null = null;
  /** the administrator group this page joined itself (the shell may hold it already) */
  private ownAdminGroup: string | null = null;
  private joinedThread: string | null = null;
  private threadsRequest = 0;
  private labelTimer: ReturnType<typeof setTimeout> | null = null;
  private dropdownTimer: ReturnType<typeof setTimeout> | null = null;
  private quietTimer: ReturnType<typeof setTimeout> | null = null;

  constructor() {
    effect(() => {
      const community = this.shell.selectedAdminCommunity();
      untracked(() => this.follow(community));
    });
    this.hub.inboxMessageReceived$.pipe(takeUntilDestroyed()).subscribe((message) => this.received(message));
    this.hub.inboxAdminUnreadChanged$.pipe(takeUntilDestroyed()).subscribe((change) => {
      if (change.communityId !== this.communityId) return;
      this.unreadCount.set(Math.max(0, change.unreadCount));
      this.shell.inboxAdminUnreadCount.set(Math.max(0, change.unreadCount));
      this.reloadQuietly();
    });
    inject(DestroyRef).onDestroy(() => {
      for (const timer of [this.labelTimer, this.dropdownTimer, this.quietTimer]) if (timer !== null) clearTimeout(timer);
      this.memberSearch.clear();
      this.picker.clear();
      this.leaveGroups();
    });
  }

  // ----- community and thread list

  private follow(community: CommunitySummary | null): void {
    const id = community?.id ?? null;
    this.enabled.set(community?.supportInboxEnabled !== false);
    // A label being typed is not overwritten by the answer of an earlier save.
    if (id !== this.communityId || this.labelTimer === null) this.label.set(community?.supportInboxLabel || DEFAULT_INBOX_LABEL);
    if (id === this.communityId) return;
    this.leaveGroups();
    this.communityId = id;
    this.closeThread();
    this.broadcastOpen.set(false);
    this.threads.set([]);
    this.unreadCount.set(0);
    this.search.set('');
    this.memberSearch.clear();
    this.dropdownOpen.set(false);
    if (!id) return;
    void this.loadThreads(false);
    if (this.shell.inboxAdminGroup() !== id) {
      this.ownAdminGroup = id;
      void this.hub.joinInboxAdmin(id);
    }
  }

  private async loadThreads(quiet: boolean): Promise<void> {
    const communityId = this.communityId;
    if (!communityId) return;
    const number = ++this.threadsRequest;
    if (!quiet) this.loadingThreads.set(true);
    let answer = null;
    try {
      answer = await firstValueFrom(this.api.getInboxThreads(communityId, { search: this.search(), unreadOnly: this.unreadOnly() }));
    } catch (error) {
      console.error('Failed to load inbox threads', error);
    }
    if (number !== this.threadsRequest || communityId !== this.communityId) return;
    this.loadingThreads.set(false);
    if (answer?.success !== true) return;
    this.threads.set(Array.isArray(answer.threads) ? answer.threads : []);
    const unread = Math.max(0, Number(answer.unreadCount) || 0);
    this.unreadCount.set(unread);
    this.shell.inboxAdminUnreadCount.set(unread);
  }

  private reloadQuietly(): void {
    if (this.quietTimer !== null) return;
    this.quietTimer = setTimeout(() => {
      this.quietTimer = null;
      void this.loadThreads(true);
    }, QUIET_RELOAD_DELAY_MS);
  }

  protected toggleUnread(): void {
    this.unreadOnly.update((on) => !on);
    void this.loadThreads(false);
  }

  // ----- one thread

  protected async open(thread: InboxThread): Promise<void> {
    const communityId = this.communityId;
    if (!communityId) return;
    this.leaveThread();
    this.broadcastOpen.set(false);
    this.openThread.set(thread);
    this.reply.set('');
    this.replyError.set('');
    void this.conversation.open(thread.id, (before) => this.api.getInboxThreadMessages(communityId, thread.id, { before }));
    this.joinedThread = thread.id;
    void this.hub.joinInboxThread(thread.id);
    if (!thread.isReadByAdmin) await this.markOpenRead(thread);
  }

  private async markOpenRead(thread: InboxThread): Promise<void> {
    const communityId = this.communityId;
    if (!communityId) return;
    const outcome = await settle(this.api.markInboxThreadRead(communityId, thread.id), () => true, { fallback: '' });
    if (!outcome.ok || communityId !== this.communityId) return;
    const wasUnread = this.threads().some((row) => row.id === thread.id && !row.isReadByAdmin);
    this.threads.update((rows) => rows.map((row) => (row.id === thread.id ? { ...row, isReadByAdmin: true } : row)));
    if (this.openThread()?.id === thread.id) this.openThread.update((open) => (open ? { ...open, isReadByAdmin: true } : open));
    if (!wasUnread) return;
    this.unreadCount.update((count) => Math.max(0, count - 1));
    this.shell.inboxAdminUnreadCount.update((count) => Math.max(0, count - 1));
  }

  protected async sendReply(content: string): Promise<void> {
    const thread = this.openThread();
    const communityId = this.communityId;
    if (!thread || !communityId || this.replying()) return;
    this.replying.set(true);
    this.replyError.set('');
    const outcome = await settle(this.api.replyToInboxThread(communityId, thread.id, { content }), (answer) => answer.data, {
      fallback: 'Failed to send reply',
      accept: (answer) => !!answer.data,
    });
    this.replying.set(false);
    if (this.openThread()?.id !== thread.id) return;
    if (!outcome.ok || !outcome.value) {
      this.replyError.set(outcome.ok ? 'Failed to send reply' : outcome.message);
      return;
    }
    this.reply.set('');
    this.conversation.append(outcome.value);
  }

  private received(message: InboxMessage): void {
    const communityId = this.communityId;
    if (!communityId || !message.chatRoomId?.startsWith(`inbox_${communityId}_`)) return;
    if (message.author?.userId === this.userId) return;
    const thread = this.openThread();
    if (thread && message.chatRoomId === inboxThreadId(communityId, thread.member.userId)) {
      this.conversation.append(message);
      this.api.markInboxThreadRead(communityId, thread.id).subscribe({ error: (error: unknown) => console.error('Failed to mark the thread read', error) });
    }
    this.reloadQuietly();
  }

  private closeThread(): void {
    this.leaveThread();
    this.openThread.set(null);
    this.conversation.close();
    this.reply.set('');
    this.replyError.set('');
  }

  // ----- member search above the list

  protected searchInput(text: string): void {
    this.search.set(text);
    const communityId = this.communityId;
    if (!communityId) return;
    if (text.trim() === '') {
      this.dropdownOpen.set(false);
      this.memberSearch.clear();
      void this.loadThreads(false);
      return;
    }
    this.dropdownOpen.set(true);
    this.memberSearch.schedule(communityId, text);
  }

  protected searchNow(): void {
    const communityId = this.communityId;
    if (!communityId) return;
    if (this.search().trim() === '') {
      void this.loadThreads(false);
      return;
    }
    this.dropdownOpen.set(true);
    void this.memberSearch.run(communityId, this.search());
  }

  protected searchBlurred(): void {
    if (this.dropdownTimer !== null) clearTimeout(this.dropdownTimer);
    this.dropdownTimer = setTimeout(() => {
      this.dropdownTimer = null;
      this.dropdownOpen.set(false);
    }, DROPDOWN_CLOSE_DELAY_MS);
  }

  protected async chooseMember(member: CommunityMember): Promise<void> {
    const communityId = this.communityId;
    if (!communityId) return;
    this.search.set('');
    this.dropdownOpen.set(false);
    this.memberSearch.clear();
    const listed = this.threads().find((thread) => thread.member.userId === member.userId);
    if (listed) {
      void this.open(listed);
      return;
    }
    const outcome = await settle(this.api.getOrCreateInboxThread(communityId, member.userId), (answer) => answer.thread, {
      fallback: 'Failed to open the conversation',
      accept: (answer) => !!answer.thread,
    });
    if (!outcome.ok || !outcome.value || communityId !== this.communityId) return;
    const thread = outcome.value;
    this.threads.update((rows) => (rows.some((row) => row.id === thread.id) ? rows : [thread, ...rows]));
    void this.open(thread);
  }

  // ----- broadcast

  protected openBroadcast(): void {
    this.closeThread();
    this.broadcastOpen.set(true);
    this.broadcastText.set('');
    this.sendToAll.set(true);
    this.chosen.set([]);
    this.pickerText.set('');
    this.picker.clear();
    this.broadcastResult.set('');
  }

  protected closeBroadcast(): void {
    this.broadcastOpen.set(false);
    this.picker.clear();
  }

  protected chooseSpecific(): void {
    this.sendToAll.set(false);
    if (this.communityId) this.picker.schedule(this.communityId, this.pickerText());
  }

  protected pickerInput(text: string): void {
    this.pickerText.set(text);
    if (this.communityId) this.picker.schedule(this.communityId, text);
  }

  protected addMember(member: CommunityMember): void {
    this.chosen.update((members) => (members.some((chosen) => chosen.userId === member.userId) ? members : [...members, member]));
  }

  protected removeMember(member: CommunityMember): void {
    this.chosen.update((members) => members.filter((chosen) => chosen.userId !== member.userId));
  }

  protected async sendBroadcast(): Promise<void> {
    const communityId = this.communityId;
    const content = this.broadcastText().trim();
    if (!communityId || !content || this.broadcasting()) return;
    const sendToAll = this.sendToAll();
    const memberIds = sendToAll ? [] : this.chosen().map((member) => member.userId);
    if (!sendToAll && memberIds.length === 0) {
      this.broadcastResult.set('Choose at least one member');
      return;
    }
    this.broadcasting.set(true);
    this.broadcastResult.set('');
    const outcome = await settle(this.api.broadcastInboxMessage(communityId, { content, sendToAll, memberIds }), (answer) => Number(answer.sentCount) || 0, {
      fallback: 'Failed to send broadcast',
      errorFallback: 'Failed to send broadcast',
    });
    this.broadcasting.set(false);
    if (communityId !== this.communityId) return;
    if (!outcome.ok) {
      this.broadcastResult.set(outcome.message);
      return;
    }
    this.broadcastResult.set(`Message sent to ${outcome.value} member(s)`);
    this.broadcastText.set('');
    this.reloadQuietly();
  }

  // ----- settings

  protected async toggleEnabled(): Promise<void> {
    const record = this.shell.selectedAdminCommunity();
    if (!record) return;
    const next = !this.enabled();
    this.enabled.set(next);
    const saved = await saveInboxSettings(this.settingsApi, this.shell, record, { supportInboxEnabled: next, supportInboxLabel: this.label() });
    if (!saved && this.shell.selectedAdminCommunity()?.id === record.id) this.enabled.set(!next);
  }

  protected labelInput(text: string): void {
    this.label.set(text);
    this.labelNote.set('');
    if (this.labelTimer !== null) clearTimeout(this.labelTimer);
    this.labelTimer = setTimeout(() => {
      this.labelTimer = null;
      const label = this.label().trim();
      const record = this.shell.selectedAdminCommunity();
      if (label && record) void saveInboxSettings(this.settingsApi, this.shell, record, { supportInboxEnabled: this.enabled(), supportInboxLabel: label });
    }, LABEL_SAVE_DELAY_MS);
  }

  /** The field keeps only the first 50 characters of a longer paste; say so. */
  protected labelPasted(event: ClipboardEvent): void {
    const pasted = event.clipboardData?.getData('text') ?? '';
    const field = event.target as HTMLInputElement;
    const selected = (field.selectionEnd ?? 0) - (field.selectionStart ?? 0);
    if (field.value.length - selected + pasted.length > INBOX_LABEL_MAX) this.labelNote.set(`The link label can be at most ${INBOX_LABEL_MAX} characters`);
  }

  // ----- groups and scrolling

  private leaveThread(): void {
    const joined = this.joinedThread;
    this.joinedThread = null;
    if (joined) void this.hub.leaveInboxThread(joined);
  }

  private leaveGroups(): void {
    this.leaveThread();
    const own = this.ownAdminGroup;
    this.ownAdminGroup = null;
    // The shell's own administrator group keeps its badge live after this page is gone.
    if (own && this.shell.inboxAdminGroup() !== own) void this.hub.leaveInboxAdmin(own);
  }

  private scrollToEnd(): void {
    this.messageColumn()?.scrollToEnd();
  }
}
