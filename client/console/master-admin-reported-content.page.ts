import { ChangeDetectionStrategy, Component, computed, inject, OnInit, signal } from '@angular/core';
import { settle } from '../core/api/request-state';
import { inputValue } from '../core/forms/input-value';
import { memberDate } from '../creator/members/member-display';
import { ReportedContentAnswer, ReportedItem, ReportStatus } from '../creator/support/support-records';
import { SupportApi } from '../creator/support/support.api';
import { reportStatusTone } from './console-labels';
import { ConsoleListState } from './console-list-state';
import { ConsoleListPagingComponent } from './console-list-paging.component';
import { CONSOLE_PAGE_STYLES } from './console-page-styles';
import { MasterAdminApi } from './master-admin.api';

const FILTERS: readonly (ReportStatus | null)[] = ['Pending', 'Resolved', 'Dismissed', null];

/** Reports of every community and of none, for the platform's moderators. */
@Component({
  selector: 'app-master-admin-reported-content',
  imports: [ConsoleListPagingComponent],
  template: `
    <div class="head">
      <div>
        <h1>Reported Content</h1>
        <p class="lead">Review all reported content across the platform.</p>
      </div>
    </div>
    <div class="tools">
      <select class="nw-input" aria-label="Status" (change)="setFilter(value($event))">
        @for (filter of filters; track $index) {
          <option [value]="filter ?? ''" [selected]="status() === filter">{{ filter ?? 'All' }}</option>
        }
      </select>
    </div>
    @if (notice()) {
      <p class="state error" role="alert">{{ notice() }}</p>
    }
    @if (list.loader.loading()) {
      <p class="state" role="status">Loading reports...</p>
    } @else if (list.loader.items().length === 0) {
      <p class="state">{{ list.loader.error() || emptyText() }}</p>
    } @else {
      <div class="nw-admin-table">
        <table>
          <thead>
            <tr>
              <th scope="col">Reporter</th>
              <th scope="col">Type</th>
              <th scope="col">Reason</th>
              <th scope="col">Details</th>
              <th scope="col">Date</th>
              <th scope="col">Status</th>
              <th scope="col">Actions</th>
            </tr>
          </thead>
          <tbody>
            @for (report of list.loader.items(); track report.id) {
              <tr>
                <td>
                  <div>{{ report.reporterName }}</div>
                  <div class="muted small">{{ report.reporterEmail }}</div>
                </td>
                <td>{{ report.contentType }}</td>
                <td>{{ report.reason }}</td>
                <td class="details">{{ report.details || '—' }}</td>
                <td class="nowrap">{{ date(report.createdAt) }}</td>
                <td><span [class]="'nw-tone-badge ' + tone(report.status).tone">{{ report.status }}</span></td>
                <td class="nowrap">
                  <button type="button" class="nw-button small" [disabled]="busy() === report.id || report.status === 'Resolved'" (click)="settleReport(report, 'Resolved')">Resolve</button>
                  <button type="button" class="nw-button small" [disabled]="busy() === report.id || report.status === 'Dismissed'" (click)="settleReport(report, 'Dismissed')">Dismiss</button>
                </td>
              </tr>
            }
          </tbody>
        </table>
      </div>
    }
    <app-console-list-paging [list]="list" />
  `,
  styles: [
    CONSOLE_PAGE_STYLES,
    `
      .details {
        max-width: 280px;
        overflow-wrap: anywhere;
      }
      td .nw-button + .nw-button {
        margin-left: 6px;
      }
    `,
  ],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class MasterAdminReportedContentPage implements OnInit {
  private readonly api = inject(MasterAdminApi);
  private readonly reports = inject(SupportApi);
  protected readonly filters = FILTERS;
  protected readonly status = signal<ReportStatus | null>('Pending');
  protected readonly busy = signal<string | null>(null);
  protected readonly notice = signal('');
  protected readonly list = new ConsoleListState<ReportedItem, ReportedContentAnswer>(
    (query) => this.api.getMasterAdminReportedContent({ status: this.status(), page: query.page, pageSize: query.pageSize }),
    (answer) => answer.reports,
    'Failed to load reports.',
  );
  protected readonly emptyText = computed(() => {
    const status = this.status();
    return status ? `No reported content with status "${status}".` : 'No reported content';
  });
  protected readonly value = inputValue;
  protected readonly date = memberDate;
  protected readonly tone = reportStatusTone;

  ngOnInit(): void {
    this.list.reload();
  }

  protected setFilter(value: string): void {
    this.status.set(FILTERS.find((filter) => filter === value) ?? null);
    this.list.fromFirstPage();
  }

  protected async settleReport(report: ReportedItem, status: 'Resolved' | 'Dismissed'): Promise<void> {
    if (this.busy()) return;
    this.busy.set(report.id);
    const outcome = await settle(this.reports.updateReportStatus(report.id, status), () => true, { fallback: 'Failed to update the report.' });
    this.busy.set(null);
    this.notice.set(outcome.ok ? '' : outcome.message);
    this.list.reload();
  }
}
