import { ChangeDetectionStrategy, Component, computed, effect, inject, signal, untracked } from '@angular/core';
import { RouterLink } from '@angular/router';
import { settle } from '../../core/api/request-state';
import { AdminPaginationComponent } from '../../core/components/admin-pagination.component';
import { readAdminPageSize } from '../../core/components/admin-page-size';
import { hexColourOr } from '../../core/display/safe-colour';
import { ShellState } from '../../core/main/shell-state.service';
import { activityAge } from '../../core/notifications/notification-age';
import { DashboardApi } from './dashboard.api';
import { CommunityDashboard, MonthValue } from './dashboard-records';
import { readDashboard } from './dashboard-reading';
import {
  activityBadge,
  barHeights,
  churnTone,
  compactRevenue,
  greeting,
  quoteOfTheDay,
  trendDirection,
  trendText,
  wholeDollars,
} from './dashboard-rules';

const DEFAULT_COLOUR = '#5865f2';
const NO_COMMUNITY = 'No community available';

interface MetricCard {
  label: string;
  value: string;
  valueTone?: 'red' | 'amber';
  sub: string;
  subTone?: 'up' | 'down' | 'flat';
  help: string;
}

interface ChartBar {
  month: string;
  label: string;
  height: number;
}

function chartBars(series: readonly MonthValue[], label: (value: number) => string): ChartBar[] {
  const heights = barHeights(series);
  return series.map((entry, index) => ({ month: entry.month, label: label(entry.value), height: heights[index]! }));
}

