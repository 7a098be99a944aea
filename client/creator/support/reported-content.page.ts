import { ChangeDetectionStrategy, Component, computed, effect, inject, signal, untracked } from '@angular/core';
import { firstValueFrom } from 'rxjs';
import { ShellState } from '../../core/main/shell-state.service';
import { ADMIN_LIST_PAGE_STYLES } from '../shared/admin-list-page-styles';
import { AdminListLoader } from '../shared/admin-list-loader';
import { ListPaging } from '../shared/list-paging';
import { memberDate } from '../members/member-display';
import { ReportedItem, ReportStatus } from './support-records';
import { SupportApi } from './support.api';
import { SupportCaseTableComponent } from './support-case-table.component';

const TABS: readonly { label: string; status: ReportStatus | null }[] = [
  { label: 'Pending', status: 'Pending' },
  { label: 'Resolved', status: 'Resolved' },
  { label: 'Dismissed', status: 'Dismissed' },
  { label: 'All', status: null },
];

const STATUS_TONES: Record<string, string> = { Pending: 'yellow', Resolved: 'green', Dismissed: 'grey' };

@Component({
  selector: 'app-reported-content',
  imports: [SupportCaseTableComponent],
  template: `
    <div class="support-page">
      <header class="page-head">
        <h1>Reported Content</h1>
        <p class="lead">Review content reported by community members.</p>
      </header>
      <div class="tabs" role="tablist" aria-label="Report status">
        @for (tab of tabs; track tab.label) {
          <button type="button" role="tab" class="tab" [class.active]="status() === tab.status" [attr.aria-selected]="status() === tab.status" (click)="choose(tab.status)">
            {{ tab.label }}
          </button>
        }
      </div>

      <app-support-case-table [loader]="loader" [paging]="paging" loadingText="Loading reports..." [emptyTitle]="emptyTitle()">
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
              @for (report of loader.items(); track report.id) {
                <tr class="report">
                  <td>
                    <div class="reporter">{{ report.reporterName || 'Unknown' }}</div>
                    <div class="email">{{ report.reporterEmail }}</div>
                  </td>
                  <td class="kind">{{ report.contentType }}</td>
                  <td class="kind">{{ report.reason }}</td>
                  <td class="details">{{ report.details || '—' }}</td>
                  <td class="date">{{ date(report.createdAt) }}</td>
                  <td><span [class]="'nw-tone-badge ' + tone(report.status)">{{ report.status }}</span></td>
                  <td>
                    @if (report.status === 'Pending') {
                      <div class="actions">
                        <button type="button" class="nw-button small primary" [disabled]="busy() === report.id" (click)="settle(report, 'Resolved')">Resolve</button>
                        <button type="button" class="nw-button small" [disabled]="busy() === report.id" (click)="settle(report, 'Dismissed')">Dismiss</button>
                      </div>
                    }
                  </td>
                </tr>
              }
            </tbody>
          </table>
      </app-support-case-table>
    </div>
  `,
  styleUrl: './support-pages.css',
  styles: [
    ADMIN_LIST_PAGE_STYLES,
    `
      .lead {
        margin: 4px 0 16px;
        color: var(--text-secondary);
      }
      .tabs {
        display: flex;
        gap: 4px;
        margin-bottom: 16px;
        border-bottom: 1px solid var(--border-color);
      }
      .tab {
        padding: 8px 14px;
        border: none;
        border-bottom: 2px solid transparent;
        background: none;
        color: var(--text-secondary);
        cursor: pointer;
        font: inherit;
      }
      .tab.active {
        color: var(--text-primary);
        border-bottom-color: var(--accent-blue);
        font-weight: 600;
      }
      tbody tr.report {
        cursor: default;
      }
      .email {
        color: var(--text-secondary);
        font-size: 13px;
      }
      .kind {
        text-transform: capitalize;
      }
      /* Seven columns and their buttons fit the page's width beside the admin navigation. */
      .nw-admin-table th,
      .nw-admin-table td {
        padding-left: 8px;
        padding-right: 8px;
      }
      .email {
        overflow-wrap: anywhere;
      }
      .details {
        min-width: 120px;
        max-width: 240px;
        overflow-wrap: break-word;
      }
      .actions {
        display: flex;
        flex-direction: column;
        gap: 4px;
      }
    `,
  ],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ReportedContentPage {
  private readonly api = inject(SupportApi);
  private readonly shell = inject(ShellState);

  protected readonly tabs = TABS;
  protected readonly status = signal<ReportStatus | null>('Pending');
  protected readonly loader = new AdminListLoader<ReportedItem>();
  protected readonly paging = new ListPaging(() => void this.load());
  protected readonly busy = signal<string | null>(null);
  protected readonly emptyTitle = computed(() => `No reported content${this.status() ? ` with status "${this.status()}"` : ''}.`);
  protected readonly date = memberDate;
  protected readonly tone = (status: string) => STATUS_TONES[status] ?? 'grey';
  private communityId: string | undefined;

  constructor() {
    effect(() => {
      const id = this.shell.selectedAdminCommunity()?.id;
      untracked(() => {
        this.communityId = id;
        this.paging.page.set(1);
        void this.load();
      });
    });
  }

  protected choose(status: ReportStatus | null): void {
    this.status.set(status);
    this.paging.page.set(1);
    void this.load();
  }

  protected async settle(report: ReportedItem, status: 'Resolved' | 'Dismissed'): Promise<void> {
    this.busy.set(report.id);
    try {
      await firstValueFrom(this.api.updateReportStatus(report.id, status));
    } catch (error) {
      console.error('Failed to update report status', error);
    }
    this.busy.set(null);
    void this.load();
  }

  private async load(): Promise<void> {
    const id = this.communityId;
    await this.loader.load(
      id ? this.api.getReportedContent(id, { status: this.status(), page: this.paging.page(), pageSize: this.paging.pageSize() }) : null,
      (answer) => ({ items: Array.isArray(answer.reports) ? answer.reports : [], totalCount: Number(answer.totalCount) || 0 }),
      { fallback: 'Failed to load reports' },
    );
  }
}
