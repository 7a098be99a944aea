import { ChangeDetectionStrategy, Component, computed, DestroyRef, inject, signal } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { NgTemplateOutlet } from '@angular/common';
import { ActivatedRoute, Router, RouterLink } from '@angular/router';
import { ApiService } from '../../core/api/api.service';
import { settle } from '../../core/api/request-state';
import { compactCount } from '../../core/display/compact-count';
import { memberCountLabel } from '../../core/display/member-count-label';
import { readableTextColour } from '../../core/display/readable-text-colour';
import { hexColourOr } from '../../core/display/safe-colour';
import { BottomTabBarComponent } from '../../core/main/bottom-tab-bar.component';
import { TopNavbarComponent } from '../../core/main/top-navbar.component';
import { CustomDomainService } from '../../core/platform/custom-domain.service';
import { BillingPlan } from '../../core/records/billing-plan';
import { AuthService } from '../../core/session/auth.service';
import { isBrowserContext } from '../../core/shell/shell';
import { captureReferral } from '../../core/startup/referral-capture';
import { ThemeService } from '../../core/theme/theme.service';
import { BrowserReturnWatcher } from '../../core/desktop/browser-return-watcher';
import { BillingIntervalSwitchComponent } from '../home/billing-interval-switch.component';
import { CommunityCheckoutState } from '../home/community-checkout-state';
import { CommunityCoursesTabComponent } from '../home/community-courses-tab.component';
import { CommunityFilesTabComponent } from '../home/community-files-tab.component';
import { CommunityGettingStartedTabComponent } from '../home/community-getting-started-tab.component';
import { CommunityHeroComponent } from '../home/community-hero.component';
import { CommunityHomeApi } from '../home/community-home.api';
import { CommunityCourseCard, CommunityEventCard, CommunityFileFolder } from '../home/community-home-records';
import { CommunityPostsState } from '../home/community-posts-state';
import { CommunityTabBarComponent, TabBarEntry } from '../home/community-tab-bar.component';
import { CHECKOUT_KEYS, CheckoutBanner, CommunityTab, readCheckoutReturn } from '../home/community-tabs';
import { foundedLabel } from '../shared/community-age';
import { EventCardComponent } from '../shared/event-card.component';
import { InfiniteScrollDirective } from '../shared/infinite-scroll.directive';
import { OWN_BARS_PAGE_STYLES } from '../shared/own-bars-page-styles';
import { PostCardComponent } from '../shared/post-card.component';
import { RecentMembersComponent } from '../shared/recent-members.component';
import { socialLinks } from '../shared/social-links';
import { CommunityPageMetadata } from './community-page-metadata';
import { CommunityPublicHome, readCommunityPublicHome } from './community-public-home';
import { publicPlanPrice, publicSidebarPlanAction, publicTabPlanAction } from './public-plan-actions';
import { forgetReferral, storedReferralCode } from './referral-code';

type PublicTab = Extract<CommunityTab, 'getting-started' | 'posts' | 'courses' | 'files' | 'chat' | 'events' | 'membership'> | 'about';

const BANNER_MS = 5000;
const NOT_FOUND = 'Community not found';
const welcomeKey = (communityId: string) => `welcome_seen_${communityId}`;

/** The tabs of a public community page, in order, each only when it has something to show. */
export function publicTabs(community: CommunityPublicHome): TabBarEntry<PublicTab>[] {
  const entries: (TabBarEntry<PublicTab> | false)[] = [
    community.hasWelcomePages === true && !!community.welcomePage && { tab: 'getting-started', label: 'Getting Started' },
    { tab: 'posts', label: 'Posts' },
    community.courses.length > 0 && { tab: 'courses', label: 'Courses' },
    community.fileFolders.length > 0 && { tab: 'files', label: 'Files' },
    community.chatRooms.length > 0 && { tab: 'chat', label: 'Chat' },
    community.events.length > 0 && { tab: 'events', label: 'Events' },
    { tab: 'membership', label: 'Membership' },
    { tab: 'about', label: 'About' },
  ];
  return entries.filter((entry): entry is TabBarEntry<PublicTab> => entry !== false);
}

