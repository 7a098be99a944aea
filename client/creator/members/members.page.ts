import { ChangeDetectionStrategy, Component, computed, effect, inject, signal, untracked } from '@angular/core';
import { firstValueFrom } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { AdminPaginationComponent } from '../../core/components/admin-pagination.component';
import { DesktopShellService } from '../../core/desktop/desktop-shell.service';
import { hexColourOr } from '../../core/display/safe-colour';
import { inputValue } from '../../core/forms/input-value';
import { ShellState } from '../../core/main/shell-state.service';
import { formatPrice } from '../../community/shared/price';
import { MemberManageDialogComponent } from './member-manage-dialog.component';
import { memberCountText, memberDate, memberDisplayName, memberInitial, membersCsvFileName, roleBadge } from './member-display';
import { CommunityMember, MemberPayment, MemberStats, MembersQuery } from './member-records';
import { AdminListLoader } from '../shared/admin-list-loader';
import { ListPaging } from '../shared/list-paging';
import { CopyIdButtonComponent } from '../shared/copy-id-button.component';
import { MembersApi } from './members.api';

type MemberFilter = 'total' | 'admins' | 'paid' | 'new' | 'blocked';

const FILTERS: readonly { filter: MemberFilter; label: string; stat: keyof MemberStats; banner: string }[] = [
  { filter: 'total', label: 'Total Members', stat: 'totalMembers', banner: 'Showing all members' },
  { filter: 'admins', label: 'Admins', stat: 'adminCount', banner: 'Showing admins & owners' },
  { filter: 'paid', label: 'Paid Members', stat: 'paidMemberCount', banner: 'Showing paid members' },
  { filter: 'new', label: 'New This Month', stat: 'newThisMonth', banner: 'Showing members joined this month' },
  { filter: 'blocked', label: 'Blocked', stat: 'blockedCount', banner: 'Showing blocked members' },
];

interface RevenueDetail {
  memberName: string;
  totalRevenue: number;
  payments: MemberPayment[];
}

/** The query a filter sends beside the page and search. */
function filterQuery(filter: MemberFilter | null): Pick<MembersQuery, 'isBlocked' | 'statsFilter'> {
  switch (filter) {
    case 'admins':
      return { statsFilter: 'admins' };
    case 'paid':
      return { statsFilter: 'paid' };
    case 'new':
      return { statsFilter: 'newThisMonth' };
    case 'blocked':
      return { isBlocked: true };
    default:
      return {};
  }
}

