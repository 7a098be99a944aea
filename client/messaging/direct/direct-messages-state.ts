import { computed, DestroyRef, effect, inject, Injectable, signal, untracked } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { DOCUMENT } from '@angular/common';
import { settle } from '../../core/api/request-state';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { ShellState } from '../../core/main/shell-state.service';
import { directMessageEntry, LiveMessage, shortMessage } from '../../core/notifications/live-notification-entries';
import { NotificationEntry } from '../../core/notifications/notification-entry';
import { NotificationService } from '../../core/notifications/notification.service';
import { isAdminRole, isPaidOrAbove, roleOf } from '../../core/records/member-role';
import { AuthService } from '../../core/session/auth.service';
import { PeopleApi } from '../../community/people/people.api';
import { ChatEngine } from '../chat/chat-engine';
import { readChatMessage } from '../chat/chat-message';
import { ChatHubService } from '../hub/chat-hub.service';
import { directMessageOperations } from './direct-message-operations';
import { DmConversation, dmFullName, DmUser, readConversations } from './direct-message-records';
import { DirectMessagesApi } from './direct-messages.api';
import { OneAtATime } from './one-at-a-time';

export const USER_SEARCH_DELAY_MS = 300;
/** A conversation asked for by a notification is looked for 300 ms after a reload, then every 200 ms, 25 times at most. */
export const CONVERSATION_SEARCH_FIRST_MS = 300;
export const CONVERSATION_SEARCH_EVERY_MS = 200;
export const CONVERSATION_SEARCH_TRIES = 25;

/**
 * Direct-message mode of the shell: the conversation list with its unread marks, the open
 * conversation (one `ChatEngine`), starting conversations, blocking, and live messages of every
 * conversation wherever the member is in the shell. One per shell.
 */
@Injectable()
export class DirectMessagesState {
  private readonly api = inject(DirectMessagesApi);
  private readonly people = inject(PeopleApi);
  private readonly hub = inject(ChatHubService);
  private readonly auth = inject(AuthService);
  private readonly shell = inject(ShellState);
  private readonly dialogs = inject(ShellDialogs);
  private readonly notifications = inject(NotificationService);
  private readonly document = inject(DOCUMENT);

  readonly conversations = signal<DmConversation[]>([]);
  readonly selected = signal<DmConversation | null>(null);
  readonly loading = signal(false);
  readonly showUserPicker = signal(false);
  readonly userSearch = signal('');
  readonly userSearchResults = signal<DmUser[]>([]);
  readonly userSearchLoading = signal(false);
  /** Why a start, block or unblock was refused, in the server's words; the next attempt clears it. */
  readonly notice = signal('');
  readonly unreadCount = computed(() => this.conversations().filter((conversation) => conversation.hasUnread).length);
  /** Starting conversations needs a paid role somewhere. */
  readonly mayStart = computed(() => this.shell.ownedCommunities().some((community) => isPaidOrAbove(roleOf(community))));
  readonly mayAttach = computed(() => this.shell.ownedCommunities().some((community) => isAdminRole(roleOf(community))));

  /** The open conversation is what the member sees: the mode is on and the window shown. */
  private readonly seen = () => this.shell.dmMode() && this.selected() !== null && this.document.visibilityState !== 'hidden';

  readonly engine = new ChatEngine({
    me: () => {
      const user = this.auth.user();
      return user
        ? { userId: user.id, firstName: user.firstName, lastName: user.lastName, profileImageUrl: user.profileImageUrl ?? null, profileColor: user.profileColor ?? null }
        : null;
    },
    visible: () => this.seen(),
    typing$: this.hub.userTyping$,
  });

  private listGeneration = 0;
  private searchGeneration = 0;
  private searchTimer: ReturnType<typeof setTimeout> | null = null;
  private lookup: ReturnType<typeof setTimeout> | null = null;
  private starting = false;
  private blocking = false;
  /** Messages already announced or seen: an edit, a deletion or a video update of one is never news. */
  private readonly known = new Set<string>();
  private readonly reloads = new OneAtATime(() => this.loadConversations(false, false));

  constructor() {
    effect(() => this.shell.unreadConversationCount.set(this.unreadCount()));
    // Leaving the mode (a community, another view) closes the conversation.
    effect(() => {
      if (!this.shell.dmMode()) untracked(() => this.closeConversation());
    });
    this.shell.directMessagesEntered.pipe(takeUntilDestroyed()).subscribe(() => void this.loadConversations(true, true));
    this.hub.messageReceived$.pipe(takeUntilDestroyed()).subscribe((message) => {
      if (message.communityId === 'dm') this.receive(message, false);
    });
    this.hub.dmNotification$.pipe(takeUntilDestroyed()).subscribe((record) => this.receive(record, true));
    this.hub.reactionUpdated$.pipe(takeUntilDestroyed()).subscribe((summary) => this.engine.applyReactions(summary));
    // Every return of the connection, automatic or through the manual loop.
    this.hub.reconnected$.pipe(takeUntilDestroyed()).subscribe(() => {
      void this.reloads.run();
      void this.engine.refresh();
    });
    const onVisibility = () => {
      if (this.document.visibilityState === 'hidden') return;
      this.engine.becameVisible();
    };
    this.document.addEventListener('visibilitychange', onVisibility);
    inject(DestroyRef).onDestroy(() => {
      this.document.removeEventListener('visibilitychange', onVisibility);
      this.cancelTimers();
      this.engine.destroy();
    });
  }