@Component({
  selector: 'app-dashboard',
  imports: [AdminPaginationComponent, RouterLink],
  template: `
    <div class="dashboard">
      <header class="greeting">
        <h1>{{ greetingText() }}, {{ firstName() }}</h1>
        @if (state.selectedAdminCommunity(); as community) {
          <p class="community"><span class="dot" [style.background]="communityColour()" aria-hidden="true"></span>{{ community.name }}</p>
        }
        <p class="quote">{{ quote }}</p>
      </header>

      @if (loading()) {
        <div class="state" role="status"><span class="spinner" aria-hidden="true"></span> Loading dashboard...</div>
      } @else if (error()) {
        <div class="state error" role="alert">
          <p>{{ error() }}</p>
          @if (state.selectedAdminCommunity()) {
            <button type="button" class="nw-button small" (click)="reload()">Try again</button>
          }
        </div>
      } @else if (dashboard(); as d) {
        <section class="metrics" aria-label="Key figures">
          @for (card of metrics(); track card.label) {
            <div class="metric">
              <div class="metric-head">
                <span class="metric-label">{{ card.label }}</span>
                <span class="help-slot"><button type="button" class="help" [attr.aria-label]="'About ' + card.label">?<span role="tooltip">{{ card.help }}</span></button></span>
              </div>
              <div class="metric-value" [class]="card.valueTone ?? ''">{{ card.value }}</div>
              <div class="metric-sub" [class]="card.subTone ?? ''">{{ card.sub }}</div>
            </div>
          }
        </section>

        <section class="charts">
          <div class="panel">
            <div class="panel-head">
              <h2>Revenue Trend</h2>
              <span class="help-slot"><button type="button" class="help" aria-label="About Revenue Trend">?<span role="tooltip">Monthly revenue from all payments over the last 6 months. Helps you spot growth or decline in earnings.</span></button></span>
              <span class="panel-figure">{{ money(d.totalRevenue) }} lifetime</span>
            </div>
            <div class="bars" role="img" aria-label="Revenue by month, last 6 months">
              @for (bar of revenueBars(); track $index) {
                <div class="bar-column" [attr.aria-label]="bar.month + ': ' + bar.label">
                  <div class="bar-area"><div class="bar revenue" [style.height.px]="bar.height"></div></div>
                  <span class="bar-value">{{ bar.label }}</span>
                  <span class="bar-month">{{ bar.month }}</span>
                </div>
              }
            </div>
          </div>
          <div class="panel">
            <div class="panel-head">
              <h2>Member Growth</h2>
              <span class="help-slot"><button type="button" class="help" aria-label="About Member Growth">?<span role="tooltip">New members who joined your community each month over the last 6 months.</span></button></span>
              <span class="panel-figure">{{ d.membersThisMonth }} new this month</span>
            </div>
            <div class="bars" role="img" aria-label="New members by month, last 6 months">
              @for (bar of memberBars(); track $index) {
                <div class="bar-column" [attr.aria-label]="bar.month + ': ' + bar.label">
                  <div class="bar-area"><div class="bar members" [style.height.px]="bar.height"></div></div>
                  <span class="bar-value">{{ bar.label }}</span>
                  <span class="bar-month">{{ bar.month }}</span>
                </div>
              }
            </div>
          </div>
        </section>

        <section class="lists">
          <div class="panel">
            <div class="panel-head">
              <h2>Top Content</h2>
              <span class="help-slot"><button type="button" class="help" aria-label="About Top Content">?<span role="tooltip">Your top 5 most-viewed posts published in the last 30 days, ranked by view count.</span></button></span>
            </div>
            @if (d.topPosts.length === 0) {
              <p class="muted">No published posts in the last 30 days</p>
            } @else {
              <ol class="top-posts">
                @for (post of d.topPosts; track $index) {
                  <li>
                    <span class="rank">{{ $index + 1 }}</span>
                    <span class="post-title">{{ post.title }}</span>
                    <span class="post-figures">👁 {{ post.viewCount }} · ♥ {{ post.likeCount }}</span>
                  </li>
                }
              </ol>
            }
          </div>
          <div class="panel">
            <div class="panel-head">
              <h2>Quick Stats</h2>
              <span class="help-slot"><button type="button" class="help" aria-label="About Quick Stats">?<span role="tooltip">A snapshot of your community's content, automation, and affiliate activity this month.</span></button></span>
            </div>
            <dl class="quick-stats">
              <div><dt>Email Sequences</dt><dd>{{ d.activeEmailSequences }}</dd></div>
              <div><dt>Emails Sent</dt><dd>{{ d.emailsSentThisMonth }}</dd></div>
              <div><dt>Referrals</dt><dd>{{ d.affiliateReferralsThisMonth }}</dd></div>
              <div><dt>Commissions Due</dt><dd>{{ money(d.pendingCommissions) }}</dd></div>
              <div><dt>Courses</dt><dd>{{ d.totalCourses }}</dd></div>
              <div><dt>Episodes</dt><dd>{{ d.totalPodcastEpisodes }}</dd></div>
              <div><dt>Posts</dt><dd>{{ d.totalPosts }}</dd></div>
              <div><dt>Chat Rooms</dt><dd>{{ d.totalChatRooms }}</dd></div>
            </dl>
            <a class="nw-button disputes" routerLink="/app/admin/disputes" title="View disputes" [class.highlight]="d.openDisputes > 0">
              Open Disputes <strong>{{ d.openDisputes }}</strong>
              @if (d.totalDisputes > d.openDisputes) {
                <span class="muted">({{ d.totalDisputes }} total)</span>
              }
            </a>
          </div>
        </section>

        <section class="panel activity">
          <div class="panel-head"><h2>Recent Activity</h2></div>
          @if (d.recentActivity.length === 0) {
            <p class="muted">No recent activity yet. Activity will appear here as members join, content is published, and subscriptions change.</p>
          } @else {
            <div class="table-scroll">
              <table>
                <thead>
                  <tr><th scope="col">Event</th><th scope="col">Details</th><th scope="col">Date</th></tr>
                </thead>
                <tbody>
                  @for (entry of activityPage(); track $index) {
                    <tr>
                      <td><span [class]="'nw-tone-badge ' + badgeOf(entry.type).tone">{{ badgeOf(entry.type).label }}</span></td>
                      <td class="details">
                        <strong>{{ entry.title }}</strong>
                        @if (entry.detail) {
                          <span>{{ entry.detail }}</span>
                        }
                      </td>
                      <td class="date">{{ age(entry.occurredAt) }}</td>
                    </tr>
                  }
                </tbody>
              </table>
            </div>
            <app-admin-pagination
              [currentPage]="activityPageNumber()"
              [pageSize]="pageSize()"
              [totalCount]="d.recentActivity.length"
              (pageChange)="activityPageNumber.set($event)"
              (pageSizeChange)="changePageSize($event)"
            />
          }
        </section>

        <section class="calls">
          <div class="call">
            <h2>Need Help? We're Here.</h2>
            <p>Our support team is ready to assist you with any questions about your community, billing, or platform features.</p>
            <a class="nw-button primary" routerLink="/app/admin/support-tickets">Contact Support</a>
          </div>
          <div class="call">
            <h2>Shape the Future of Nestwick</h2>
            <p>Your feedback drives our roadmap. Submit feature ideas or report bugs and help us build the platform you need.</p>
            <a class="nw-button" routerLink="/app/admin/feature-requests">Submit Feedback</a>
          </div>
        </section>
      }
    </div>
  `,
  styleUrl: './dashboard.page.css',
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class DashboardPage {
  protected readonly state = inject(ShellState);
  private readonly api = inject(DashboardApi);

  protected readonly dashboard = signal<CommunityDashboard | null>(null);
  private readonly loadingDashboard = signal(false);
  private readonly loadError = signal('');
  protected readonly pageSize = signal(readAdminPageSize());
  protected readonly activityPageNumber = signal(1);
  private loadNumber = 0;

  protected readonly quote = quoteOfTheDay(new Date());
  protected readonly greetingText = signal(greeting(new Date()));
  protected readonly money = wholeDollars;
  protected readonly badgeOf = activityBadge;
  protected readonly age = (timestamp: string) => activityAge(timestamp);

  protected readonly firstName = computed(() => this.state.user()?.firstName?.trim() || 'Creator');
  protected readonly communityColour = computed(() => hexColourOr(this.state.selectedAdminCommunity()?.bannerColor, DEFAULT_COLOUR));

  /** Until the shell has its communities there is nothing to say about "none". */
  private readonly shellSettled = computed(() => !this.state.loadingCommunities() && (this.state.hasCommunity() || this.state.communitiesError() !== null));
  protected readonly loading = computed(() => this.loadingDashboard() || (!this.state.selectedAdminCommunity() && !this.shellSettled()));
  protected readonly error = computed(() => (this.state.selectedAdminCommunity() ? this.loadError() : this.shellSettled() ? NO_COMMUNITY : ''));

  protected readonly metrics = computed<MetricCard[]>(() => {
    const d = this.dashboard();
    if (!d) return [];
    return [
      {
        label: 'MRR',
        value: wholeDollars(d.mrr),
        sub: 'Monthly recurring',
        help: 'Monthly Recurring Revenue — the total predictable income from all active subscriptions, normalized to a monthly amount.',
      },
      {
        label: 'Revenue This Month',
        value: wholeDollars(d.revenueThisMonth),
        sub: `${wholeDollars(d.totalRevenue)} lifetime`,
        help: 'Total payments received this calendar month from subscriptions and one-time purchases.',
      },
      {
        label: 'Paid Members',
        value: String(d.paidMembers),
        sub: `of ${d.totalMembers} total`,
        help: 'Members with an active paid subscription. Does not include free tier members.',
      },
      {
        label: 'Churn Rate',
        value: `${d.churnRate}%`,
        valueTone: churnTone(d.churnRate),
        sub: 'this month',
        help: 'Percentage of paid members who cancelled their subscription this month, relative to total paid members at the start of the month.',
      },
      {
        label: 'Active Members',
        value: String(d.activeMembers),
        sub: 'last 30 days',
        help: 'Members who have logged in at least once in the last 30 days. A key indicator of community health.',
      },
      {
        label: 'Total Members',
        value: String(d.totalMembers),
        sub: trendText(d.trendDirection, d.trendPercentage),
        subTone: trendDirection(d.trendDirection),
        help: 'All members in your community including free, paid, and admin accounts.',
      },
    ];
  });

  protected readonly revenueBars = computed(() => chartBars(this.dashboard()?.revenueByMonth ?? [], compactRevenue));
  protected readonly memberBars = computed(() => chartBars(this.dashboard()?.memberGrowthByMonth ?? [], String));
  protected readonly activityPage = computed(() => {
    const all = this.dashboard()?.recentActivity ?? [];
    const start = (this.activityPageNumber() - 1) * this.pageSize();
    return all.slice(start, start + this.pageSize());
  });

  constructor() {
    effect(() => {
      const id = this.state.selectedAdminCommunity()?.id;
      untracked(() => this.load(id));
    });
  }

  protected reload(): void {
    this.load(this.state.selectedAdminCommunity()?.id);
  }

  protected changePageSize(size: number): void {
    this.pageSize.set(size);
    this.activityPageNumber.set(1);
  }

  private async load(communityId: string | undefined): Promise<void> {
    const number = ++this.loadNumber;
    this.dashboard.set(null);
    this.loadError.set('');
    this.activityPageNumber.set(1);
    this.greetingText.set(greeting(new Date()));
    if (!communityId) {
      this.loadingDashboard.set(false);
      return;
    }
    this.loadingDashboard.set(true);
    const outcome = await settle(this.api.getCommunityDashboard(communityId), (answer) => readDashboard(answer.dashboard), {
      fallback: 'Failed to load dashboard',
    });
    // Only the community still selected may show its figures.
    if (number !== this.loadNumber) return;
    this.loadingDashboard.set(false);
    if (!outcome.ok) {
      if (outcome.kind === 'refused') {
        this.loadError.set(outcome.message);
      } else {
        console.error('[Dashboard] load failed:', outcome.status, outcome.message);
        this.loadError.set('Failed to load dashboard data');
      }
      return;
    }
    this.dashboard.set(outcome.value);
  }
}
