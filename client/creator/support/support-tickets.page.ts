import { ChangeDetectionStrategy, Component, computed, inject, signal } from '@angular/core';
import { FormsModule } from '@angular/forms';
import { Router } from '@angular/router';
import { ShellState } from '../../core/main/shell-state.service';
import { caseAge } from '../../core/notifications/notification-age';
import { ADMIN_LIST_PAGE_STYLES } from '../shared/admin-list-page-styles';
import { RecordPageLinks } from '../shared/record-page-links';
import { SidePanelComponent } from '../shared/side-panel.component';
import { ticketStatusBadge, TICKET_STATUS_CHOICES } from './support-case-badges';
import { SupportCaseList } from './support-case-list';
import { SupportCaseTableComponent } from './support-case-table.component';
import { SupportCaseFiltersComponent } from './support-case-filters.component';
import { SupportCaseForm } from './support-case-form';
import { SupportApi } from './support.api';

@Component({
  selector: 'app-support-tickets',
  imports: [FormsModule, SidePanelComponent, SupportCaseTableComponent, SupportCaseFiltersComponent],
  template: `
    <div class="support-page">
      <header class="page-head">
        <h1>Support Tickets</h1>
      </header>
      <app-support-case-filters [list]="list" searchPlaceholder="Search tickets..." searchLabel="Search tickets" [statusChoices]="statusChoices" newLabel=" New Ticket " (create)="form.show()">
      </app-support-case-filters>

      <app-support-case-table
        [loader]="loader"
        [paging]="list.paging"
        loadingText="Loading tickets..."
        emptyTitle="No support tickets"
        emptyText="Create a ticket to get help from the Nestwick team."
        emptyAction="Create Your First Ticket"
        [countNouns]="['ticket', 'tickets']"
        (create)="form.show()"
      >
        <table>
            <thead>
              <tr>
                <th scope="col">Subject</th>
                <th scope="col">Status</th>
                <th scope="col">Created</th>
                <th scope="col" class="numeric">Messages</th>
              </tr>
            </thead>
            <tbody>
              @for (ticket of loader.items(); track ticket.id) {
                @let badge = badgeOf(ticket.status);
                <tr (click)="links.open(ticket.id)">
                  <td class="title-cell">
                    <a class="title" [attr.href]="links.address(ticket.id)" (click)="$event.preventDefault()">{{ ticket.subject }}</a>
                  </td>
                  <td><span [class]="'nw-tone-badge ' + badge.tone">{{ badge.label }}</span></td>
                  <td class="date">{{ age(ticket.createdAt) }}</td>
                  <td class="numeric">{{ ticket.messageCount ?? 0 }}</td>
                </tr>
              }
            </tbody>
          </table>
      </app-support-case-table>
    </div>

    @if (form.open()) {
      <app-side-panel heading="Create Support Ticket" titleId="ticket-form-title" (closed)="form.close()">
        <form class="form-grid" id="ticket-form" (ngSubmit)="create()">
          @if (chooseCommunity()) {
            <label>
              Community
              <select class="nw-input" name="communityId" [(ngModel)]="formCommunityId">
                <option value="">Select community...</option>
                @for (community of shell.adminCommunities(); track community.id) {
                  <option [value]="community.id">{{ community.name }}</option>
                }
              </select>
            </label>
          }
          <label>
            Subject
            <input class="nw-input" name="subject" maxlength="200" placeholder="Brief description of the issue..." [(ngModel)]="formSubject" />
          </label>
          <label>
            Description
            <textarea class="nw-input" name="description" maxlength="5000" placeholder="Describe your issue in detail..." [(ngModel)]="formDescription"></textarea>
          </label>
          @if (form.error()) {
            <p class="form-error" role="alert">{{ form.error() }}</p>
          }
        </form>
        <div panel-footer class="panel-actions">
          <button type="button" class="nw-button" (click)="form.close()">Cancel</button>
          <button type="submit" form="ticket-form" class="nw-button primary" [disabled]="!canCreate()">{{ form.sending() ? 'Creating...' : 'Create Ticket' }}</button>
        </div>
      </app-side-panel>
    }
  `,
  styleUrl: './support-pages.css',
  styles: ADMIN_LIST_PAGE_STYLES,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class SupportTicketsPage {
  private readonly api = inject(SupportApi);
  private readonly router = inject(Router);
  protected readonly links = new RecordPageLinks(this.router, '/app/admin/support-tickets');
  protected readonly shell = inject(ShellState);

  protected readonly list = new SupportCaseList(
    (query) => this.api.getSupportTickets(query),
    (answer) => answer.tickets,
    { fallback: 'Failed to load support tickets', failed: 'Failed to load support tickets' },
  );
  protected readonly loader = this.list.loader;
  protected readonly statusChoices = TICKET_STATUS_CHOICES;
  protected readonly badgeOf = ticketStatusBadge;
  protected readonly age = (value: string) => caseAge(value);

  protected readonly form = new SupportCaseForm();
  protected readonly formSubject = signal('');
  protected readonly formDescription = signal('');
  protected readonly formCommunityId = signal('');
  /** The community field is offered only to creators of more than one community. */
  protected readonly chooseCommunity = computed(() => this.shell.adminCommunities().length > 1);
  protected readonly canCreate = computed(() => !this.form.sending() && this.formSubject().trim() !== '' && this.formDescription().trim() !== '');

  protected async create(): Promise<void> {
    if (!this.canCreate()) return;
    const communityId = (this.chooseCommunity() && this.formCommunityId()) || this.shell.selectedAdminCommunity()?.id;
    if (!communityId) {
      this.form.fail('Select a community');
      return;
    }
    const sent = await this.form.send(
      this.api.createSupportTicket({ subject: this.formSubject(), description: this.formDescription(), communityId }),
      (answer) => answer.ticket,
      { fallback: 'Failed to create ticket', accept: (answer) => !!answer.ticket },
    );
    if (!sent) return;
    this.formSubject.set('');
    this.formDescription.set('');
    this.formCommunityId.set('');
    this.list.fromFirstPage();
  }
}