  private cancelTimers(): void {
    if (this.searchTimer) clearTimeout(this.searchTimer);
    if (this.lookup) clearTimeout(this.lookup);
    this.searchTimer = null;
    this.lookup = null;
  }

  /** The shell's opening step: the list (which also fills the bell) without the spinner. */
  start(): Promise<void> {
    return this.reloads.run();
  }

  /** Reloads after messages: one at a time, at most one waiting. */
  reload(): Promise<void> {
    return this.reloads.run();
  }

  /**
   * The list as the server has it; an older answer never replaces a newer one. The open
   * conversation stays read while it is seen; the bell is refreshed and every group joined.
   */
  async loadConversations(spinner: boolean, selectFirst: boolean): Promise<void> {
    const generation = ++this.listGeneration;
    if (spinner) this.loading.set(true);
    const outcome = await settle(this.api.getDmConversations(), readConversations, { fallback: "Couldn't load the conversations." });
    if (generation !== this.listGeneration) return;
    this.loading.set(false);
    if (!outcome.ok) return;
    const open = this.selected();
    const seen = this.seen();
    const list = outcome.value.map((conversation) => (seen && conversation.id === open?.id ? { ...conversation, hasUnread: false } : conversation));
    this.conversations.set(list);
    if (open) {
      const fresh = list.find((conversation) => conversation.id === open.id);
      if (fresh) this.selected.set(fresh);
    }
    for (const conversation of list) void this.hub.joinDmConversation(conversation.id);
    await this.notifications.loadStored();
    const current = this.selected();
    // The server stores an entry for every message, also for those read in the open conversation.
    if (current && this.seen()) this.notifications.markConversationRead(current.id, current.conversationId);
    if (selectFirst && !this.selected() && this.shell.dmMode() && list.length > 0) void this.selectConversation(list[0]!);
  }

  async selectConversation(conversation: DmConversation): Promise<void> {
    if (!this.shell.dmMode()) await this.shell.enterDirectMessages();
    const open = this.selected();
    this.selected.set(conversation);
    this.shell.mobileSidebarOpen.set(false);
    if (open?.id === conversation.id && this.engine.operations) return;
    void this.hub.joinDmConversation(conversation.id);
    await this.engine.open(directMessageOperations(
        this.api,
        this.hub,
        conversation,
        (read) => this.conversationRead(read),
        () => void this.reloads.run(),
      ));
  }

  /** The engine marked the conversation read (on opening, or once it is seen again). */
  private conversationRead(conversation: DmConversation): void {
    if (this.conversations().some((known) => known.id === conversation.id && known.hasUnread)) {
      this.conversations.update((list) => list.map((known) => (known.id === conversation.id ? { ...known, hasUnread: false } : known)));
    }
    this.notifications.markConversationRead(conversation.id, conversation.conversationId);
  }

  private closeConversation(): void {
    this.cancelTimers();
    if (!this.selected() && !this.engine.operations) return;
    this.selected.set(null);
    this.engine.close();
  }

  /**
   * A live message of any conversation. Only a new message of someone else is announced, and
   * never one the member sees; an edit rewords its unread entry, a deletion takes it away.
   * `DmNotification` matters only for a conversation not listed yet (its group is not joined).
   */
  receive(record: unknown, direct: boolean): void {
    const message = readChatMessage(record);
    if (!message) return;
    const room = message.chatRoomId;
    const listed = this.conversations().find((conversation) => conversation.conversationId === room);
    if (direct && listed) return;
    const openHere = this.shell.dmMode() && this.selected()?.conversationId === room;
    if (openHere) this.engine.applyLive(record);
    const entryId = `dm_${message.id}`;
    const mine = message.author.userId !== '' && message.author.userId === this.auth.user()?.id;
    if (message.isDeleted) {
      this.notifications.removeNotification(entryId);
    } else if (message.editedAt || this.known.has(message.id)) {
      const entry = this.notifications.notifications().find((candidate) => candidate.id === entryId);
      if (entry?.isUnread && message.editedAt) this.notifications.updateNotification({ ...entry, message: shortMessage(message.content) });
    } else if (!mine && !(openHere && this.seen())) {
      if (listed) this.conversations.update((list) => list.map((known) => (known.id === listed.id ? { ...known, hasUnread: true } : known)));
      this.notifications.addNotification(directMessageEntry(record as LiveMessage, room));
    }
    this.known.add(message.id);
    void this.reloads.run();
  }

