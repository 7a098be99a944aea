import { computed, inject, Injectable, signal } from '@angular/core';
import { Router } from '@angular/router';
import { finalize, Observable, shareReplay, Subject } from 'rxjs';
import { CommunityHomeAnswer } from '../api/platform-answers';
import { ApiService } from '../api/api.service';
import { settle } from '../api/request-state';
import { CommunityHomeData, readCommunityHome } from '../records/community-home';
import { CommunitySummary } from '../records/community-summary';
import { isAdminRole, roleOf } from '../records/member-role';
import { AuthService } from '../session/auth.service';
import { DEFAULT_ADMIN_TITLE, adminPageTitle } from './admin-page-title';
import { restoreSectionStates, saveSectionStates, SectionStates } from './admin-section-states';
import { addressPath, communityIdOf, isAtOrBelow, isBareCommunityHome } from './community-address';
import { HOME_ENTRY, isPlaceholderFor, placeholderEntry, SidebarCommunity, sidebarEntries, sidebarEntry } from './sidebar-community';

const COMMUNITIES_FAILED = "Couldn't load your communities.";
const COMMUNITY_HOME_FAILED = "Couldn't load this community.";

export const SELECTED_ADMIN_COMMUNITY_KEY = 'selectedAdminCommunityId';
const CREATE_COMMUNITY_ADDRESS = '/app/admin/create-community';

function readStoredAdminId(): string | null {
  try {
    return localStorage.getItem(SELECTED_ADMIN_COMMUNITY_KEY);
  } catch {
    return null;
  }
}

export function storeAdminId(id: string | null): void {
  try {
    if (id) localStorage.setItem(SELECTED_ADMIN_COMMUNITY_KEY, id);
    else localStorage.removeItem(SELECTED_ADMIN_COMMUNITY_KEY);
  } catch {
    // The choice then lasts for this run only.
  }
}

/**
 * The signed-in shell's shared state: the user's communities, which one is current for members
 * and which one is administered, the mode the address puts the shell in, and the current
 * community's home data for the sidebar. One instance per shell (provided by `MainPage`);
 * signed-in pages inject it to read `selectedAdminCommunity`, `adminCommunities` and
 * `communityHomeData`.
 *
 * Messaging plugs in through the streams below (hub groups, chat rooms, the support inbox).
 */
@Injectable()
export class ShellState {
  private readonly api = inject(ApiService);
  private readonly auth = inject(AuthService);
  private readonly router = inject(Router);

  readonly user = this.auth.user;

  readonly ownedCommunities = signal<CommunitySummary[]>([]);
  readonly hasCommunity = signal(false);
  readonly loadingCommunities = signal(false);
  /** Why the user's communities could not be loaded; the previous lists stay meanwhile. */
  readonly communitiesError = signal<string | null>(null);
  /** Why the current community's home data could not be loaded (its page offers to try again). */
  readonly communityHomeError = signal<string | null>(null);
  readonly adminCommunities = computed(() => this.ownedCommunities().filter((community) => isAdminRole(roleOf(community))));
  readonly selectedAdminCommunity = signal<CommunitySummary | null>(null);

  readonly communities = signal<SidebarCommunity[]>([HOME_ENTRY]);
  readonly selectedCommunity = signal<SidebarCommunity>(HOME_ENTRY);
  readonly communityHomeData = signal<CommunityHomeData | null>(null);

  readonly adminMode = signal(false);
  readonly communityHomeMode = signal(false);
  /** The chat room shown in the main region (kept by the chat feature). */
  readonly selectedChannel = signal<{ id: string; name: string } | null>(null);
  private homeRequest: { id: string; call: Observable<CommunityHomeAnswer> } | null = null;
  /** Pick lists the member has opened, by community: their unread markers stay off whatever home data arrives later. */
  private readonly seenPickLists = new Map<string, Set<string>>();
  readonly editorMode = signal(false);
  readonly profileMode = signal(false);
  readonly notificationsMode = signal(false);
  readonly creatingCommunity = signal(false);
  /** Direct-message mode; entered and drawn by the direct messages feature. */
  readonly dmMode = signal(false);
  readonly discoverMode = computed(
    () =>
      !this.adminMode() && !this.communityHomeMode() && !this.editorMode() && !this.profileMode() && !this.notificationsMode() &&
      !this.creatingCommunity() && !this.dmMode() && this.selectedCommunity().isHome,
  );
  /** The routed page fills the main region; otherwise it shows the chat or a conversation. */
  readonly showsRoutedPage = computed(
    () =>
      !this.dmMode() &&
      (this.creatingCommunity() || this.editorMode() || this.adminMode() || this.discoverMode() || this.communityHomeMode() ||
        this.profileMode() || this.notificationsMode()),
  );

