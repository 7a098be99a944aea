import { computed, DestroyRef, effect, inject, Injectable, signal, untracked } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { DOCUMENT } from '@angular/common';
import { settle } from '../../core/api/request-state';
import { ShellState } from '../../core/main/shell-state.service';
import { isAdminRole, isPaidOrAbove, roleOf } from '../../core/records/member-role';
import { AuthService } from '../../core/session/auth.service';
import { ChatEngine } from '../chat/chat-engine';
import { firstUnreadId } from '../chat/chat-list-rules';
import { ChatHubService } from '../hub/chat-hub.service';
import { allChannels, ChannelSidebar, ChatChannel, ChatRoomMember, defaultChannel, readChannelSidebar } from './channel-records';
import { ChatApi } from './chat.api';
import { channelOperations } from './channel-operations';

export const MESSAGE_POLL_MS = 15000;
export const UNREAD_POLL_MS = 30000;
/** A room asked for by a notification of another community is looked for once its list may be there. */
export const ROOM_SEARCH_FIRST_MS = 300;
export const ROOM_SEARCH_EVERY_MS = 200;
export const ROOM_SEARCH_TRIES = 25;
export const SCROLL_TO_MESSAGE_AFTER_MS = 500;

const EMPTY_SIDEBAR: ChannelSidebar = { groups: [], ungroupedRooms: [] };

/**
 * The member's chat in the current community: its room list, unread marks and last-read times,
 * the open room with its messages (one `ChatEngine`), the members panel, and the ways back to
 * the server's state while the hub is away (polling, refreshing on every return). One per shell.
 */
@Injectable()
export class ChannelChatState {
  private readonly api = inject(ChatApi);
  private readonly hub = inject(ChatHubService);
  private readonly auth = inject(AuthService);
  private readonly shell = inject(ShellState);
  private readonly document = inject(DOCUMENT);

  readonly engine = new ChatEngine({
    me: () => {
      const user = this.auth.user();
      return user
        ? { userId: user.id, firstName: user.firstName, lastName: user.lastName, profileImageUrl: user.profileImageUrl ?? null, profileColor: user.profileColor ?? null, role: this.role() }
        : null;
    },
    // Read means seen: the window is shown and the chat, not a page, is in front of it.
    visible: () => this.document.visibilityState !== 'hidden' && this.chatInFront(),
    typing$: this.hub.userTyping$,
  });

  readonly communityId = signal<string | null>(null);
  readonly sidebar = signal<ChannelSidebar>(EMPTY_SIDEBAR);
  readonly roomsLoading = signal(false);
  readonly collapsedChannelGroups = signal<ReadonlySet<string>>(new Set());
  readonly unreadChannelIds = signal<ReadonlySet<string>>(new Set());
  readonly channelLastReadAt = signal<Readonly<Record<string, string>>>({});
  /** The open room's last-read time when it was opened: "NEW" stands before what came after. */
  readonly dividerLastReadAt = signal<string | null>(null);
  readonly notificationEnabledRoomIds = signal<ReadonlySet<string>>(new Set());
  readonly selectedChannel = signal<ChatChannel | null>(null);

  readonly showMembersPanel = signal(false);
  readonly roomMembers = signal<ChatRoomMember[]>([]);
  readonly membersLoading = signal(false);
  readonly onlineUserIds = signal<ReadonlySet<string>>(new Set());
  private readonly memberCache = new Map<string, ChatRoomMember[]>();

  /** The member's role in the current community. */
  readonly role = computed(() => {
    const id = this.communityId();
    const home = this.shell.communityHomeData();
    if (home && typeof home.userRole === 'number') return roleOf(home);
    return roleOf(this.shell.ownedCommunities().find((community) => community.id === id));
  });
  readonly canModerate = computed(() => isAdminRole(this.role()));
  readonly mayMention = computed(() => isPaidOrAbove(this.role()));
  readonly composerLocked = computed(() => this.selectedChannel()?.isAdminOnly === true && !isAdminRole(this.role()));
  readonly channelLocked = computed(() => this.selectedChannel()?.isLocked === true);
  /** The open room's messages are what the main region shows. */
  readonly chatInFront = computed(() => this.selectedChannel() !== null && !this.shell.showsRoutedPage() && !this.shell.dmMode());

  private roomsGeneration = 0;
  /** A room asked for before the community's list had arrived. */
  private requestedRoomId: string | null = null;
  private roomSearch: ReturnType<typeof setTimeout> | null = null;
  private scrollTimer: ReturnType<typeof setTimeout> | null = null;

