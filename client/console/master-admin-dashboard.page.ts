import { ChangeDetectionStrategy, Component, inject, OnInit, signal } from '@angular/core';
import { settle } from '../core/api/request-state';
import { CONSOLE_PAGE_STYLES } from './console-page-styles';
import { MasterAdminApi } from './master-admin.api';
import { PlatformStats } from './master-admin-records';

/** The platform's headline figures. */
@Component({
  selector: 'app-master-admin-dashboard',
  template: `
    <div class="head"><h1>Platform Dashboard</h1></div>
    @if (loading()) {
      <p class="state" role="status">Loading stats...</p>
    } @else if (stats(); as s) {
      <section class="cards" aria-label="Platform figures">
        <div class="card nw-card">
          <span class="label">Total Users</span>
          <strong>{{ s.totalUsers }}</strong>
          <span class="trend">{{ '+' + s.newUsersThisMonth + ' this month' }}</span>
        </div>
        <div class="card nw-card">
          <span class="label">Communities</span>
          <strong>{{ s.totalCommunities }}</strong>
          <span class="trend">{{ '+' + s.newCommunitiesThisMonth + ' this month' }}</span>
        </div>
        <div class="card nw-card">
          <span class="label">Community Posts</span>
          <strong>{{ s.totalPosts }}</strong>
        </div>
        <div class="card nw-card">
          <span class="label">Blog Posts</span>
          <strong>{{ s.totalBlogPosts }}</strong>
        </div>
        <div class="card nw-card">
          <span class="label">Paid Members</span>
          <strong>{{ s.totalPaidMembers }}</strong>
        </div>
      </section>
    } @else {
      <p class="state error" role="alert">Unable to load platform stats.</p>
    }
  `,
  styles: [
    CONSOLE_PAGE_STYLES,
    `
      .cards {
        display: grid;
        grid-template-columns: repeat(auto-fill, minmax(200px, 1fr));
        gap: 16px;
      }
      .card {
        display: flex;
        flex-direction: column;
        gap: 6px;
        padding: 20px;
      }
      .label {
        color: var(--text-secondary);
        font-weight: 600;
      }
      strong {
        font-size: 30px;
      }
      .trend {
        color: var(--success-text);
        font-size: 13px;
      }
    `,
  ],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class MasterAdminDashboardPage implements OnInit {
  private readonly api = inject(MasterAdminApi);
  protected readonly loading = signal(true);
  protected readonly stats = signal<PlatformStats | null>(null);

  async ngOnInit(): Promise<void> {
    const outcome = await settle(this.api.getPlatformStats(), (answer) => answer.stats ?? null, { fallback: 'Unable to load platform stats.' });
    this.stats.set(outcome.ok ? outcome.value : null);
    this.loading.set(false);
  }
}