@Component({
  selector: 'app-members',
  imports: [AdminPaginationComponent, CopyIdButtonComponent, MemberManageDialogComponent],
  template: `
    <div class="members-page">
      @if (stats(); as s) {
        <section class="stats" aria-label="Member groups">
          @for (card of filters; track card.filter) {
            <button type="button" class="stat" [class.active]="filter() === card.filter" [attr.aria-pressed]="filter() === card.filter" (click)="chooseFilter(card.filter)">
              <strong>{{ s[card.stat] }}</strong>
              <span>{{ card.label }}</span>
            </button>
          }
        </section>
      }
      @if (activeBanner(); as banner) {
        <div class="filter-banner" role="status">
          <span>{{ banner }}</span>
          <button type="button" class="nw-button small" (click)="chooseFilter(null)">Clear Filter</button>
        </div>
      }

      <div class="tools">
        <input
          class="nw-input search"
          type="search"
          name="search"
          aria-label="Search members"
          placeholder="Search members by name or email..."
          [value]="searchText()"
          (input)="searchText.set(value($event))"
          (keydown.enter)="search()"
        />
        <button type="button" class="nw-button" title="Export members to CSV" (click)="exportCsv()"> Export CSV </button>
      </div>

      @if (error()) {
        <div class="error-banner" role="alert">
          <span>{{ error() }}</span>
          <button type="button" class="close" aria-label="Dismiss" (click)="error.set('')">×</button>
        </div>
      }

      @if (loading()) {
        <p class="state" role="status"><span class="spinner" aria-hidden="true"></span> Loading members...</p>
      } @else if (members().length === 0 && !error()) {
        <div class="empty">
          <h2>No members found</h2>
          <p>Members will appear here once they join your community.</p>
        </div>
      } @else if (members().length > 0) {
        <p class="count">{{ countText() }}</p>
        <div class="nw-admin-table">
          <table>
            <thead>
              <tr>
                <th scope="col">Member</th>
                <th scope="col">Email</th>
                <th scope="col">Role</th>
                <th scope="col">Plan</th>
                <th scope="col">Revenue</th>
                <th scope="col">{{ filter() === 'blocked' ? 'Blocked' : 'Joined' }}</th>
                <th scope="col">Last Login</th>
                <th scope="col"><span class="visually-hidden">Manage</span></th>
              </tr>
            </thead>
            <tbody>
              @for (member of members(); track member.id) {
                <tr>
                  <td class="member-cell">
                    <div class="who">
                      @if (member.profileImageUrl) {
                        <img class="avatar" [src]="member.profileImageUrl" alt="" />
                      } @else {
                        <span class="avatar" [style.background]="colourOf(member)" aria-hidden="true">{{ initialOf(member) }}</span>
                      }
                      <span class="name">{{ nameOf(member) }}</span>
                      <app-copy-id-button [id]="member.id" [label]="'Copy the membership id of ' + nameOf(member)" />
                    </div>
                  </td>
                  <td class="email">{{ member.email }}</td>
                  <td><span [class]="'nw-tone-badge ' + roleOf(member).tone">{{ roleOf(member).label }}</span></td>
                  <td>{{ member.billingPlanName || 'None' }}</td>
                  <td>
                    @if ((member.totalRevenue ?? 0) > 0) {
                      <button type="button" class="revenue" (click)="openRevenue(member)">{{ price(member.totalRevenue ?? 0) }}</button>
                    } @else {
                      $0.00
                    }
                  </td>
                  <td class="date">{{ date(filter() === 'blocked' ? member.blockedAt : member.joinedAt) }}</td>
                  <td class="date">{{ member.lastLoginAt ? date(member.lastLoginAt) : 'Never' }}</td>
                  <td><button type="button" class="nw-button small" (click)="manage(member)">Manage</button></td>
                </tr>
              }
            </tbody>
          </table>
        </div>
        <app-admin-pagination
          [currentPage]="page()"
          [pageSize]="pageSize()"
          [totalCount]="totalCount()"
          (pageChange)="paging.goTo($event)"
          (pageSizeChange)="paging.resize($event)"
        />
      }
    </div>

    @if (managed(); as open) {
      <app-member-manage-dialog [communityId]="open.communityId" [member]="open.member" (closed)="managed.set(null)" (changed)="changedIn(open.communityId)" />
    }

    @if (revenueOpen()) {
      <div class="nw-dialog-backdrop" (click)="closeRevenue($event)">
        <div class="revenue-panel nw-card" role="dialog" aria-modal="true" aria-labelledby="revenue-title">
          <header>
            <h2 id="revenue-title">Revenue Details</h2>
            <button type="button" class="close" aria-label="Close" (click)="revenueOpen.set(false)">×</button>
          </header>
          @if (revenueLoading()) {
            <p class="muted">Loading revenue...</p>
          } @else if (revenue(); as detail) {
            <p class="revenue-name">{{ detail.memberName }}</p>
            <p class="revenue-total"><strong>{{ price(detail.totalRevenue) }}</strong> <span class="muted">Total Revenue</span></p>
            @if (detail.payments.length === 0) {
              <p class="muted">No payments recorded for this member.</p>
            } @else {
              <ul class="payments">
                @for (payment of detail.payments; track $index) {
                  <li>
                    <span class="date">{{ date(payment.paidAt) }}</span>
                    <span [class]="'nw-tone-badge ' + (payment.type === 'Subscription' ? 'blue' : 'orange')">{{ payment.type }}</span>
                    <span class="description">{{ payment.description }}</span>
                    <strong>{{ price(payment.amount) }}</strong>
                  </li>
                }
              </ul>
            }
          }
        </div>
      </div>
    }
  `,
  styleUrl: './members.page.css',
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class MembersPage {
  private readonly api = inject(MembersApi);
  private readonly shell = inject(ShellState);
  private readonly desktop = inject(DesktopShellService);

  protected readonly filters = FILTERS;
  protected readonly value = inputValue;
  protected readonly price = formatPrice;
  protected readonly date = memberDate;
  protected readonly nameOf = memberDisplayName;
  protected readonly initialOf = memberInitial;
  protected readonly roleOf = (member: CommunityMember) => roleBadge(member.role);
  protected readonly colourOf = (member: CommunityMember) => hexColourOr(member.profileColor, 'var(--accent-blue)');

  private readonly list = new AdminListLoader<CommunityMember>();
  protected readonly members = this.list.items;
  protected readonly totalCount = this.list.totalCount;
  protected readonly stats = signal<MemberStats | null>(null);
  protected readonly filter = signal<MemberFilter | null>(null);
  protected readonly searchText = signal('');
  protected readonly paging = new ListPaging(() => this.reload());
  protected readonly page = this.paging.page;
  protected readonly pageSize = this.paging.pageSize;
  protected readonly loading = this.list.loading;
  protected readonly error = this.list.error;
  /** The dialog keeps the community it was opened for. */
  protected readonly managed = signal<{ communityId: string; member: CommunityMember } | null>(null);
  protected readonly revenueOpen = signal(false);
  protected readonly revenueLoading = signal(false);
  protected readonly revenue = signal<RevenueDetail | null>(null);

  protected readonly countText = computed(() => memberCountText(this.totalCount()));
  protected readonly activeBanner = computed(() => FILTERS.find((entry) => entry.filter === this.filter())?.banner ?? null);

  private appliedSearch = '';
  private communityId: string | undefined;
  private revenueNumber = 0;

  constructor() {
    effect(() => {
      const id = this.shell.selectedAdminCommunity()?.id;
      untracked(() => {
        if (id === this.communityId) return;
        this.communityId = id;
        this.page.set(1);
        this.searchText.set('');
        this.appliedSearch = '';
        this.filter.set(null);
        this.stats.set(null);
        this.reload();
      });
    });
  }

  protected chooseFilter(filter: MemberFilter | null): void {
    this.filter.set(filter === this.filter() ? null : filter);
    this.page.set(1);
    this.searchText.set('');
    this.appliedSearch = '';
    this.reload();
  }

  protected search(): void {
    this.appliedSearch = this.searchText().trim();
    this.page.set(1);
    this.reload();
  }



  protected manage(member: CommunityMember): void {
    if (this.communityId) this.managed.set({ communityId: this.communityId, member });
  }

  protected changedIn(communityId: string): void {
    if (communityId === this.communityId) this.reload();
  }

  protected async openRevenue(member: CommunityMember): Promise<void> {
    const communityId = this.communityId;
    if (!communityId) return;
    const number = ++this.revenueNumber;
    this.revenue.set(null);
    this.revenueOpen.set(true);
    this.revenueLoading.set(true);
    const outcome = await settle(
      this.api.getMemberRevenue(communityId, member.id),
      (answer) => ({ memberName: answer.memberName ?? memberDisplayName(member), totalRevenue: Number(answer.totalRevenue) || 0, payments: answer.payments ?? [] }),
      { fallback: '' },
    );
    if (number !== this.revenueNumber) return;
    this.revenueLoading.set(false);
    if (outcome.ok) this.revenue.set(outcome.value);
  }

  protected closeRevenue(event: MouseEvent): void {
    if (event.target === event.currentTarget) this.revenueOpen.set(false);
  }

  protected async exportCsv(): Promise<void> {
    const communityId = this.communityId;
    if (!communityId) return;
    try {
      const file = await firstValueFrom(this.api.exportMembersCsv(communityId));
      await this.desktop.saveFile(membersCsvFileName(), file, 'text/csv');
    } catch (error) {
      console.error('Failed to export members CSV', error);
    }
  }

  protected reload(): void {
    void this.load();
  }

  private async load(): Promise<void> {
    const communityId = this.communityId;
    const call = communityId
      ? this.api.getMembers(communityId, { search: this.appliedSearch || undefined, page: this.page(), pageSize: this.pageSize(), ...filterQuery(this.filter()) })
      : null;
    const answer = await this.list.load(
      call,
      (value) => ({ items: Array.isArray(value.members) ? value.members : [], totalCount: Number(value.totalCount) || 0 }),
      { fallback: 'Failed to load members', failedText: 'Failed to load members' },
    );
    const stats = answer?.stats;
    if (stats) {
      this.stats.set({
        totalMembers: Number(stats.totalMembers) || 0,
        adminCount: Number(stats.adminCount) || 0,
        paidMemberCount: Number(stats.paidMemberCount) || 0,
        newThisMonth: Number(stats.newThisMonth) || 0,
        blockedCount: Number(stats.blockedCount) || 0,
      });
    }
  }
}
