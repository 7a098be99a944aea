import { ChangeDetectionStrategy, Component, effect, inject, signal, untracked } from '@angular/core';
import { Router } from '@angular/router';
import { AdminPaginationComponent } from '../../core/components/admin-pagination.component';
import { currencyAmount } from '../../core/display/currency-amount';
import { ShellState } from '../../core/main/shell-state.service';
import { AdminListLoader } from '../shared/admin-list-loader';
import { ListPaging } from '../shared/list-paging';
import { disputeDate, disputeReason, evidenceDueCell } from './dispute-display';
import { Dispute } from './dispute-records';
import { disputeStatusBadge } from './dispute-status';
import { DisputesApi } from './disputes.api';

@Component({
  selector: 'app-disputes',
  imports: [AdminPaginationComponent],
  template: `
    <div class="disputes-page">
      <header class="head">
        <h1>Disputes &amp; Chargebacks</h1>
        <div class="counters">
          <span class="counter open" [class.zero]="openCount() === 0"><strong>{{ openCount() }}</strong> open </span>
          <span class="counter"><strong>{{ allCount() }}</strong> total</span>
        </div>
      </header>
      <p class="explanation">
        Chargebacks filed by customer banks via Stripe. Click a row for detail and respond through your Stripe dashboard. Paid access is
        automatically revoked on active disputes and restored if you win.
      </p>
      <label class="filter">
        <input type="checkbox" name="openOnly" [checked]="openOnly()" (change)="toggleOpenOnly()" />
        Show only open disputes
      </label>

      @if (loading()) {
        <p class="state" role="status"><span class="spinner" aria-hidden="true"></span> Loading…</p>
      } @else if (error()) {
        <div class="error-banner" role="alert">{{ error() }}</div>
      } @else if (disputes().length === 0) {
        <div class="empty">
          @if (openOnly()) {
            <h2>No open disputes.</h2>
            <p>Disable the filter above to see resolved disputes.</p>
          } @else {
            <h2>No disputes yet.</h2>
            <p>Chargebacks will appear here when a customer's bank disputes a charge.</p>
          }
        </div>
      } @else {
        <div class="nw-admin-table">
          <table>
            <thead>
              <tr>
                <th scope="col">Status</th>
                <th scope="col">Member</th>
                <th scope="col">Reason</th>
                <th scope="col">Amount</th>
                <th scope="col">Filed</th>
                <th scope="col">Evidence due</th>
              </tr>
            </thead>
            <tbody>
              @for (dispute of disputes(); track dispute.id) {
                @let badge = badgeOf(dispute);
                <tr (click)="open(dispute)">
                  <td class="status"><span [class]="'nw-tone-badge ' + badge.tone">{{ badge.label }}</span></td>
                  <td class="member">
                    <!-- The link makes the row reachable by keyboard; its click is the row's. -->
                    <a class="name" [attr.href]="detailAddress(dispute)" (click)="$event.preventDefault()">{{ dispute.memberName || 'Unknown' }}</a>
                    @if (dispute.memberEmail) {
                      <span class="email">{{ dispute.memberEmail }}</span>
                    }
                  </td>
                  <td class="reason">{{ reason(dispute.reason) }}</td>
                  <td class="amount">{{ amount(dispute) }}</td>
                  <td class="date">{{ date(dispute.createdAt) }}</td>
                  <td class="date">{{ evidenceDue(dispute) }}</td>
                </tr>
              }
            </tbody>
          </table>
        </div>
      }
      @if (!loading() && !error()) {
        <app-admin-pagination
          [currentPage]="page()"
          [pageSize]="pageSize()"
          [totalCount]="pagerTotal()"
          (pageChange)="paging.goTo($event)"
          (pageSizeChange)="paging.resize($event)"
        />
      }
    </div>
  `,
  styleUrls: ['./dispute-page-states.css', './disputes.page.css'],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class DisputesPage {
  private readonly api = inject(DisputesApi);
  private readonly shell = inject(ShellState);
  private readonly router = inject(Router);

  protected readonly badgeOf = (dispute: Dispute) => disputeStatusBadge(dispute.status);
  protected readonly reason = disputeReason;
  protected readonly amount = (dispute: Dispute) => currencyAmount(dispute.amount, dispute.currency);
  protected readonly date = disputeDate;
  protected readonly evidenceDue = evidenceDueCell;

  private readonly list = new AdminListLoader<Dispute>();
  protected readonly disputes = this.list.items;
  /** While filtered the pages hold open disputes only, so they count those. */
  protected readonly pagerTotal = this.list.totalCount;
  protected readonly loading = this.list.loading;
  protected readonly error = this.list.error;
  protected readonly openCount = signal(0);
  protected readonly allCount = signal(0);
  protected readonly openOnly = signal(false);
  protected readonly paging = new ListPaging(() => this.reload());
  protected readonly page = this.paging.page;
  protected readonly pageSize = this.paging.pageSize;

  private communityId: string | undefined;

  constructor() {
    effect(() => {
      const id = this.shell.selectedAdminCommunity()?.id;
      untracked(() => {
        if (id === this.communityId) return;
        this.communityId = id;
        this.page.set(1);
        this.openCount.set(0);
        this.allCount.set(0);
        this.reload();
      });
    });
  }

  protected toggleOpenOnly(): void {
    this.openOnly.update((on) => !on);
    this.page.set(1);
    this.reload();
  }



  protected detailAddress(dispute: Dispute): string {
    return this.router.serializeUrl(this.router.createUrlTree(['/app/admin/disputes', dispute.id]));
  }

  protected open(dispute: Dispute): void {
    void this.router.navigate(['/app/admin/disputes', dispute.id]);
  }

  private reload(): void {
    void this.load();
  }

  private async load(): Promise<void> {
    const communityId = this.communityId;
    const openOnly = this.openOnly();
    const call = communityId ? this.api.listDisputes(communityId, { openOnly, page: this.page(), pageSize: this.pageSize() }) : null;
    const answer = await this.list.load(
      call,
      (value) => {
        const open = Number(value.openCount) || 0;
        const total = Number(value.totalCount) || 0;
        return { items: Array.isArray(value.disputes) ? value.disputes : [], totalCount: openOnly ? open : total };
      },
      { fallback: 'Failed to load disputes' },
    );
    if (answer) {
      this.openCount.set(Number(answer.openCount) || 0);
      this.allCount.set(Number(answer.totalCount) || 0);
    }
  }
}