  readonly adminPageTitle = signal(DEFAULT_ADMIN_TITLE);
  readonly sectionStates = signal<SectionStates>({});
  readonly mobileSidebarOpen = signal(false);
  readonly memberSwitcherOpen = signal(false);
  readonly adminSwitcherOpen = signal(false);
  /** Conversations with unread direct messages (kept by the direct messages feature). */
  readonly unreadConversationCount = signal(0);
  /** The member's support-inbox thread in the current community is unread (kept by the support inbox). */
  readonly memberInboxUnread = signal(false);
  /** Unread support-inbox threads of the administered community (kept by the support inbox). */
  readonly inboxAdminUnreadCount = signal(0);
  /** The community whose support-inbox administrator group the shell holds (pages leave only groups they joined). */
  readonly inboxAdminGroup = signal<string | null>(null);
  /** The desktop host's version, shown at the bottom of the context sidebar (set by the desktop integration). */
  readonly appVersion = signal('');

  private readonly adminChosen = new Subject<CommunitySummary>();
  private readonly communityOpening = new Subject<string>();
  private readonly communityLeaving = new Subject<string>();
  private readonly channelLeaving = new Subject<void>();
  private readonly channelRequests = new Subject<string>();
  private readonly directMessagesEntering = new Subject<void>();
  private enteringDirectMessages: Promise<void> | null = null;

  /** A community became the administered one: its support-inbox admin group is joined. */
  readonly adminCommunityChosen: Observable<CommunitySummary> = this.adminChosen.asObservable();
  /** A community became current: its chat rooms load (and its hub group is joined once the hub is ready). */
  readonly communityOpened: Observable<string> = this.communityOpening.asObservable();
  /** The current community is being left: unread polling stops, its hub group and selected room are left. */
  readonly communityLeft: Observable<string> = this.communityLeaving.asObservable();
  /** A navigation leaves the selected chat channel. */
  readonly channelLeft: Observable<void> = this.channelLeaving.asObservable();
  /** A chat room was chosen (sidebar, the community's page, a notification): the chat opens it. */
  readonly channelRequested: Observable<string> = this.channelRequests.asObservable();
  /** Direct-message mode was switched on: its conversations load. */
  readonly directMessagesEntered: Observable<void> = this.directMessagesEntering.asObservable();

  private previousUrl = '';

  restoreSectionStates(): void {
    this.sectionStates.set(restoreSectionStates());
  }

  toggleSection(title: string): void {
    this.sectionStates.update((states) => ({ ...states, [title]: !(states[title] ?? true) }));
    saveSectionStates(this.sectionStates());
  }

  /** Loads the user's communities and decides the administered one; failures keep what is shown and say so. */
  async fetchMyCommunities(preferNewest = false): Promise<void> {
    this.loadingCommunities.set(true);
    try {
      const outcome = await settle(this.api.getMyCommunities(), (answer) => (Array.isArray(answer.communities) ? answer.communities : []), {
        fallback: COMMUNITIES_FAILED,
      });
      if (!outcome.ok) {
        this.communitiesError.set(outcome.message);
        return;
      }
      this.communitiesError.set(null);
      const list = outcome.value;
      if (list.length === 0) {
        this.hasCommunity.set(false);
        return;
      }
      this.ownedCommunities.set(list);
      this.hasCommunity.set(true);
      this.chooseAdminCommunity(preferNewest);
      this.communities.set(sidebarEntries(list));
      const id = communityIdOf(this.router.url);
      const entry = id ? this.communities().find((candidate) => candidate.id === id) : undefined;
      if (entry) {
        this.selectedCommunity.set(entry);
        this.openCommunity(entry.id);
      }
    } finally {
      this.loadingCommunities.set(false);
    }
  }

  private chooseAdminCommunity(preferNewest: boolean): void {
    const admins = this.adminCommunities();
    const current = this.selectedAdminCommunity();
    if (admins.length === 0) {
      this.selectedAdminCommunity.set(null);
      storeAdminId(null);
      return;
    }
    const stored = admins.find((community) => community.id === readStoredAdminId());
    let choice: CommunitySummary | undefined;
    if (preferNewest) choice = stored ?? admins[admins.length - 1];
    else if (!current || !admins.some((community) => community.id === current.id)) choice = stored ?? admins[0];
    else choice = admins.find((community) => community.id === current.id);
    if (!choice) return;
    this.selectedAdminCommunity.set(choice);
    if (choice.id !== current?.id) {
      storeAdminId(choice.id);
      this.adminChosen.next(choice);
    }
  }

