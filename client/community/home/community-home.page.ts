import { ChangeDetectionStrategy, Component, computed, DestroyRef, inject, signal } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { ActivatedRoute, ParamMap, Router } from '@angular/router';
import { settle } from '../../core/api/request-state';
import { ShellState } from '../../core/main/shell-state.service';
import { readCommunityHome } from '../../core/records/community-home';
import { BrowserReturnWatcher } from '../../core/desktop/browser-return-watcher';
import { StorageService } from '../../core/session/storage.service';
import { CommunityAlbumsTabComponent } from './community-albums-tab.component';
import { CommunityChatTabComponent } from './community-chat-tab.component';
import { CommunityCheckoutState } from './community-checkout-state';
import { CommunityCoursesTabComponent } from './community-courses-tab.component';
import { CommunityEventsState } from './community-events-state';
import { CommunityEventsTabComponent } from './community-events-tab.component';
import { CommunityFilesTabComponent } from './community-files-tab.component';
import { CommunityGettingStartedTabComponent } from './community-getting-started-tab.component';
import { CommunityHeroComponent } from './community-hero.component';
import { CommunityHomeSidebarComponent } from './community-home-sidebar.component';
import { CommunityHomeApi } from './community-home.api';
import { CommunityChatRoom, CommunityCourseCard, CommunityFileFolder, CommunityHome, CommunityPhotoAlbum } from './community-home-records';
import { CommunityMediaState } from './community-media-state';
import { CommunityMembershipBoxComponent } from './community-membership-box.component';
import { CommunityMembershipTabComponent } from './community-membership-tab.component';
import { CommunityPodcastsTabComponent } from './community-podcasts-tab.component';
import { CommunityPostsState } from './community-posts-state';
import { CommunityPostsTabComponent } from './community-posts-tab.component';
import { CommunityShopTabComponent } from './community-shop-tab.component';
import { CommunityTabBarComponent } from './community-tab-bar.component';
import {
  CHECKOUT_KEYS,
  CheckoutBanner,
  checkoutResultKey,
  CommunityTab,
  decideTab,
  DEFAULT_TAB,
  readCheckoutReturn,
  readHomeQuery,
  visibleTabs,
} from './community-tabs';
import { CommunityVideosTabComponent } from './community-videos-tab.component';

const BANNER_MS = 5000;
const NOT_FOUND = 'Community not found';
const tabKey = (communityId: string) => `community_tab_${communityId}`;
const welcomeKey = (communityId: string) => `welcome_seen_${communityId}`;