  constructor() {
    const destroyRef = inject(DestroyRef);
    this.shell.communityOpened.pipe(takeUntilDestroyed()).subscribe((id) => void this.openCommunity(id));
    this.shell.communityLeft.pipe(takeUntilDestroyed()).subscribe(() => this.leaveCommunity());
    this.shell.channelLeft.pipe(takeUntilDestroyed()).subscribe(() => this.leaveChannel());
    this.shell.channelRequested.pipe(takeUntilDestroyed()).subscribe((roomId) => this.requestChannel(roomId));
    // Direct messages take the chat area: the room is left, as on a community change.
    effect(() => {
      if (this.shell.dmMode()) untracked(() => this.leaveChannel());
    });
    // What arrived while a page was in front of the chat is read once the chat comes forward.
    effect(() => {
      if (this.chatInFront()) untracked(() => this.engine.becameVisible());
    });

    this.hub.messageReceived$.pipe(takeUntilDestroyed()).subscribe((message) => {
      if (message.communityId !== 'dm') this.engine.applyLive(message);
    });
    this.hub.reactionUpdated$.pipe(takeUntilDestroyed()).subscribe((summary) => this.engine.applyReactions(summary));
    this.hub.unreadStateChanged$.pipe(takeUntilDestroyed()).subscribe((roomId) => {
      if (roomId !== this.selectedChannel()?.id) this.unreadChannelIds.update((ids) => new Set(ids).add(roomId));
    });
    this.hub.userOnline$.pipe(takeUntilDestroyed()).subscribe((userId) => this.onlineUserIds.update((ids) => new Set(ids).add(userId)));
    this.hub.userOffline$.pipe(takeUntilDestroyed()).subscribe((userId) =>
      this.onlineUserIds.update((ids) => {
        const next = new Set(ids);
        next.delete(userId);
        return next;
      }),
    );
    // Every return of the connection, automatic or through the manual loop.
    this.hub.reconnected$.pipe(takeUntilDestroyed()).subscribe(() => void this.refreshCurrentChat());

    const onVisibility = () => {
      if (this.document.visibilityState === 'hidden') return;
      this.engine.becameVisible();
      void this.refreshCurrentChat();
    };
    this.document.addEventListener('visibilitychange', onVisibility);
    destroyRef.onDestroy(() => {
      this.document.removeEventListener('visibilitychange', onVisibility);
      for (const poll of this.polls) clearInterval(poll);
      this.polls = [];
      this.cancelTimers();
      this.engine.destroy();
    });
  }

  private polls: ReturnType<typeof setInterval>[] = [];

  /** One message poll and one unread poll, from the first community on; they act only while the hub is down and the window is seen. */
  private startPolls(): void {
    if (this.polls.length > 0) return;
    const quiet = () => !this.hub.isConnected && this.document.visibilityState !== 'hidden';
    this.polls = [
      setInterval(() => {
        if (quiet()) void this.engine.refresh();
      }, MESSAGE_POLL_MS),
      setInterval(() => {
        const id = this.communityId();
        if (id && quiet()) void this.loadUnreadState(id);
      }, UNREAD_POLL_MS),
    ];
  }

  private cancelTimers(): void {
    if (this.roomSearch) clearTimeout(this.roomSearch);
    if (this.scrollTimer) clearTimeout(this.scrollTimer);
    this.roomSearch = null;
    this.scrollTimer = null;
  }

  /**
   * A community became current. Opened by its address, the shell announces no leaving of the
   * previous one: its room is left here. The same community again only reloads the list.
   */
  async openCommunity(id: string): Promise<void> {
    this.startPolls();
    if (this.communityId() !== id) {
      this.leaveChannel();
      this.unreadChannelIds.set(new Set());
      this.channelLastReadAt.set({});
      this.notificationEnabledRoomIds.set(new Set());
      this.sidebar.set(EMPTY_SIDEBAR);
      this.collapsedChannelGroups.set(new Set());
      this.communityId.set(id);
    }
    await this.loadChatRooms(id);
  }

  leaveCommunity(): void {
    this.leaveChannel();
    this.communityId.set(null);
    this.sidebar.set(EMPTY_SIDEBAR);
    this.unreadChannelIds.set(new Set());
    this.requestedRoomId = null;
  }

