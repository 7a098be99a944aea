import { afterNextRender, ChangeDetectionStrategy, Component, computed, DestroyRef, inject } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { NavigationEnd, Router, RouterOutlet } from '@angular/router';
import { filter, firstValueFrom, Subscription } from 'rxjs';
import { ImageLightboxComponent } from '../../community/social/image-lightbox.component';
import { ReportDialogComponent } from '../../community/social/report-dialog.component';
import { ChannelChatComponent } from '../../messaging/channels/channel-chat.component';
import { ChannelChatState } from '../../messaging/channels/channel-chat-state';
import { ChannelListComponent } from '../../messaging/channels/channel-list.component';
import { ChatHubService } from '../../messaging/hub/chat-hub.service';
import { feedNotificationsFromHub } from '../../messaging/hub/hub-notification-feed';
import { DirectMessagesState } from '../../messaging/direct/direct-messages-state';
import { DmConversationListComponent } from '../../messaging/direct/dm-conversation-list.component';
import { DmConversationComponent } from '../../messaging/direct/dm-conversation.component';
import { isGuid } from '../records/guid';
import { ApiService } from '../api/api.service';
import { ConfirmDialogComponent } from '../components/confirm-dialog.component';
import { DesktopShellService } from '../desktop/desktop-shell.service';
import { DesktopUpdateBannerComponent } from '../desktop/desktop-update-banner.component';
import { WindowButtonsComponent } from '../desktop/window-buttons.component';
import { NotificationBellComponent } from '../notifications/notification-bell.component';
import { clickReads, notificationDestination } from '../notifications/notification-destination';
import { NotificationEntry } from '../notifications/notification-entry';
import { NotificationService } from '../notifications/notification.service';
import { isPaidOrAbove, roleOf } from '../records/member-role';
import { AuthService, LogoutCleanup } from '../session/auth.service';
import { isDesktopHost, isMobileShell } from '../shell/shell';
import { PUBLIC_WEB_SITE } from '../platform/platform-hosts';
import { AdminHeaderComponent } from './admin-header.component';
import { AdminNavigationComponent } from './admin-navigation.component';
import { BottomTabBarComponent } from './bottom-tab-bar.component';
import { CommunityRailComponent } from './community-rail.component';
import { CommunitySidebarComponent } from './community-sidebar.component';
import { CommunitySwitcherComponent } from './community-switcher.component';
import { ShellDialogs } from './shell-dialogs.service';
import { SetupChecklistComponent } from './setup-checklist.component';
import { ShellState } from './shell-state.service';
import { HOME_ENTRY } from './sidebar-community';
import { TopNavbarComponent } from './top-navbar.component';
import { InboxApi } from '../../messaging/inbox/inbox.api';
import { InboxShellFeed } from '../../messaging/inbox/inbox-shell-feed';
import { VerificationBannerComponent } from './verification-banner.component';

/**
 * The frame around every signed-in page: top bar, community rail, context sidebar, the routed
 * page, and the overlays the pages share. Its state lives in `ShellState` (one per shell).
 */
