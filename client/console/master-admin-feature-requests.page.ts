import { ChangeDetectionStrategy, Component, inject, OnInit, signal } from '@angular/core';
import { Router } from '@angular/router';
import { memberDate } from '../creator/members/member-display';
import { requestStatusBadge, requestTypeBadge, REQUEST_STATUS_CHOICES, REQUEST_TYPE_CHOICES } from '../creator/support/support-case-badges';
import { ConsoleCodeFilterComponent } from './console-code-filter.component';
import { ConsoleListState } from './console-list-state';
import { ConsoleListPagingComponent } from './console-list-paging.component';
import { CONSOLE_PAGE_STYLES } from './console-page-styles';
import { ConsoleSearchComponent } from './console-search.component';
import { MasterAdminApi } from './master-admin.api';
import { ConsoleFeatureRequest, ConsoleRequestsAnswer } from './master-admin-records';

/** Every creator's feature requests and bug reports to the platform team. */
@Component({
  selector: 'app-master-admin-feature-requests',
  imports: [ConsoleCodeFilterComponent, ConsoleListPagingComponent, ConsoleSearchComponent],
  template: `
    <div class="head"><h1>Feature Requests</h1></div>
    <app-console-search [list]="list" label="Search feature requests" placeholder="Search by title, name, or email...">
      <select appConsoleCodeFilter class="nw-input" aria-label="Type" [choices]="types" [current]="type()" (picked)="setType($event)"></select>
      <select appConsoleCodeFilter class="nw-input" aria-label="Status" [choices]="statuses" [current]="status()" (picked)="setStatus($event)"></select>
    </app-console-search>
    @if (list.loader.loading()) {
      <p class="state" role="status">Loading feature requests...</p>
    } @else if (list.loader.items().length === 0) {
      <p class="state">{{ list.loader.error() || 'No feature requests found.' }}</p>
    } @else {
      <div class="nw-admin-table">
        <table>
          <thead>
            <tr>
              <th scope="col">Title</th>
              <th scope="col">Type</th>
              <th scope="col">Submitted By</th>
              <th scope="col">Status</th>
              <th scope="col">Created</th>
              <th scope="col">Messages</th>
            </tr>
          </thead>
          <tbody>
            @for (request of list.loader.items(); track request.id) {
              <tr class="clickable" (click)="open(request)">
                <td><button type="button" class="link" (click)="open(request, $event)">{{ request.title }}</button></td>
                <td><span [class]="'nw-tone-badge ' + typeBadge(request.type).tone">{{ typeBadge(request.type).label }}</span></td>
                <td>
                  <div>{{ request.userName }}</div>
                  <div class="muted small">{{ request.userEmail }}</div>
                </td>
                <td><span [class]="'nw-tone-badge ' + badge(request.status).tone">{{ badge(request.status).label }}</span></td>
                <td class="nowrap">{{ date(request.createdAt) }}</td>
                <td>{{ request.messageCount ?? 0 }}</td>
              </tr>
            }
          </tbody>
        </table>
      </div>
    }
    <app-console-list-paging [list]="list" />
  `,
  styles: CONSOLE_PAGE_STYLES,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class MasterAdminFeatureRequestsPage implements OnInit {
  private readonly api = inject(MasterAdminApi);
  private readonly router = inject(Router);
  protected readonly statuses = REQUEST_STATUS_CHOICES;
  protected readonly types = REQUEST_TYPE_CHOICES;
  protected readonly type = signal<number | null>(null);
  protected readonly status = signal<number | null>(0);
  protected readonly list = new ConsoleListState<ConsoleFeatureRequest, ConsoleRequestsAnswer>(
    (query) => this.api.getMasterAdminFeatureRequests({ ...query, type: this.type(), status: this.status() }),
    (answer) => answer.featureRequests,
    'Failed to load feature requests.',
  );
  protected readonly date = memberDate;
  protected readonly badge = requestStatusBadge;
  protected readonly typeBadge = requestTypeBadge;

  ngOnInit(): void {
    this.list.reload();
  }

  protected setType(value: number | null): void {
    this.type.set(value);
    this.list.fromFirstPage();
  }

  protected setStatus(value: number | null): void {
    this.status.set(value);
    this.list.fromFirstPage();
  }

  protected open(request: ConsoleFeatureRequest, event?: Event): void {
    event?.stopPropagation();
    void this.router.navigate(['/master-admin/feature-requests', request.id]);
  }
}