  /** The room list, then the unread state, then the default room (or the one asked for meanwhile), silently. */
  async loadChatRooms(communityId: string): Promise<void> {
    const generation = ++this.roomsGeneration;
    const current = () => generation === this.roomsGeneration && this.communityId() === communityId;
    this.roomsLoading.set(true);
    const outcome = await settle(this.api.getChatRoomsSidebar(communityId), readChannelSidebar, { fallback: "Couldn't load the chat rooms." });
    if (!current()) return;
    if (!outcome.ok) {
      this.roomsLoading.set(false);
      return;
    }
    const sidebar = outcome.value;
    this.sidebar.set(sidebar);
    this.notificationEnabledRoomIds.set(new Set(allChannels(sidebar).filter((room) => room.notificationsEnabled).map((room) => room.id)));
    this.roomsLoading.set(false);
    if (this.auth.isAuthenticated()) await this.loadUnreadState(communityId);
    if (!current()) return;
    const open = this.selectedChannel();
    const requested = this.requestedRoomId ? this.findChannel(this.requestedRoomId) : null;
    this.requestedRoomId = null;
    if (requested) this.selectChannel(requested, false);
    else if (open && this.findChannel(open.id)) this.selectedChannel.set(this.findChannel(open.id));
    else {
      const fallback = defaultChannel(sidebar);
      if (fallback) this.selectChannel(fallback, true);
    }
  }

  async loadUnreadState(communityId: string): Promise<void> {
    const outcome = await settle(this.api.getChatRoomUnreadState(communityId), (answer) => answer.roomStates ?? [], { fallback: 'unread state' });
    if (this.communityId() !== communityId) return;
    if (!outcome.ok) {
      console.error('[UnreadState] API error:', outcome.status, outcome.message);
      return;
    }
    const open = this.selectedChannel()?.id;
    this.unreadChannelIds.set(new Set(outcome.value.filter((state) => state.hasUnread && state.roomId !== open).map((state) => state.roomId)));
    const lastRead: Record<string, string> = { ...this.channelLastReadAt() };
    // A read time never goes back: a mark sent a moment ago may be newer than this answer.
    for (const state of outcome.value) if (state.lastReadAt && !(lastRead[state.roomId]! > state.lastReadAt)) lastRead[state.roomId] = state.lastReadAt;
    this.channelLastReadAt.set(lastRead);
  }

  findChannel(roomId: string): ChatChannel | null {
    return allChannels(this.sidebar()).find((room) => room.id === roomId) ?? null;
  }

  private requestChannel(roomId: string): void {
    const room = this.findChannel(roomId);
    if (room) this.selectChannel(room, false);
    else this.requestedRoomId = roomId;
  }

  /** A row of the room list: the chat comes in front of the community's page. */
  chooseChannel(room: ChatChannel): void {
    this.shell.openChannel({ id: room.id, name: room.name });
  }

  selectChannel(room: ChatChannel, silent: boolean): void {
    const communityId = this.communityId();
    if (!communityId) return;
    const previous = this.selectedChannel();
    if (previous && previous.id !== room.id) void this.hub.leaveRoom(previous.id);
    if (previous?.id !== room.id || !this.engine.operations) {
      if (!room.isLocked) void this.hub.joinRoom(room.id);
    }
    this.selectedChannel.set(room);
    this.shell.selectedChannel.set({ id: room.id, name: room.name });
    this.shell.mobileSidebarOpen.set(false);
    if (!silent) this.dropUnread(room.id);
    // Choosing the room already open keeps its "NEW": its read mark has moved on since it opened.
    if (previous?.id === room.id && this.engine.operations) return;
    this.dividerLastReadAt.set(this.channelLastReadAt()[room.id] ?? null);
    if (room.isLocked) {
      // Its messages are for higher roles: the view offers the upgrade instead.
      this.engine.close();
      return;
    }
    const opening = this.engine.open(channelOperations(this.api, this.hub, communityId, room.id, this.mayMention(), (roomId, at) => this.roomRead(roomId, at)));
    // "NEW" marks what came since the last visit: with nothing unread at opening, later arrivals get none.
    void opening.then(() => {
      if (this.selectedChannel()?.id === room.id && firstUnreadId(this.engine.messages(), this.dividerLastReadAt()) === null) this.dividerLastReadAt.set(null);
    });
    // Below Paid the list is not theirs to see; the panel says so instead.
    if (this.mayMention()) void this.loadMembers(room.id);
    else this.roomMembers.set([]);
  }