/** A member's home in one community: hero, tabs over its content, and a sidebar of facts. */
@Component({
  selector: 'app-community-home',
  providers: [CommunityPostsState, CommunityEventsState, CommunityCheckoutState, CommunityMediaState, BrowserReturnWatcher],
  imports: [
    CommunityHeroComponent,
    CommunityTabBarComponent,
    CommunityHomeSidebarComponent,
    CommunityPostsTabComponent,
    CommunityCoursesTabComponent,
    CommunityFilesTabComponent,
    CommunityChatTabComponent,
    CommunityEventsTabComponent,
    CommunityAlbumsTabComponent,
    CommunityVideosTabComponent,
    CommunityPodcastsTabComponent,
    CommunityShopTabComponent,
    CommunityMembershipTabComponent,
    CommunityMembershipBoxComponent,
    CommunityGettingStartedTabComponent,
  ],
  template: `
    <div class="page">
      @if (banner(); as shown) {
        <div class="nw-banner" [class.success]="shown.kind === 'success'" role="status">
          <span>{{ shown.text }}</span>
          <button type="button" class="nw-banner-dismiss" aria-label="Dismiss" (click)="banner.set(null)">×</button>
        </div>
      }
      @if (joinError()) {
        <div class="nw-banner error" role="alert">
          <span>{{ joinError() }}</span>
          <button type="button" class="nw-banner-dismiss" aria-label="Dismiss" (click)="joinError.set('')">×</button>
        </div>
      }
      @if (checkout.checkoutError(); as message) {
        <div class="nw-banner error" role="alert">
          <span>{{ message }}</span>
          <button type="button" class="nw-banner-dismiss" aria-label="Dismiss" (click)="checkout.dismissError()">×</button>
        </div>
      }
      @if (checkout.checkoutNotice(); as notice) {
        <div class="nw-banner" role="status">
          <span>{{ notice }}</span>
          <button type="button" class="nw-banner-dismiss" aria-label="Dismiss" (click)="checkout.dismissNotice()">×</button>
        </div>
      }

      @if (home(); as c) {
        <app-community-hero [home]="c" [joining]="joining()" (join)="join()" />
        <div class="layout">
          <div class="main">
            <app-community-tab-bar [tabs]="tabs()" [active]="activeTab()" (choose)="choose($event)" />
            <div class="tab-body" role="tabpanel" [attr.aria-label]="activeLabel()">
              <h2 class="visually-hidden">{{ activeLabel() }}</h2>
              @switch (activeTab()) {
                @case ('getting-started') {
                  <app-community-getting-started-tab [welcomePage]="c.welcomePage" />
                }
                @case ('courses') {
                  <app-community-courses-tab [courses]="c.courses" (open)="openCourse($event)" (locked)="openMembership()" />
                }
                @case ('files') {
                  <app-community-files-tab [folders]="c.fileFolders" (open)="openFolder($event)" (locked)="openMembership()" />
                }
                @case ('chat') {
                  <app-community-chat-tab [rooms]="c.chatRooms" (open)="openRoom($event)" (locked)="openMembership()" />
                }
                @case ('events') {
                  <app-community-events-tab (locked)="openMembership()" />
                }
                @case ('membership') {
                  <app-community-membership-tab [home]="c" (locked)="openMembership()" />
                }
                @case ('albums') {
                  <app-community-albums-tab [albums]="c.photoAlbums" (open)="openAlbum($event)" (locked)="openMembership()" />
                }
                @case ('videos') {
                  <app-community-videos-tab [home]="c" (locked)="openMembership()" />
                }
                @case ('podcasts') {
                  <app-community-podcasts-tab [home]="c" (locked)="openMembership()" />
                }
                @case ('shop') {
                  <app-community-shop-tab [home]="c" (locked)="openMembership()" />
                }
              }
              <!-- Kept while other tabs show: a long list is costly to tear down and to build again. -->
              <app-community-posts-tab [hidden]="activeTab() !== 'posts'" [communityId]="c.id" [isMember]="c.isMember === true" (locked)="openMembership()" />
            </div>
          </div>
          <app-community-home-sidebar class="sidebar" [home]="c" [active]="activeTab()" (choose)="choose($event)">
            @if (c.plans.length > 0) {
              <app-community-membership-box membershipBox [home]="c" />
            }
          </app-community-home-sidebar>
        </div>
      } @else if (error()) {
        <div class="state error" role="alert">
          <p>{{ error() }}</p>
          <button type="button" class="nw-button primary small" (click)="retry()"> Try Again </button>
        </div>
      } @else {
        <p class="state"><span class="spinner" aria-hidden="true"></span> Loading community...</p>
      }
    </div>
  `,
  styles: `
    :host {
      display: block;
      height: 100%;
      overflow-y: auto;
    }
    .page {
      max-width: 1200px;
      margin: 0 auto;
      padding: 20px 24px 40px;
    }
    .layout {
      display: grid;
      grid-template-columns: minmax(0, 1fr) 280px;
      gap: 24px;
      margin-top: 16px;
    }
    .tab-body {
      padding-top: 16px;
    }
    .state {
      padding: 24px 0;
      color: var(--text-secondary);
    }
    .state.error p {
      color: var(--text-primary);
    }
    @media (max-width: 900px) {
      .layout {
        grid-template-columns: minmax(0, 1fr);
      }
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CommunityHomePage {
  private readonly route = inject(ActivatedRoute);
  private readonly router = inject(Router);
  private readonly shell = inject(ShellState);
  private readonly storage = inject(StorageService);
  private readonly homeApi = inject(CommunityHomeApi);
  private readonly posts = inject(CommunityPostsState);
  private readonly events = inject(CommunityEventsState);
  private readonly media = inject(CommunityMediaState);
  protected readonly checkout = inject(CommunityCheckoutState);
  private readonly returnWatcher = inject(BrowserReturnWatcher);

  protected readonly home = signal<CommunityHome | null>(null);
  protected readonly error = signal('');
  protected readonly activeTab = signal<CommunityTab>(DEFAULT_TAB);
  protected readonly banner = signal<CheckoutBanner | null>(null);
  protected readonly joinError = signal('');
  protected readonly joining = signal(false);
  protected readonly tabs = computed(() => {
    const home = this.home();
    return home ? visibleTabs(home) : [];
  });
  protected readonly activeLabel = computed(() => this.tabs().find((entry) => entry.tab === this.activeTab())?.label ?? 'Posts');

  private communityId = '';
  /** The tab the address asked for, kept for the load's decision after the address is cleaned. */
  private askedTab: CommunityTab | null = null;
  private loadNumber = 0;
  private bannerTimer: ReturnType<typeof setTimeout> | undefined;

  constructor() {
    const destroyRef = inject(DestroyRef);
    this.route.paramMap.pipe(takeUntilDestroyed()).subscribe((params) => {
      const id = params.get('id') ?? '';
      if (id !== this.communityId) this.open(id);
    });
    this.route.queryParamMap.pipe(takeUntilDestroyed()).subscribe((params) => this.readQuery(params));
    this.checkout.browserHandoff.pipe(takeUntilDestroyed()).subscribe(() => this.reloadWhenBack());
    destroyRef.onDestroy(() => clearTimeout(this.bannerTimer));
  }

  private open(id: string): void {
    this.communityId = id;
    this.askedTab = null;
    this.activeTab.set(DEFAULT_TAB);
    this.banner.set(null);
    this.joinError.set('');
    this.joining.set(false);
    this.home.set(null);
    void this.load(id, false);
  }

  private async load(id: string, fresh: boolean): Promise<void> {
    const number = ++this.loadNumber;
    if (!fresh) this.error.set('');
    const outcome = await settle(this.shell.communityHomeRequest(id, fresh), (answer) => answer.community ?? null, {
      fallback: NOT_FOUND,
      errorFallback: 'Failed to load community',
      notFound: NOT_FOUND,
    });
    // Only the latest load of the community on show counts.
    if (number !== this.loadNumber || id !== this.communityId) return;
    if (!outcome.ok || !outcome.value) {
      // A failed reload keeps the page as it was.
      if (!this.home()) this.error.set(outcome.ok ? NOT_FOUND : outcome.message);
      return;
    }
    const home = readCommunityHome(outcome.value) as CommunityHome;
    this.home.set(home);
    this.error.set('');
    if (fresh) this.shell.acceptCommunityHome(id, home);
    this.posts.reset(id, home.posts, home.postCount ?? 0);
    this.events.reset(id, home.events, home.eventCount ?? 0);
    this.media.reset(home);
    this.checkout.reset(id);
    this.decideTab(home);
  }

  private decideTab(home: CommunityHome): void {
    const id = home.id || this.communityId;
    const decision = decideTab({
      home,
      askedTab: this.askedTab,
      storedTab: this.storage.get(tabKey(this.communityId)),
      welcomeSeenOnDevice: this.storage.get(welcomeKey(this.communityId)) === 'true',
      currentTab: this.activeTab(),
    });
    this.askedTab = null;
    if (decision.marksWelcomeSeen) {
      this.storage.set(welcomeKey(this.communityId), 'true');
      // Only a courtesy to the server: not retried, and its failure changes nothing here.
      this.homeApi.markWelcomePageSeen(id).subscribe({ error: () => undefined });
    }
    this.activate(decision.tab);
  }

  private readQuery(params: ParamMap): void {
    const query = readHomeQuery(params);
    if (query.tab) {
      this.askedTab = query.tab;
      this.activate(query.tab);
      if (query.eventsView) this.events.requestView(query.eventsView, query.calendar?.year, query.calendar?.month);
    }
    const checkoutReturn = readCheckoutReturn(params);
    if (checkoutReturn.banner) {
      this.showBanner(checkoutReturn.banner);
      if (checkoutReturn.banner.reloads && this.home()) void this.load(this.communityId, true);
    }
    const removed = [...query.consumed, ...(checkoutReturn.present ? CHECKOUT_KEYS : [])];
    if (removed.length > 0) {
      const queryParams = Object.fromEntries(removed.map((key) => [key, null]));
      void this.router.navigate([], { relativeTo: this.route, queryParams, queryParamsHandling: 'merge', replaceUrl: true });
    }
  }

  private showBanner(banner: CheckoutBanner): void {
    this.banner.set(banner);
    clearTimeout(this.bannerTimer);
    this.bannerTimer = setTimeout(() => this.banner.set(null), BANNER_MS);
  }

  private activate(tab: CommunityTab): void {
    this.activeTab.set(tab);
    if (tab === 'videos') this.media.openVideos();
    if (tab === 'podcasts') this.media.openPodcasts();
  }

  protected choose(tab: CommunityTab): void {
    const home = this.home();
    if (tab === 'courses' && home?.courses.length === 1 && home.courses[0]!.isFree) {
      this.openCourse(home.courses[0]!);
      return;
    }
    this.activate(tab);
    this.storage.set(tabKey(this.communityId), tab);
  }

  protected openMembership(): void {
    this.activate('membership');
  }

  protected retry(): void {
    void this.load(this.communityId, true);
  }

  protected async join(): Promise<void> {
    if (this.joining()) return;
    const id = this.communityId;
    this.joining.set(true);
    this.joinError.set('');
    const outcome = await settle(this.homeApi.joinCommunity(id), () => true, { fallback: 'Failed to join community' });
    if (id !== this.communityId) return;
    if (!outcome.ok) {
      this.joining.set(false);
      this.joinError.set(outcome.message);
      return;
    }
    // Busy until the reload shows the member badge: a click meanwhile would join again.
    await this.load(id, true);
    this.joining.set(false);
    void this.shell.fetchMyCommunities();
  }

  protected openCourse(course: CommunityCourseCard): void {
    void this.router.navigate(['/app/community', this.communityId, 'course', course.id]);
  }

  protected openFolder(folder: CommunityFileFolder): void {
    void this.router.navigate(['/app/community', this.communityId, 'files', folder.id]);
  }

  protected openAlbum(album: CommunityPhotoAlbum): void {
    void this.router.navigate(['/app/community', this.communityId, 'albums', album.id]);
  }

  protected openRoom(room: CommunityChatRoom): void {
    this.shell.openChannel({ id: room.id, name: room.name });
  }

  /**
   * The checkout went on in the user's browser: once they come back the community is read again,
   * and when what they started to buy is now theirs, the page says so as after a return from the web.
   */
  private reloadWhenBack(): void {
    const id = this.communityId;
    const subject = this.checkout.checkoutSubject();
    this.returnWatcher.watch(async () => {
      if (id !== this.communityId) return;
      await this.load(id, true);
      const home = this.home();
      const result = home && subject ? checkoutResultKey(home, subject) : null;
      if (!result || id !== this.communityId) return;
      void this.shell.fetchMyCommunities();
      void this.router.navigate([], { relativeTo: this.route, queryParams: { [result]: 'success' }, replaceUrl: true });
    });
  }
}
