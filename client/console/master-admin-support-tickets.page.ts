import { ChangeDetectionStrategy, Component, inject, OnInit, signal } from '@angular/core';
import { Router } from '@angular/router';
import { memberDate } from '../creator/members/member-display';
import { ticketStatusBadge, TICKET_STATUS_CHOICES } from '../creator/support/support-case-badges';
import { ConsoleCodeFilterComponent } from './console-code-filter.component';
import { ConsoleListState } from './console-list-state';
import { ConsoleListPagingComponent } from './console-list-paging.component';
import { CONSOLE_PAGE_STYLES } from './console-page-styles';
import { ConsoleSearchComponent } from './console-search.component';
import { MasterAdminApi } from './master-admin.api';
import { ConsoleTicket, ConsoleTicketsAnswer } from './master-admin-records';

/** Every creator's tickets to the platform team. */
@Component({
  selector: 'app-master-admin-support-tickets',
  imports: [ConsoleCodeFilterComponent, ConsoleListPagingComponent, ConsoleSearchComponent],
  template: `
    <div class="head"><h1>Support Tickets</h1></div>
    <app-console-search [list]="list" label="Search tickets" placeholder="Search by subject, name, or email...">
      <select appConsoleCodeFilter class="nw-input" aria-label="Status" [choices]="statuses" [current]="status()" (picked)="setStatus($event)"></select>
    </app-console-search>
    @if (list.loader.loading()) {
      <p class="state" role="status">Loading support tickets...</p>
    } @else if (list.loader.items().length === 0) {
      <p class="state">{{ list.loader.error() || 'No support tickets found.' }}</p>
    } @else {
      <div class="nw-admin-table">
        <table>
          <thead>
            <tr>
              <th scope="col">Subject</th>
              <th scope="col">Submitted By</th>
              <th scope="col">Community</th>
              <th scope="col">Status</th>
              <th scope="col">Created</th>
              <th scope="col">Messages</th>
            </tr>
          </thead>
          <tbody>
            @for (ticket of list.loader.items(); track ticket.id) {
              <tr class="clickable" (click)="open(ticket)">
                <td><button type="button" class="link" (click)="open(ticket, $event)">{{ ticket.subject }}</button></td>
                <td>
                  <div>{{ ticket.userName }}</div>
                  <div class="muted small">{{ ticket.userEmail }}</div>
                </td>
                <td>{{ ticket.communityName || '—' }}</td>
                <td><span [class]="'nw-tone-badge ' + badge(ticket.status).tone">{{ badge(ticket.status).label }}</span></td>
                <td class="nowrap">{{ date(ticket.createdAt) }}</td>
                <td>{{ ticket.messageCount ?? 0 }}</td>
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
export class MasterAdminSupportTicketsPage implements OnInit {
  private readonly api = inject(MasterAdminApi);
  private readonly router = inject(Router);
  protected readonly statuses = TICKET_STATUS_CHOICES;
  protected readonly status = signal<number | null>(0);
  protected readonly list = new ConsoleListState<ConsoleTicket, ConsoleTicketsAnswer>(
    (query) => this.api.getMasterAdminSupportTickets({ ...query, status: this.status() }),
    (answer) => answer.tickets,
    'Failed to load support tickets.',
  );
  protected readonly date = memberDate;
  protected readonly badge = ticketStatusBadge;

  ngOnInit(): void {
    this.list.reload();
  }

  protected setStatus(value: number | null): void {
    this.status.set(value);
    this.list.fromFirstPage();
  }

  protected open(ticket: ConsoleTicket, event?: Event): void {
    event?.stopPropagation();
    void this.router.navigate(['/master-admin/support-tickets', ticket.id]);
  }
}