  /** The admin switcher's choice; every admin page works on it. */
  pickAdminCommunity(community: CommunitySummary): void {
    this.selectedAdminCommunity.set(community);
    storeAdminId(community.id);
    this.adminChosen.next(community);
    this.closeSwitchers();
    void this.router.navigateByUrl('/app/admin/dashboard');
  }

  /**
   * A change an administration page made to one of the user's communities (a save, a new icon or
   * banner): merged over the record in the list, the sidebar entry and, when it is the one being
   * administered, the selection, so the rail and the switchers show it at once. Fields the change
   * lacks keep their values; a community that is no longer selected does not become selected again.
   */
  updateAdminCommunity(id: string, fields: Partial<CommunitySummary>): void {
    const change = { ...fields, id };
    let merged: CommunitySummary | undefined;
    this.ownedCommunities.update((list) =>
      list.map((community) => (community.id === id ? (merged = { ...community, ...change }) : community)),
    );
    const selected = this.selectedAdminCommunity();
    if (selected?.id === id) this.selectedAdminCommunity.set({ ...selected, ...change });
    const listed = merged ?? (selected?.id === id ? this.selectedAdminCommunity() : null);
    if (!listed) return;
    const entry = sidebarEntry(listed);
    this.communities.update((entries) => entries.map((candidate) => (candidate.id === id && !candidate.isHome ? entry : candidate)));
    if (this.selectedCommunity().id === id && !this.selectedCommunity().isHome) this.selectedCommunity.set(entry);
  }

  /** Makes a sidebar entry current: home goes to /app, a community to its home. */
  selectCommunity(entry: SidebarCommunity): void {
    this.dmMode.set(false);
    const previous = this.selectedCommunity();
    if (!previous.isHome) this.communityLeaving.next(previous.id);
    this.selectedCommunity.set(entry);
    this.mobileSidebarOpen.set(false);
    this.closeSwitchers();
    if (entry.isHome) {
      this.communityHomeData.set(null);
      this.communityHomeMode.set(false);
      void this.router.navigateByUrl('/app');
      return;
    }
    this.communityHomeMode.set(true);
    this.openCommunity(entry.id);
    void this.router.navigate(['/app/community', entry.id]);
  }

  /** A rail row: the current community's row only returns to its home. */
  chooseFromRail(entry: SidebarCommunity): void {
    if (entry.id === this.selectedCommunity().id) void this.router.navigate(['/app/community', entry.id]);
    else this.selectCommunity(entry);
  }

  exploreCommunities(): void {
    this.dmMode.set(false);
    this.selectedCommunity.set(HOME_ENTRY);
    this.closeSwitchers();
    void this.router.navigateByUrl('/app/explore');
  }

  backToDiscover(): void {
    this.adminMode.set(false);
    this.exploreCommunities();
  }

  /**
   * The rail's "Direct Messages" row, a bell entry or a profile's message button. The shell goes
   * to /app and every completed navigation ends the mode: it is switched on once that settled.
   * The community's groups are left; the conversation list and view belong to direct messages.
   */
  enterDirectMessages(): Promise<void> {
    if (this.dmMode()) return Promise.resolve();
    this.enteringDirectMessages ??= (async () => {
      const previous = this.selectedCommunity();
      if (!previous.isHome) this.communityLeaving.next(previous.id);
      this.communityHomeData.set(null);
      this.closeMobileSidebar();
      try {
        await this.router.navigateByUrl('/app');
      } catch {
        // The mode does not depend on the address.
      }
      this.dmMode.set(true);
      this.directMessagesEntering.next();
    })().finally(() => (this.enteringDirectMessages = null));
    return this.enteringDirectMessages;
  }

  closeSwitchers(): void {
    this.memberSwitcherOpen.set(false);
    this.adminSwitcherOpen.set(false);
  }

  closeMobileSidebar(): void {
    this.mobileSidebarOpen.set(false);
    this.closeSwitchers();
  }

