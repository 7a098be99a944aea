import { ChangeDetectionStrategy, Component, computed, inject, OnInit } from '@angular/core';
import { ActivatedRoute } from '@angular/router';
import { ticketStatusBadge, TICKET_STATUS_CHOICES } from '../creator/support/support-case-badges';
import { ConsoleCaseDetailComponent } from './console-case-detail.component';
import { ConsoleCaseState } from './console-case-state';
import { MasterAdminApi } from './master-admin.api';

/** One creator's ticket, answered and settled by the platform team. */
@Component({
  selector: 'app-master-admin-ticket-detail',
  imports: [ConsoleCaseDetailComponent],
  template: `
    <app-console-case-detail
      [state]="state"
      backLabel=" Back to Support Tickets "
      backLink="/master-admin/support-tickets"
      notFound="Ticket not found."
      [title]="state.record()?.subject ?? ''"
      [badges]="badges()"
      [statusChoices]="choices"
    />
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class MasterAdminTicketDetailPage implements OnInit {
  private readonly api = inject(MasterAdminApi);
  private readonly ticketId = inject(ActivatedRoute).snapshot.paramMap.get('ticketId') ?? '';
  protected readonly choices = TICKET_STATUS_CHOICES;
  protected readonly state = new ConsoleCaseState({
    load: () => this.api.getMasterAdminSupportTicket(this.ticketId),
    record: (answer) => answer.ticket,
    updateStatus: (id, status) => this.api.masterAdminUpdateTicketStatus(id, status),
    reply: (id, content) => this.api.masterAdminReplySupportTicket(id, content),
    message: (answer) => answer.ticketMessage,
    notFound: 'Ticket not found.',
  });
  protected readonly badges = computed(() => {
    const ticket = this.state.record();
    return ticket ? [ticketStatusBadge(ticket.status)] : [];
  });

  ngOnInit(): void {
    void this.state.load();
  }
}