@Component({
  selector: 'app-main',
  imports: [
    RouterOutlet,
    TopNavbarComponent,
    BottomTabBarComponent,
    CommunityRailComponent,
    CommunitySwitcherComponent,
    CommunitySidebarComponent,
    AdminNavigationComponent,
    AdminHeaderComponent,
    SetupChecklistComponent,
    VerificationBannerComponent,
    ConfirmDialogComponent,
    NotificationBellComponent,
    DesktopUpdateBannerComponent,
    WindowButtonsComponent,
    ReportDialogComponent,
    ImageLightboxComponent,
    DmConversationListComponent,
    DmConversationComponent,
    ChannelListComponent,
    ChannelChatComponent,
  ],
  providers: [ShellState, ShellDialogs, ChannelChatState, DirectMessagesState],
  host: { '(document:keydown.escape)': 'closeDrawerOnEscape()' },
  template: `
    <app-top-navbar
      #topBar
      data-window-drag-region
      [showMenuButton]="true"
      (menuToggle)="state.mobileSidebarOpen.set(!state.mobileSidebarOpen())"
      (navigationLinkClick)="notifications.onNavLinkClick($event)"
    >
      <app-notification-bell
        topBarNotifications
        [open]="topBar.openPanel() === 'notifications'"
        (openChange)="bellToggled(topBar, $event)"
      />
      @if (showWindowButtons) {
        <app-window-buttons topBarWindowButtons />
      }
    </app-top-navbar>

    <div class="shell-body">
      @if (state.mobileSidebarOpen()) {
        <div class="sidebar-backdrop" (click)="state.closeMobileSidebar()"></div>
      }
      <div class="sidebars" [class.open]="state.mobileSidebarOpen()">
        <app-community-rail class="rail" />
        <aside class="context-sidebar">
          @if (state.adminMode() && !state.creatingCommunity()) {
            <app-community-switcher kind="admin" />
          } @else if (!state.adminMode() && !state.discoverMode() && !state.dmMode() && !state.selectedCommunity().isHome) {
            <app-community-switcher kind="member" />
          }
          <div class="sidebar-body">
            @if (state.creatingCommunity()) {
              <app-setup-checklist />
            } @else if (state.adminMode()) {
              <app-admin-navigation />
            } @else if (state.dmMode()) {
              @if (directMessagesLocked()) {
                <div class="dm-gate">
                  <strong>Membership Required</strong>
                  <p>Direct messaging is available to members with an active membership.</p>
                </div>
              } @else {
                <app-dm-conversation-list class="dm-list-slot" />
              }
            } @else if (state.discoverMode() || state.profileMode() || state.notificationsMode()) {
              @if (showGetTheApp) {
                <div class="get-app">
                  <div class="get-app-title">Take Nestwick <span>with you</span></div>
                  <button type="button" class="nw-button primary small" (click)="openDownloadPage()">Download Free →</button>
                </div>
              }
            } @else {
              <app-community-sidebar><app-channel-list communityChat /></app-community-sidebar>
            }
          </div>
          <div class="sidebar-bottom">
            @if (state.appVersion()) {
              <div class="version">v{{ state.appVersion() }}</div>
            }
            @if (state.adminMode()) {
              <button type="button" class="nw-button mode-button" (click)="state.backToDiscover()"> Back to Discover </button>
            } @else if (state.adminCommunities().length > 0) {
              <button type="button" class="nw-button mode-button" (click)="go('/app/admin/dashboard')"> Backstage Admin </button>
            } @else {
              <button type="button" class="nw-button mode-button" (click)="go('/app/admin/create-community')"> Create A Community </button>
            }
          </div>
        </aside>
      </div>

      <main class="shell-content" tabindex="-1">
        <app-desktop-update-banner />
        @if (state.adminMode() && !state.creatingCommunity() && !state.editorMode()) {
          <app-admin-header />
        }
        <app-verification-banner />
        <div class="routed" [hidden]="!state.showsRoutedPage()">
          <router-outlet />
        </div>
        @if (!state.showsRoutedPage()) {
          @if (state.dmMode()) {
            <!-- Out of the shell's first JavaScript like the channel view. -->
            @defer (prefetch on idle) {
              <app-dm-conversation class="conversation-slot" />
            } @placeholder {
              <div class="conversation-slot empty-state"></div>
            }
          } @else if (!channelChat.selectedChannel()) {
            <div class="chat-slot empty-state"><span class="hash">#</span><p>Select a channel to start chatting</p></div>
          }
        }
        <!-- The message view and composer: out of the shell's first JavaScript, fetched while the shell is idle. -->
        @defer (when showsChannel(); prefetch on idle) {
          @if (showsChannel()) {
            <app-channel-chat />
          }
        } @placeholder {
          @if (showsChannel()) {
            <div class="chat-slot empty-state"></div>
          }
        }
      </main>
    </div>

    <app-bottom-tab-bar />

    @if (dialogs.report(); as report) {
      <app-report-dialog
        [contentType]="report.contentType"
        [contentId]="report.contentId"
        [communityId]="report.communityId"
        [submitting]="report.submitting"
        [error]="report.error"
        (reported)="dialogs.submitReport($event)"
        (cancel)="dialogs.closeReport()"
      />
    }
    @if (dialogs.lightbox(); as lightbox) {
      <app-image-lightbox [images]="lightbox.images" [currentIndex]="lightbox.index" (close)="dialogs.closeLightbox()" />
    }
    @if (dialogs.confirm(); as request) {
      <app-confirm-dialog
        [title]="request.title"
        [message]="request.message"
        [icon]="request.icon"
        [actions]="request.actions"
        (action)="dialogs.settleConfirm($event)"
        (cancel)="dialogs.settleConfirm(null)"
      />
    }
  `,
  styles: `
    :host {
      display: block;
      height: 100%;
      background: var(--bg-primary);
    }
    .shell-body {
      position: fixed;
      top: 60px;
      left: 0;
      right: 0;
      bottom: 0;
      display: flex;
    }
    .sidebars {
      display: flex;
      flex: 0 0 auto;
      height: 100%;
      z-index: 20;
    }
    .rail {
      width: 232px;
    }
    .context-sidebar {
      width: 240px;
      height: 100%;
      display: flex;
      flex-direction: column;
      background: var(--bg-elevated);
      border-right: 1px solid var(--border-color);
    }
    .sidebar-body {
      flex: 1 1 auto;
      /* Lets the list scroll instead of pushing the bottom buttons out of the window. */
      min-height: 0;
      overflow-y: auto;
    }
    .sidebar-bottom {
      padding: 10px;
      border-top: 1px solid var(--border-color);
      display: flex;
      flex-direction: column;
      gap: 6px;
    }
    .version {
      font-size: 12px;
      color: var(--text-muted);
      text-align: center;
    }
    .mode-button {
      width: 100%;
    }
    .shell-content:focus {
      outline: none;
    }
    .shell-content {
      flex: 1 1 auto;
      min-width: 0;
      overflow: auto;
      position: relative;
      display: flex;
      flex-direction: column;
    }
    .routed {
      flex: 1 1 auto;
    }
    .routed[hidden] {
      display: none;
    }
    .empty-state {
      flex: 1 1 auto;
      display: flex;
      flex-direction: column;
      align-items: center;
      justify-content: center;
      color: var(--text-muted);
    }
    .hash {
      font-size: 56px;
      font-weight: 700;
    }
    .dm-gate {
      padding: 20px 14px;
      text-align: center;
      color: var(--text-secondary);
    }
    .get-app {
      margin: 12px;
      padding: 16px;
      border-radius: 12px;
      background: linear-gradient(135deg, #667eea 0%, #764ba2 100%);
      color: #fff;
    }
    .get-app-title {
      font-weight: 800;
      margin-bottom: 10px;
    }
    .get-app-title span {
      display: block;
      font-weight: 400;
    }
    .sidebar-backdrop {
      display: none;
    }
    @media (max-width: 768px) {
      .shell-body {
        bottom: 60px;
      }
      .sidebars {
        position: fixed;
        top: 60px;
        /* Above the bottom tab bar, so that the drawer's last entries can be reached. */
        bottom: 60px;
        height: auto;
        left: 0;
        transform: translateX(-100%);
        transition: transform 0.2s;
        z-index: 200;
      }
      .sidebars.open {
        transform: none;
        box-shadow: 8px 0 24px rgba(0, 0, 0, 0.4);
      }
      .sidebars:not(.open) {
        visibility: hidden;
      }
      .sidebar-backdrop {
        display: block;
        position: fixed;
        inset: 60px 0 0 0;
        background: rgba(0, 0, 0, 0.5);
        z-index: 150;
      }
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class MainPage {
  protected readonly state = inject(ShellState);
  protected readonly dialogs = inject(ShellDialogs);
  private readonly api = inject(ApiService);
  private readonly auth = inject(AuthService);
  private readonly router = inject(Router);
  private readonly destroyRef = inject(DestroyRef);
  private readonly hub = inject(ChatHubService);
  protected readonly notifications = inject(NotificationService);
  /** Created with the shell, before the opening address opens a community, so that it hears that. */
  protected readonly channelChat = inject(ChannelChatState);
  /** Created with the shell: live direct messages arrive in every mode. */
  private readonly directMessages = inject(DirectMessagesState);
  private readonly desktop = inject(DesktopShellService);
  /** The support inbox's badge, dot and bell entries; its streams are heard from the start. */
  private readonly inboxFeed = new InboxShellFeed(this.hub, inject(InboxApi), this.state, this.notifications, () => this.auth.user()?.id ?? null);
  protected readonly showWindowButtons = this.desktop.showWindowControls;

  private readonly openingUrl: string;
  private readonly openingNavigationPending: boolean;
  /** The latest hub step; later hub calls run after it has settled. */
  private signalRReady: Promise<void> = Promise.resolve();
  private hubHandlers: Subscription | null = null;
  /** The shell may be destroyed while a hub step is under way: later steps and handlers must not outlive it. */
  private destroyed = false;
  /** The community whose support-inbox administrator group this shell joined. */
  private inboxAdminGroup: string | null = null;

  protected readonly showGetTheApp = !isDesktopHost() && !isMobileShell();
  protected readonly showsChannel = computed(() => !this.state.showsRoutedPage() && !this.state.dmMode() && this.channelChat.selectedChannel() !== null);
  /** Direct messages need a paid (or higher) role somewhere; the mobile shell decides this itself. */
  protected readonly directMessagesLocked = computed(
    () => !isMobileShell() && !this.state.ownedCommunities().some((community) => isPaidOrAbove(roleOf(community))),
  );

  private readonly logoutCleanup: LogoutCleanup = async () => {
    await this.hub.stop();
  };

  constructor() {
    // Before the opening address is read, which may already open a community.
    this.state.communityOpened.pipe(takeUntilDestroyed()).subscribe((id) =>
      this.afterHubReady(async () => {
        await this.hub.start();
        await this.hub.joinCommunity(id);
        this.subscribeHubHandlers();
      }, '[SignalR] Failed to start — real-time features disabled, falling back to polling:'),
    );
    this.state.communityOpened.pipe(takeUntilDestroyed()).subscribe((id) => this.inboxFeed.refreshDot(id));
    this.state.communityLeft.pipe(takeUntilDestroyed()).subscribe((id) => this.afterHubReady(() => this.hub.leaveCommunity(id)));
    this.state.adminCommunityChosen.pipe(takeUntilDestroyed()).subscribe((community) => this.joinInboxAdminGroup(community.id));
    this.router.events
      .pipe(
        filter((event): event is NavigationEnd => event instanceof NavigationEnd),
        takeUntilDestroyed(),
      )
      .subscribe((event) => {
        this.state.onNavigation(event.urlAfterRedirects);
        this.followDmUserId(event.urlAfterRedirects);
      });
    // The address the shell opens on (its own navigation may still be under way).
    const opening = this.router.currentNavigation()?.finalUrl;
    this.openingUrl = opening ? this.router.serializeUrl(opening) : this.router.url;
    // An opening navigation still under way ends with a NavigationEnd, which is followed above.
    this.openingNavigationPending = opening !== undefined && opening !== null;
    this.state.onNavigation(this.openingUrl);
    void this.open();
    // Arriving from the sign-in form (or a reload), keyboard users start in the page, not at the top of the document.
    afterNextRender(() => {
      const focused = document.activeElement;
      if (!focused || focused === document.body) document.querySelector<HTMLElement>('app-main main.shell-content')?.focus({ preventScroll: true });
    });
  }

  /**
   * The opening sequence, in order. Later features add their steps where marked: desktop
   * integration at 2, the hub (started behind its ready signal) at 7, direct messages and the
   * support inbox at 8, notification and visibility subscriptions at 9.
   */
  private async open(): Promise<void> {
    // 1. Mobile-shell hooks (back button, deep links, offline, resume, push): not in this client.
    // 2. Desktop host: notification permission, deep links, API warm-up, version (the update
    //    banner listens for updates itself), and live entries mirrored as desktop notifications.
    if (this.desktop.isDesktopHost) this.openDesktop();
    // 3. Sign-out clean-up (stops the hub connection).
    this.auth.registerLogoutCleanup(this.logoutCleanup);
    this.destroyRef.onDestroy(() => {
      this.destroyed = true;
      this.auth.unregisterLogoutCleanup(this.logoutCleanup);
      this.hubHandlers?.unsubscribe();
      this.hubHandlers = null;
      this.inboxFeed.stop();
      const group = this.inboxAdminGroup;
      this.inboxAdminGroup = null;
      this.state.inboxAdminGroup.set(null);
      void (async () => {
        if (group) await this.hub.leaveInboxAdmin(group);
        await this.hub.stop();
      })();
    });
    // 4.
    this.state.restoreSectionStates();
    // 5.
    const communities = this.state.fetchMyCommunities();
    // 6. The server's copy of the user refreshes e-mail confirmation, interests and the rest.
    if (this.auth.isAuthenticated()) void this.refreshProfile();
    // 7. Hub connection and its events.
    if (this.auth.isAuthenticated()) {
      this.afterHubReady(async () => {
        await this.hub.start();
        this.subscribeHubHandlers();
      }, '[SignalR] Failed to start:');
    }
    // 8. Direct-message conversations (seeding notifications) and the support-inbox unread state.
    void this.directMessages.start();
    // 9. Notification clicks, navigation-link clicks, the dmUserId query parameter, page visibility.
    this.notifications.notificationClick$.pipe(takeUntilDestroyed(this.destroyRef)).subscribe((entry) => this.followNotificationClick(entry));
    this.notifications.navLinkClick$.pipe(takeUntilDestroyed(this.destroyRef)).subscribe((path) => this.followNavigationLink(path));
    if (!this.openingNavigationPending) this.followDmUserId(this.openingUrl);
    await communities;
  }

  private openDesktop(): void {
    void this.desktop.initNotifications();
    void this.desktop.initDeepLinks(this.router);
    void this.desktop.prewarmApiConnection();
    this.desktop.appVersion().then(
      (version) => version && this.state.appVersion.set(version),
      () => undefined,
    );
    this.notifications.liveEntries$
      .pipe(takeUntilDestroyed(this.destroyRef))
      .subscribe((entry) => void this.desktop.sendNotification(entry.title, entry.message ?? ''));
  }

  /** The bell shares the top bar's panels: opening it closes the user menu; its closing never closes that menu. */
  protected bellToggled(topBar: TopNavbarComponent, open: boolean): void {
    if (open) topBar.openPanel.set('notifications');
    else if (topBar.openPanel() === 'notifications') topBar.closePanels();
  }

  /** Chains a hub step behind the previous one; a failure is only logged. Nothing runs once the shell is gone. */
  private afterHubReady(step: () => Promise<void>, failure = '[SignalR] Hub call failed:'): void {
    this.signalRReady = this.signalRReady
      .then(() => (this.destroyed ? undefined : step()))
      .catch((error: unknown) => console.error(failure, error));
  }

  /** Only once, and never after the shell is destroyed (a start may finish after that). */
  private subscribeHubHandlers(): void {
    if (this.destroyed) return;
    this.hubHandlers ??= feedNotificationsFromHub(this.hub, this.notifications);
  }

  /**
   * Joined directly rather than behind the hub's ready chain: the hub keeps a join asked for
   * while disconnected and makes it once connected.
   */
  private joinInboxAdminGroup(communityId: string): void {
    if (this.destroyed || this.inboxAdminGroup === communityId) return;
    const previous = this.inboxAdminGroup;
    this.inboxAdminGroup = communityId;
    this.state.inboxAdminGroup.set(communityId);
    if (previous) void this.hub.leaveInboxAdmin(previous);
    void this.hub.joinInboxAdmin(communityId);
    this.inboxFeed.refreshBadge(communityId);
  }

  /** Where a notification leads; opening a conversation or a room belongs to their views. */
  private followNotificationClick(entry: NotificationEntry): void {
    this.state.profileMode.set(false);
    this.state.notificationsMode.set(false);
    this.state.communityHomeMode.set(false);
    const reads = clickReads(entry);
    if (reads.inList) this.notifications.markAsRead(entry.id);
    if (reads.onServer) this.api.markNotificationRead(entry.id).subscribe({ error: () => undefined });
    const current = this.state.selectedCommunity();
    const destination = notificationDestination(entry, { adminMode: this.state.adminMode(), currentCommunityId: current.isHome ? null : current.id });
    switch (destination.kind) {
      case 'conversation':
        void this.directMessages.followNotification(entry);
        return;
      case 'room':
        this.state.dmMode.set(false);
        this.channelChat.followRoomNotification(destination);
        return;
      case 'address':
        void this.router.navigateByUrl(destination.url);
        return;
      case 'none':
        return;
    }
  }

  /**
   * A profile's "Message" button leads here with `dmUserId`: the parameter leaves the address
   * (the history entry is replaced, so Back does not return to it) and the conversation with that
   * user opens. A malformed id is only removed.
   */
  private followDmUserId(url: string): void {
    const tree = this.router.parseUrl(url);
    const userId = tree.queryParams['dmUserId'];
    if (userId === undefined) return;
    const { dmUserId: _removed, ...rest } = tree.queryParams;
    tree.queryParams = rest;
    void this.router.navigateByUrl(tree, { replaceUrl: true }).then(() => {
      if (typeof userId === 'string' && isGuid(userId)) void this.directMessages.startWithUser(userId);
    });
  }

  /** A top-level link (top bar, logo, "View all notifications") sets the modes for its path. */
  private followNavigationLink(path: string): void {
    this.state.dmMode.set(false);
    this.state.communityHomeMode.set(false);
    this.state.profileMode.set(['/app/profile', '/app/memberships', '/app/certificates'].includes(path));
    this.state.notificationsMode.set(path === '/app/notifications');
    if (['/app', '/app/explore', '/app/my-communities'].includes(path)) this.state.selectedCommunity.set(HOME_ENTRY);
  }

  private async refreshProfile(): Promise<void> {
    const session = this.auth.sessionGeneration;
    try {
      const answer = await firstValueFrom(this.api.getProfile());
      if (answer?.success === true && answer.user) this.auth.updateUserOfSession(session, answer.user);
    } catch {
      // The cached user stays.
    }
  }

  /** The drawer of narrow windows closes on Escape and gives the focus back to its menu button. */
  protected closeDrawerOnEscape(): void {
    if (!this.state.mobileSidebarOpen()) return;
    this.state.closeMobileSidebar();
    document.querySelector<HTMLElement>('app-top-navbar button.menu')?.focus();
  }

  protected go(path: string): void {
    void this.router.navigateByUrl(path);
  }

  protected openDownloadPage(): void {
    this.desktop.openUrl(`${PUBLIC_WEB_SITE}/download`);
  }
}