  private dropUnread(roomId: string): void {
    if (!this.unreadChannelIds().has(roomId)) return;
    this.unreadChannelIds.update((ids) => {
      const next = new Set(ids);
      next.delete(roomId);
      return next;
    });
  }

  /** Reading advances the room's last-read time too, so that "NEW" does not come back on reopening. */
  private roomRead(roomId: string, at: string): void {
    this.dropUnread(roomId);
    const known = this.channelLastReadAt()[roomId];
    if (!known || at > known) this.channelLastReadAt.update((times) => ({ ...times, [roomId]: at }));
  }

  leaveChannel(): void {
    const open = this.selectedChannel();
    if (open) void this.hub.leaveRoom(open.id);
    this.selectedChannel.set(null);
    this.shell.selectedChannel.set(null);
    this.showMembersPanel.set(false);
    this.dividerLastReadAt.set(null);
    this.engine.close();
  }

  async refreshCurrentChat(): Promise<void> {
    await this.engine.refresh();
    const id = this.communityId();
    if (id) await this.loadUnreadState(id);
  }

  async toggleRoomNotifications(room: ChatChannel): Promise<void> {
    const communityId = this.communityId();
    if (!communityId) return;
    const outcome = await settle(this.api.toggleChatRoomNotifications(communityId, room.id), (answer) => answer.notificationsEnabled === true, {
      fallback: "Couldn't change the notifications.",
    });
    if (!outcome.ok || this.communityId() !== communityId) return;
    this.notificationEnabledRoomIds.update((ids) => {
      const next = new Set(ids);
      if (outcome.value) next.add(room.id);
      else next.delete(room.id);
      return next;
    });
  }

  toggleChannelGroup(groupId: string): void {
    this.collapsedChannelGroups.update((ids) => {
      const next = new Set(ids);
      if (!next.delete(groupId)) next.add(groupId);
      return next;
    });
  }

  toggleMembersPanel(): void {
    this.showMembersPanel.update((shown) => !shown);
  }

  /** Shown from the cache at once, then as the server has them, if the room is still open. */
  async loadMembers(roomId: string): Promise<void> {
    const communityId = this.communityId();
    if (!communityId) return;
    const cached = this.memberCache.get(roomId);
    this.roomMembers.set(cached ?? []);
    this.membersLoading.set(!cached);
    const outcome = await settle(this.api.getChatRoomMembers(communityId, roomId), (answer) => answer.members ?? [], { fallback: 'members' });
    if (this.selectedChannel()?.id !== roomId) return;
    this.membersLoading.set(false);
    if (!outcome.ok) return;
    this.memberCache.set(roomId, outcome.value);
    this.roomMembers.set(outcome.value);
    this.onlineUserIds.set(new Set(outcome.value.filter((member) => member.isOnline).map((member) => member.userId)));
  }

  /**
   * A chat or mention entry was clicked. Another community is made current first; its room list
   * is then looked for 300 ms later and every 200 ms after, 25 times at most. The message is
   * scrolled to half a second after the room opened.
   */
  followRoomNotification(target: { roomId: string; communityId: string | null; messageId: string | null }): void {
    this.cancelTimers();
    const current = this.shell.selectedCommunity();
    const other = target.communityId && target.communityId !== (current.isHome ? null : current.id);
    if (other) {
      const entry = this.shell.communities().find((candidate) => !candidate.isHome && candidate.id === target.communityId);
      if (!entry) return;
      this.shell.selectCommunity(entry);
    }
    const look = (triesLeft: number) => {
      this.roomSearch = null;
      const room = this.communityId() === (target.communityId ?? this.communityId()) ? this.findChannel(target.roomId) : null;
      if (room) {
        this.requestedRoomId = null;
        this.chooseChannel(room);
        if (target.messageId) {
          const messageId = target.messageId;
          this.scrollTimer = setTimeout(() => {
            this.scrollTimer = null;
            this.engine.scrollToMessage(messageId);
          }, SCROLL_TO_MESSAGE_AFTER_MS);
        }
        return;
      }
      if (triesLeft > 0) this.roomSearch = setTimeout(() => look(triesLeft - 1), ROOM_SEARCH_EVERY_MS);
    };
    if (other) this.roomSearch = setTimeout(() => look(ROOM_SEARCH_TRIES - 1), ROOM_SEARCH_FIRST_MS);
    else look(0);
  }
}