/** A community's public page: what visitors see before joining, and where they join or subscribe. */
@Component({
  selector: 'app-community-profile',
  providers: [CommunityPostsState, CommunityCheckoutState, BrowserReturnWatcher],
  imports: [
    NgTemplateOutlet,
    RouterLink,
    TopNavbarComponent,
    BottomTabBarComponent,
    CommunityHeroComponent,
    CommunityTabBarComponent,
    CommunityGettingStartedTabComponent,
    CommunityCoursesTabComponent,
    CommunityFilesTabComponent,
    EventCardComponent,
    PostCardComponent,
    InfiniteScrollDirective,
    BillingIntervalSwitchComponent,
    RecentMembersComponent,
  ],
  template: `
    <app-top-navbar />
    <div class="scroll">
      <main class="page">
        @if (preview()) {
          <div class="nw-banner preview" role="status"> Preview Mode — viewing as a public visitor </div>
        }
        @if (banner(); as shown) {
          <div class="nw-banner" [class.success]="shown.kind === 'success'" role="status">
            <span>{{ shown.text }}</span>
            <button type="button" class="nw-banner-dismiss" aria-label="Dismiss" (click)="banner.set(null)">×</button>
          </div>
        }
        @if (checkout.checkoutNotice(); as notice) {
          <div class="nw-banner" role="status">
            <span>{{ notice }}</span>
            <button type="button" class="nw-banner-dismiss" aria-label="Dismiss" (click)="checkout.dismissNotice()">×</button>
          </div>
        }

        @if (community(); as c) {
          <app-community-hero [home]="c" foundedWord="Founded" [asVisitor]="!interactive()" [joining]="joining()" (join)="join()" />
          <div class="layout">
            <div class="main">
              <app-community-tab-bar [tabs]="tabs()" [active]="activeTab()" (choose)="choose($event)" />
              <div class="tab-body" role="tabpanel" [attr.aria-label]="activeLabel()">
                <h2 class="visually-hidden">{{ activeLabel() }}</h2>
                @switch (activeTab()) {
                  @case ('getting-started') {
                    <app-community-getting-started-tab [welcomePage]="c.welcomePage" emptyText="Welcome content coming soon!" />
                  }
                  @case ('courses') {
                    <app-community-courses-tab [courses]="c.courses" (open)="openCourse($event)" (locked)="openMembership()" />
                  }
                  @case ('files') {
                    <app-community-files-tab [folders]="c.fileFolders" (open)="openFolder($event)" (locked)="openMembership()" />
                  }
                  @case ('chat') {
                    <p class="muted">Join {{ c.name }} to participate in community chat rooms.</p>
                    <div class="rows">
                      @for (room of c.chatRooms; track $index) {
                        <button type="button" class="row nw-card" (click)="openMembership()">
                          <span class="lock" aria-hidden="true">🔒</span>
                          <span class="text"><span class="name">{{ room.name }}</span>&ngsp;<span class="muted">{{ room.description }}</span></span>
                        </button>
                      }
                    </div>
                  }
                  @case ('events') {
                    <div class="rows">
                      @for (event of c.events; track event.id) {
                        <app-event-card [event]="event" (opened)="openEvent(event)" />
                      }
                    </div>
                  }
                  @case ('membership') {
                    <section class="plans-section">
                      <h3>Choose Your Plan</h3>
                      <p class="muted">Join {{ c.name }} and get access to exclusive content, community features, and more.</p>
                      @if (c.plans.length === 0) {
                        <p class="muted">No membership plans available yet.</p>
                      }
                      <div class="plans">
                        @for (plan of c.plans; track plan.id) {
                          <article class="plan nw-card">
                            @if (plan.badgeLabel) {
                              <span class="ribbon">{{ plan.badgeLabel }}</span>
                            }
                            <h4>{{ plan.name }}</h4>
                            <p class="price">{{ price(plan) }}</p>
                            @if (!plan.isFree && plan.priceYearly != null) {
                              <app-billing-interval-switch [interval]="checkout.intervalOf(plan.id)" [planName]="plan.name" (changed)="checkout.setInterval(plan.id, $event)" />
                            }
                            @if (plan.description) {
                              <p class="muted">{{ plan.description }}</p>
                            }
                            <ul class="features">
                              @for (feature of plan.features; track $index) {
                                <li>{{ feature }}</li>
                              }
                            </ul>
                            @if (!plan.isFree && plan.trialDays > 0) {
                              <p class="trial">{{ plan.trialDays }}-day free trial</p>
                            }
                            @switch (tabAction(plan).kind) {
                              @case ('join') {
                                <button type="button" class="nw-button primary" [disabled]="joining()" (click)="join()">Join Free</button>
                              }
                              @case ('current') {
                                <button type="button" class="nw-button" disabled>Current Plan</button>
                              }
                              @case ('subscribed') {
                                <button type="button" class="nw-button" disabled>Subscribed</button>
                              }
                              @case ('subscribe') {
                                <button type="button" class="nw-button primary subscribe" [disabled]="checkout.subscribingPlanId() === plan.id" (click)="subscribe(plan)">
                                  {{ checkout.subscribingPlanId() === plan.id ? ' Redirecting... ' : ' ' + subscribeLabel(tabAction(plan)) + ' ' }}
                                </button>
                              }
                            }
                            @if (checkout.checkoutError() && checkout.checkoutSubject()?.id === plan.id) {
                              <p class="form-error" role="alert">{{ checkout.checkoutError() }}</p>
                            }
                          </article>
                        }
                      </div>
                    </section>
                  }
                  @case ('about') {
                    <section class="about nw-card">
                      <h3>About {{ c.name }}</h3>
                      @if (c.description) {
                        <p>{{ c.description }}</p>
                      }
                      <h4>Meet the Creator</h4>
                      <div class="creator">
                        <ng-container [ngTemplateOutlet]="creatorAvatar" [ngTemplateOutletContext]="{ $implicit: c }" />
                        @if (c.ownerUsername) {
                          <a [routerLink]="['/u', c.ownerUsername]">{{ c.ownerName }}</a>
                        } @else {
                          <span>{{ c.ownerName }}</span>
                        }
                      </div>
                      <h4>Community Info</h4>
                      <ng-container [ngTemplateOutlet]="facts" [ngTemplateOutletContext]="{ $implicit: c }" />
                    </section>
                  }
                  @default {
                    @if (posts.posts().length === 0) {
                      <p class="muted empty">No posts yet. Check back soon!</p>
                    } @else {
                      <div class="rows">
                        @for (post of posts.posts(); track post.id) {
                          <app-post-card
                            [post]="post"
                            [comments]="posts.comments"
                            [canInteract]="interactive() && c.isMember === true"
                            (open)="openPost(post.id)"
                            (locked)="openMembership()"
                            (react)="posts.react(post.id, $event)"
                            (unreact)="posts.react(post.id, null)"
                          />
                        }
                      </div>
                      <div class="sentinel" appInfiniteScroll [infiniteScrollDisabled]="!posts.canLoadMore()" (scrolled)="posts.loadMore()"></div>
                    }
                  }
                }
              </div>
            </div>

            <div class="sidebar">
              <section class="box nw-card">
                <h2>About</h2>
                @if (c.description) {
                  <p class="muted">{{ c.description }}</p>
                }
                <ng-container [ngTemplateOutlet]="facts" [ngTemplateOutletContext]="{ $implicit: c }" />
                @if (links().length > 0) {
                  <div class="social">
                    @for (link of links(); track link.address) {
                      <a [href]="link.address" target="_blank" rel="noopener noreferrer">{{ link.service }}</a>
                    }
                  </div>
                }
              </section>
              @if (activeTab() === 'getting-started') {
                <section class="box nw-card">
                  <h2>Browse</h2>
                  <ul class="browse">
                    @for (entry of browse(); track entry.label) {
                      <li>
                        @if (entry.tab) {
                          <button type="button" (click)="choose(entry.tab)"><span>{{ entry.label }}</span> <span class="muted">{{ entry.count }}</span></button>
                        } @else {
                          <span class="static"><span>{{ entry.label }}</span> <span class="muted">{{ entry.count }}</span></span>
                        }
                      </li>
                    }
                  </ul>
                </section>
                @if (c.plans.length > 0) {
                  <section class="box nw-card">
                    <h2>Membership Plans</h2>
                    @for (plan of c.plans; track plan.id) {
                      <div class="side-plan">
                        <strong>{{ plan.name }}</strong>
                        <span>{{ price(plan) }}</span>
                        @if (!plan.isFree && plan.priceYearly != null) {
                          <app-billing-interval-switch [interval]="checkout.intervalOf(plan.id)" [planName]="plan.name" (changed)="checkout.setInterval(plan.id, $event)" />
                        }
                        <ul class="features">
                          @for (feature of plan.features; track $index) {
                            <li>{{ feature }}</li>
                          }
                        </ul>
                        @if (!plan.isFree && plan.trialDays > 0) {
                          <span class="trial">{{ plan.trialDays }}-day free trial</span>
                        }
                        @switch (sidebarAction(plan).kind) {
                          @case ('join') {
                            <button type="button" class="nw-button primary small" [disabled]="joining()" (click)="join()">Join Free</button>
                          }
                          @case ('subscribe') {
                            <button type="button" class="nw-button primary small" [disabled]="checkout.subscribingPlanId() === plan.id" (click)="subscribe(plan)">
                              {{ checkout.subscribingPlanId() === plan.id ? ' Redirecting... ' : ' ' + subscribeLabel(sidebarAction(plan)) + ' ' }}
                            </button>
                          }
                        }
                      </div>
                    }
                  </section>
                }
              } @else {
                <section class="box nw-card">
                  <h2>Creator</h2>
                  <div class="creator">
                    <ng-container [ngTemplateOutlet]="creatorAvatar" [ngTemplateOutletContext]="{ $implicit: c }" />
                    <span>{{ c.ownerName }}</span>
                  </div>
                </section>
              }
              @if (c.recentMembers.length > 0) {
                <section class="box nw-card">
                  <h2>Recent Members</h2>
                  <app-recent-members [members]="c.recentMembers" fallbackColour="var(--bg-input)" />
                </section>
              }
            </div>
          </div>

          <section class="cta nw-card">
            <h2>Ready to join {{ c.name }}?</h2>
            <p class="muted">Sign up for free and start exploring exclusive content, community discussions, and more.</p>
            @if (interactive()) {
              <a class="nw-button primary" routerLink="/app">Go to App</a>
            } @else {
              <a class="nw-button primary" routerLink="/register">Get Started Free</a>
            }
          </section>
          <footer class="footer muted">
            @if (onCustomDomain()) {
              © {{ year }} {{ c.name }} · <a href="https://nestwick.com" target="_blank" rel="noopener noreferrer">Powered by Nestwick</a>
            } @else {
              © {{ year }} Nestwick · <a routerLink="/terms">Terms</a> · <a routerLink="/privacy">Privacy</a>
            }
          </footer>
        } @else if (error()) {
          <div class="state" role="alert">
            <p>{{ error() }}</p>
            <a class="nw-button primary small" routerLink="/">Go to Home</a>
          </div>
        } @else {
          <p class="state muted"><span class="spinner" aria-hidden="true"></span> Loading community...</p>
        }
      </main>
    </div>
    <!-- Shown in the About tab and in the sidebar. -->
    <ng-template #facts let-c>
      <dl class="facts">
        @if (c.category) {
          <div><dt>Category</dt><dd>{{ c.category }}</dd></div>
        }
        @if (founded(); as when) {
          <div><dt>Founded</dt><dd>{{ when }}</dd></div>
        }
        <div><dt>Members</dt><dd>{{ membersText() }}</dd></div>
        <div><dt>Posts</dt><dd>{{ c.postCount ?? 0 }}</dd></div>
      </dl>
    </ng-template>
    <ng-template #creatorAvatar let-c>
      <span class="avatar" [style.background]="creatorColour()" [style.color]="creatorTextColour()">
        @if (c.ownerProfileImageUrl) {
          <img [src]="c.ownerProfileImageUrl" alt="" />
        } @else {
          {{ creatorInitials() }}
        }
      </span>
    </ng-template>
    <app-bottom-tab-bar />
  `,
  styles: `
    ${OWN_BARS_PAGE_STYLES}
    .page {
      max-width: 1120px;
      margin: 0 auto;
      padding: 20px 20px 40px;
    }
    .nw-banner.preview {
      justify-content: center;
      font-weight: 600;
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
    .rows,
    .plans {
      display: flex;
      flex-direction: column;
      gap: 12px;
    }
    .row,
    .plan,
    .about,
    .box,
    .cta {
      text-align: left;
    }
    .row {
      display: flex;
      align-items: center;
      gap: 12px;
      width: 100%;
      padding: 14px 16px;
      font: inherit;
      color: inherit;
      cursor: pointer;
    }
    .text {
      display: flex;
      flex-direction: column;
      gap: 2px;
    }
    .name {
      font-weight: 700;
    }
    .muted {
      color: var(--text-secondary);
    }
    .plan {
      position: relative;
      padding: 20px;
    }
    .plan h4 {
      margin: 0 0 4px;
      font-size: 18px;
    }
    .price {
      margin: 0 0 8px;
      font-size: 22px;
      font-weight: 700;
    }
    .ribbon {
      position: absolute;
      top: 12px;
      right: 12px;
      padding: 2px 10px;
      border-radius: 999px;
      background: var(--accent-blue);
      color: #fff;
      font-size: 12px;
      font-weight: 700;
    }
    .features {
      margin: 8px 0;
      padding-left: 18px;
      color: var(--text-secondary);
    }
    .trial {
      font-size: 14px;
      font-weight: 600;
    }
    .sidebar {
      display: flex;
      flex-direction: column;
      gap: 16px;
    }
    .box {
      padding: 16px;
    }
    .box h2 {
      margin: 0 0 10px;
      font-size: 15px;
    }
    .facts {
      display: flex;
      flex-direction: column;
      gap: 6px;
      margin: 0;
      font-size: 14px;
    }
    .facts div {
      display: flex;
      justify-content: space-between;
    }
    .facts dt {
      color: var(--text-secondary);
    }
    .facts dd {
      margin: 0;
      font-weight: 600;
    }
    .social {
      display: flex;
      flex-wrap: wrap;
      gap: 8px 12px;
      margin-top: 10px;
      font-size: 14px;
    }
    .browse {
      list-style: none;
      margin: 0;
      padding: 0;
    }
    .browse button,
    .browse .static {
      display: flex;
      justify-content: space-between;
      width: 100%;
      padding: 7px 8px;
      border: none;
      border-radius: 6px;
      background: none;
      color: var(--text-primary);
      font: inherit;
    }
    .browse button {
      cursor: pointer;
    }
    .browse button:hover {
      background: var(--bg-hover);
    }
    .side-plan {
      display: flex;
      flex-direction: column;
      gap: 6px;
      padding: 10px 0;
      border-top: 1px solid var(--border-color);
    }
    .creator {
      display: flex;
      align-items: center;
      gap: 10px;
    }
    .avatar,
    .avatars .avatar span,
    .avatars .avatar img,
    .creator img {
      display: inline-flex;
      align-items: center;
      justify-content: center;
      width: 36px;
      height: 36px;
      border-radius: 50%;
      object-fit: cover;
      color: #fff;
      font-size: 13px;
      font-weight: 700;
    }
    .avatars {
      display: flex;
      flex-wrap: wrap;
      gap: 8px;
    }
    .about {
      padding: 20px;
    }
    .cta {
      margin-top: 28px;
      padding: 24px;
      text-align: center;
    }
    .footer {
      margin-top: 20px;
      text-align: center;
      font-size: 13px;
    }
    .state {
      padding: 24px 0;
    }
    .sentinel {
      height: 1px;
    }
    @media (max-width: 900px) {
      .layout {
        grid-template-columns: minmax(0, 1fr);
      }
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CommunityProfilePage {
  private readonly route = inject(ActivatedRoute);
  private readonly router = inject(Router);
  private readonly api = inject(ApiService);
  private readonly homeApi = inject(CommunityHomeApi);
  private readonly auth = inject(AuthService);
  private readonly theme = inject(ThemeService);
  private readonly metadata = inject(CommunityPageMetadata);
  private readonly returnWatcher = inject(BrowserReturnWatcher);
  protected readonly posts = inject(CommunityPostsState);
  protected readonly checkout = inject(CommunityCheckoutState);
  protected readonly onCustomDomain = inject(CustomDomainService).isCustomDomain;

  protected readonly community = signal<CommunityPublicHome | null>(null);
  protected readonly error = signal('');
  protected readonly activeTab = signal<PublicTab>('posts');
  protected readonly banner = signal<CheckoutBanner | null>(null);
  protected readonly joining = signal(false);
  protected readonly year = new Date().getFullYear();

  /** Read once when the page opens. */
  protected readonly preview = signal(false);
  private pinnedToMembership = false;
  private slug = '';
  private loadNumber = 0;
  private bannerTimer: ReturnType<typeof setTimeout> | undefined;

  /** Signed in and not previewing: the member's view, where content opens and joining is direct. */
  protected readonly interactive = computed(() => this.auth.isAuthenticated() && !this.preview());
  protected readonly tabs = computed(() => {
    const community = this.community();
    return community ? publicTabs(community) : [];
  });
  protected readonly activeLabel = computed(() => this.tabs().find((entry) => entry.tab === this.activeTab())?.label ?? 'Posts');
  protected readonly founded = computed(() => foundedLabel(this.community()?.createdAt));
  protected readonly membersText = computed(() => {
    const count = this.community()?.memberCount;
    return memberCountLabel(count).kind === 'rising-star' ? '⭐ Rising Star' : compactCount(count);
  });
  protected readonly links = computed(() => {
    const community = this.community();
    return community ? socialLinks(community) : [];
  });
  protected readonly browse = computed(() => {
    const c = this.community();
    if (!c) return [];
    const entries: { label: string; count: number; tab: PublicTab | null }[] = [
      { label: 'Posts', count: c.postCount ?? 0, tab: 'posts' },
      { label: 'Courses', count: c.courseCount ?? c.courses.length, tab: 'courses' },
      { label: 'Files', count: c.fileFolderCount ?? c.fileFolders.length, tab: 'files' },
      { label: 'Chat', count: c.chatRooms.length, tab: 'chat' },
      { label: 'Events', count: c.events.length, tab: 'events' },
      { label: 'Albums', count: c.photoAlbumCount ?? 0, tab: null },
      { label: 'Videos', count: c.videoCategoryCount ?? 0, tab: null },
      { label: 'Podcasts', count: c.podcastCategoryCount ?? 0, tab: null },
    ];
    return entries.filter((entry) => entry.count > 0);
  });
  protected readonly creatorInitials = computed(() => {
    const name = this.community()?.ownerName ?? '';
    return name.split(' ').filter(Boolean).slice(0, 2).map((word) => word[0]!.toUpperCase()).join('') || '?';
  });
  protected readonly creatorTextColour = computed(() => readableTextColour(this.creatorColour()));
  protected readonly creatorColour = computed(() =>
    hexColourOr(this.community()?.ownerProfileColor, '') || 'linear-gradient(135deg, #5865f2, #7b68ee)',
  );

  constructor() {
    this.readQueryOnce();
    this.route.paramMap.pipe(takeUntilDestroyed()).subscribe((params) => {
      const slug = params.get('slug') ?? '';
      if (slug !== this.slug || !this.community()) this.open(slug);
    });
    this.checkout.browserHandoff.pipe(takeUntilDestroyed()).subscribe(() => this.reloadWhenBack());
    inject(DestroyRef).onDestroy(() => clearTimeout(this.bannerTimer));
  }

  private readQueryOnce(): void {
    const params = this.route.snapshot.queryParamMap;
    this.preview.set(params.get('preview') === 'true');
    this.pinnedToMembership = params.get('tab') === 'membership';
    if (this.pinnedToMembership) this.activeTab.set('membership');
    const { banner } = readCheckoutReturn(params);
    if (banner) this.showBanner(banner);
    // A code in the address is kept before the address is cleaned, whoever wrote the link.
    if (params.has('ref') && isBrowserContext()) {
      captureReferral({ pathname: `/c/${this.route.snapshot.paramMap.get('slug') ?? ''}`, search: `?ref=${encodeURIComponent(params.get('ref') ?? '')}` }, localStorage, Date.now());
    }
    const removed = ['ref', 'tab', ...CHECKOUT_KEYS].filter((key) => params.has(key));
    if (removed.length > 0) {
      void this.router.navigate([], {
        relativeTo: this.route,
        queryParams: Object.fromEntries(removed.map((key) => [key, null])),
        queryParamsHandling: 'merge',
        replaceUrl: true,
      });
    }
  }

  private showBanner(banner: CheckoutBanner): void {
    this.banner.set(banner);
    clearTimeout(this.bannerTimer);
    this.bannerTimer = setTimeout(() => this.banner.set(null), BANNER_MS);
  }

  private open(slug: string): void {
    this.slug = slug;
    this.community.set(null);
    this.error.set('');
    if (!slug) {
      this.error.set(NOT_FOUND);
      return;
    }
    void this.load();
  }

  /** Resolves to whether the page is on its way to the member's home. */
  private async load(): Promise<boolean> {
    const number = ++this.loadNumber;
    const slug = this.slug;
    const call = this.preview() ? this.api.getCommunityHomeBySlugPublic(slug) : this.api.getCommunityHomeBySlug(slug);
    const outcome = await settle(call, (answer) => answer.community ?? null, { fallback: NOT_FOUND, errorFallback: 'Failed to load community' });
    if (number !== this.loadNumber) return false;
    if (!outcome.ok || !outcome.value) {
      if (!this.community()) this.error.set(outcome.ok ? NOT_FOUND : outcome.message);
      return false;
    }
    const community = readCommunityPublicHome(outcome.value);
    if (this.interactive() && !this.pinnedToMembership && community.isMember === true) {
      void this.router.navigate(['/app/community', community.id], { replaceUrl: true });
      return true;
    }
    if (this.onCustomDomain() && !this.auth.isAuthenticated() && (community.defaultTheme === 'light' || community.defaultTheme === 'dark')) {
      this.theme.setCommunityDefault(community.defaultTheme);
    }
    this.metadata.apply(community, community.slug ?? slug);
    this.community.set(community);
    this.posts.reset(community.id, community.posts, community.postCount ?? 0);
    this.checkout.reset(community.id);
    if (community.hasWelcomePages === true && community.welcomePage && !this.pinnedToMembership && this.readStorage(welcomeKey(community.id)) !== 'true') {
      this.activeTab.set('getting-started');
      this.writeStorage(welcomeKey(community.id), 'true');
    }
    if (!publicTabs(community).some((entry) => entry.tab === this.activeTab())) this.activeTab.set('posts');
    return false;
  }

  protected choose(tab: PublicTab): void {
    this.activeTab.set(tab);
  }

  protected openMembership(): void {
    this.activeTab.set('membership');
    document.querySelector('app-community-profile .scroll')?.scrollTo({ top: 0 });
  }

  private openMemberPage(kind: 'post' | 'course' | 'files' | 'event', id: string): void {
    const community = this.community();
    if (!community || !this.interactive()) return;
    void this.router.navigate(['/app/community', community.id, kind, id]);
  }

  protected openPost(id: string): void {
    this.openMemberPage('post', id);
  }

  protected openCourse(course: CommunityCourseCard): void {
    this.openMemberPage('course', course.id);
  }

  protected openFolder(folder: CommunityFileFolder): void {
    this.openMemberPage('files', folder.id);
  }

  protected openEvent(event: CommunityEventCard): void {
    if (event.isLocked) this.openMembership();
    else this.openMemberPage('event', event.id);
  }

  protected price(plan: BillingPlan): string {
    return publicPlanPrice(plan, this.checkout.intervalOf(plan.id));
  }

  protected tabAction(plan: BillingPlan) {
    return publicTabPlanAction(plan, this.community() ?? {});
  }

  protected sidebarAction(plan: BillingPlan) {
    return publicSidebarPlanAction(plan, this.community() ?? {});
  }

  protected subscribeLabel(action: { kind: string; label?: string }): string {
    return action.label ?? '';
  }

  private referralCode(): string | null {
    const community = this.community();
    if (!community || !isBrowserContext()) return null;
    return storedReferralCode(localStorage, this.slug, community.affiliateCookieDurationDays, Date.now());
  }

  protected async join(): Promise<void> {
    const community = this.community();
    if (!community || this.joining()) return;
    const code = this.referralCode();
    if (!this.interactive()) {
      void this.router.navigate(['/register'], { queryParams: { community: this.slug, ref: code ?? undefined } });
      return;
    }
    this.joining.set(true);
    const outcome = await settle(this.homeApi.joinCommunity(community.id, code), () => true, { fallback: 'Failed to join community' });
    if (!outcome.ok) {
      this.joining.set(false);
      return;
    }
    if (isBrowserContext()) forgetReferral(localStorage, this.slug);
    // Now a member: the reload leads to the member's home, and the button stays busy until the page is gone.
    if (!(await this.load())) this.joining.set(false);
  }

  protected subscribe(plan: BillingPlan): void {
    if (!this.interactive()) {
      void this.router.navigate(['/register'], { queryParams: { community: this.slug } });
      return;
    }
    void this.checkout.subscribe(plan, this.referralCode());
  }

  /**
   * After a checkout in the system browser: once back, the community is read again; a plan that
   * went through makes the user a paying member, whose place is the member's home.
   */
  private reloadWhenBack(): void {
    const slug = this.slug;
    this.returnWatcher.watch(async () => {
      if (slug !== this.slug) return;
      await this.load();
      const community = this.community();
      if (slug !== this.slug || !community || (community.userRole ?? 0) < 1) return;
      void this.router.navigate(['/app/community', community.id], { queryParams: { checkout: 'success' }, replaceUrl: true });
    });
  }

  private readStorage(key: string): string | null {
    if (!isBrowserContext()) return null;
    try {
      return localStorage.getItem(key);
    } catch {
      return null;
    }
  }

  private writeStorage(key: string, value: string): void {
    if (!isBrowserContext()) return;
    try {
      localStorage.setItem(key, value);
    } catch {
      // Then the welcome tab opens once more on the next visit.
    }
  }




}