  /** A direct-message entry of the bell: its conversation, once the list holds it. */
  async followNotification(entry: NotificationEntry): Promise<void> {
    const roomId = entry.data?.roomId;
    if (!this.shell.dmMode()) await this.shell.enterDirectMessages();
    if (typeof roomId !== 'string') return;
    // Live entries name the room, stored ones the conversation.
    const find = () => this.conversations().find((conversation) => conversation.conversationId === roomId || conversation.id === roomId);
    this.cancelTimers();
    const found = find();
    if (found) {
      void this.selectConversation(found);
      return;
    }
    void this.reloads.run();
    const look = (triesLeft: number) => {
      this.lookup = null;
      const conversation = find();
      if (conversation) void this.selectConversation(conversation);
      else if (triesLeft > 0) this.lookup = setTimeout(() => look(triesLeft - 1), CONVERSATION_SEARCH_EVERY_MS);
    };
    this.lookup = setTimeout(() => look(CONVERSATION_SEARCH_TRIES - 1), CONVERSATION_SEARCH_FIRST_MS);
  }

  openUserPicker(): void {
    this.showUserPicker.set(true);
    this.userSearch.set('');
    void this.searchUsers('');
  }

  closeUserPicker(): void {
    this.showUserPicker.set(false);
    if (this.searchTimer) clearTimeout(this.searchTimer);
    this.searchTimer = null;
  }

  onSearchInput(text: string): void {
    this.userSearch.set(text);
    if (this.searchTimer) clearTimeout(this.searchTimer);
    this.searchTimer = setTimeout(() => {
      this.searchTimer = null;
      void this.searchUsers(text.trim());
    }, USER_SEARCH_DELAY_MS);
  }

  private async searchUsers(text: string): Promise<void> {
    const generation = ++this.searchGeneration;
    this.userSearchLoading.set(true);
    const outcome = await settle(this.api.searchDmUsers(text), (answer) => (Array.isArray(answer.users) ? answer.users : []), { fallback: "Couldn't search." });
    if (generation !== this.searchGeneration) return;
    this.userSearchLoading.set(false);
    if (outcome.ok) this.userSearchResults.set(outcome.value);
  }

  /** A picker row, or a profile's address with `dmUserId`: the conversation with that user, new or existing. */
  async startWithUser(userId: string): Promise<void> {
    if (this.starting) return;
    this.starting = true;
    this.closeUserPicker();
    if (!this.shell.dmMode()) await this.shell.enterDirectMessages();
    this.loading.set(true);
    try {
      const outcome = await settle(this.api.startDmConversation({ targetUserId: userId }), (answer) => answer.conversation ?? null, {
        fallback: "Couldn't start the conversation.",
      });
      if (!outcome.ok || !outcome.value) {
        if (!outcome.ok) this.notice.set(outcome.message);
        return;
      }
      this.notice.set('');
      const started = outcome.value;
      await this.loadConversations(false, false);
      void this.selectConversation(this.conversations().find((conversation) => conversation.id === started.id) ?? started);
    } finally {
      this.loading.set(false);
      this.starting = false;
    }
  }

  async blockUser(conversation: DmConversation): Promise<void> {
    if (this.blocking) return;
    const user = conversation.otherUser;
    const choice = await this.dialogs.openConfirm(
      'Block User',
      `Are you sure you want to block ${dmFullName(user)}? They will no longer be able to send you messages. You can unblock them from your profile settings.`,
      { icon: 'warning', actionLabel: 'Block' },
    );
    if (!choice) return;
    await this.changeBlock(user.userId, true);
  }

  unblockUser(conversation: DmConversation): Promise<void> {
    return this.changeBlock(conversation.otherUser.userId, false);
  }

  private async changeBlock(userId: string, blocked: boolean): Promise<void> {
    if (this.blocking) return;
    this.blocking = true;
    const call = blocked ? this.people.blockUser(userId) : this.people.unblockUser(userId);
    const outcome = await settle(call, () => true, { fallback: blocked ? "Couldn't block this user." : "Couldn't unblock this user." });
    this.blocking = false;
    if (!outcome.ok) {
      this.notice.set(outcome.message);
      return;
    }
    this.notice.set('');
    const mark = (conversation: DmConversation) => (conversation.otherUser.userId === userId ? { ...conversation, isBlocked: blocked } : conversation);
    this.conversations.update((list) => list.map(mark));
    const open = this.selected();
    if (open) this.selected.set(mark(open));
  }
}