  /** The shell's reaction to every completed navigation (and once to the address it opens on). */
  onNavigation(url: string): void {
    const path = addressPath(url);
    this.adminMode.set(path === '/app/admin' || path.startsWith('/app/admin/'));
    this.communityHomeMode.set(path.startsWith('/app/community/'));

    const wasCreating = this.previousUrl !== '' && addressPath(this.previousUrl) === CREATE_COMMUNITY_ADDRESS;
    this.creatingCommunity.set(path === CREATE_COMMUNITY_ADDRESS);
    // A community just created becomes the administered one on the next admin page.
    if (wasCreating && this.adminMode() && !this.creatingCommunity()) void this.fetchMyCommunities(true);
    this.previousUrl = url;

    this.closeMobileSidebar();
    this.dmMode.set(false);
    if (!isBareCommunityHome(url)) this.channelLeaving.next();

    this.profileMode.set(['/app/profile', '/app/memberships', '/app/certificates'].includes(path));
    this.notificationsMode.set(path === '/app/notifications');
    // A status post belongs to no community: like the home feed, it is shown whatever was selected.
    if (path === '/app' || isAtOrBelow(url, '/app/explore') || isAtOrBelow(url, '/app/my-communities') || isAtOrBelow(url, '/app/status')) {
      this.selectedCommunity.set(HOME_ENTRY);
    }
    this.editorMode.set(path === '/app/admin/content/new' || path.startsWith('/app/admin/content/edit/'));
    if (this.adminMode()) this.adminPageTitle.set(adminPageTitle(url));

    const id = communityIdOf(url);
    if (id && id !== this.selectedCommunity().id) {
      const entry = this.communities().find((candidate) => candidate.id === id && !candidate.isHome) ?? placeholderEntry(id);
      this.selectedCommunity.set(entry);
      this.openCommunity(id);
    }
  }

  private openCommunity(id: string): void {
    this.communityOpening.next(id);
    void this.loadCommunityHome(id);
  }

  /**
   * The home of a community, one request while it is on its way: the page and the sidebar open a
   * community at the same moment and read the same answer. `fresh` asks anew (after joining or paying).
   */
  communityHomeRequest(id: string, fresh = false): Observable<CommunityHomeAnswer> {
    if (!fresh && this.homeRequest?.id === id) return this.homeRequest.call;
    const call: Observable<CommunityHomeAnswer> = this.api.getCommunityHome(id).pipe(
      finalize(() => {
        if (this.homeRequest?.call === call) this.homeRequest = null;
      }),
      shareReplay({ bufferSize: 1, refCount: false }),
    );
    this.homeRequest = { id, call };
    return call;
  }

  /** Home data for the sidebar; an answer for a community that is no longer current is dropped. */
  async loadCommunityHome(id: string): Promise<void> {
    this.communityHomeData.set(null);
    this.communityHomeError.set(null);
    const outcome = await settle(this.communityHomeRequest(id), (answer) => answer.community ?? null, { fallback: COMMUNITY_HOME_FAILED });
    if (this.selectedCommunity().id !== id) return;
    // The sidebar then shows no content section; the community's page says why.
    if (!outcome.ok || !outcome.value) {
      this.communityHomeError.set(outcome.ok ? COMMUNITY_HOME_FAILED : outcome.message);
      return;
    }
    this.acceptCommunityHome(id, readCommunityHome(outcome.value));
  }

  /** A home the community's page loaded again (after joining or paying) also updates the sidebar. */
  acceptCommunityHome(id: string, data: CommunityHomeData): void {
    if (this.selectedCommunity().id !== id) return;
    this.communityHomeError.set(null);
    this.communityHomeData.set(this.withSeenPickLists(id, data));
    const current = this.selectedCommunity();
    if (isPlaceholderFor(current, id)) {
      const entry = sidebarEntry({ ...data, id });
      this.selectedCommunity.set(entry);
    }
  }

  /**
   * The member opened a pick list of the current community: its unread marker goes now, and stays
   * gone when a home answer asked for before the list was read (or a refreshed one) comes in.
   */
  markPickListSeen(listId: string): void {
    const community = this.selectedCommunity();
    if (community.isHome) return;
    const seen = this.seenPickLists.get(community.id) ?? new Set<string>();
    seen.add(listId);
    this.seenPickLists.set(community.id, seen);
    // The home data shown always belongs to the selected community (it is emptied when another is opened).
    const data = this.communityHomeData();
    if (data) this.communityHomeData.set(this.withSeenPickLists(community.id, data));
  }

  private withSeenPickLists(communityId: string, data: CommunityHomeData): CommunityHomeData {
    const seen = this.seenPickLists.get(communityId);
    if (!seen || !data.stockPickLists.some((list) => seen.has(list.id) && (list.unseenCount ?? 0) !== 0)) return data;
    return { ...data, stockPickLists: data.stockPickLists.map((list) => (seen.has(list.id) ? { ...list, unseenCount: 0 } : list)) };
  }

  /** A chat room chosen by the member: the main region shows the chat instead of the page. */
  openChannel(room: { id: string; name: string }): void {
    this.dmMode.set(false);
    this.communityHomeMode.set(false);
    this.selectedChannel.set(room);
    this.channelRequests.next(room.id);
  }

  /** "Community Home" while the address already is the home: the page comes back in front of the chat. */
  showCommunityHome(): void {
    this.dmMode.set(false);
    this.communityHomeMode.set(true);
  }

}
