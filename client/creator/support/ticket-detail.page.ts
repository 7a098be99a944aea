import { ChangeDetectionStrategy, Component, computed, inject } from '@angular/core';
import { ticketStatusBadge, TICKET_CLOSED } from './support-case-badges';
import { SupportCaseDetail } from './support-case-detail';
import { CaseView, SupportCasePageComponent } from './support-case-page.component';
import { SupportApi } from './support.api';

@Component({
  selector: 'app-ticket-detail',
  imports: [SupportCasePageComponent],
  template: `<app-support-case-page [state]="detail" [view]="view()" loadingText="Loading ticket..." backText="Back to Tickets" />`,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class TicketDetailPage {
  private readonly api = inject(SupportApi);
  protected readonly detail = new SupportCaseDetail(
    'ticketId',
    '/app/admin/support-tickets',
    (id) => this.api.getSupportTicket(id),
    (answer) => answer.ticket,
    (id, content) => this.api.replySupportTicket(id, content),
    (answer) => answer.ticketMessage,
    { notFound: 'Ticket not found', failed: 'Failed to load ticket', replyFailed: 'Failed to send reply' },
  );
  protected readonly view = computed((): CaseView | null => {
    const ticket = this.detail.record();
    if (!ticket) return null;
    return {
      title: ticket.subject,
      badges: [ticketStatusBadge(ticket.status)],
      createdAt: ticket.createdAt,
      userName: ticket.userName,
      description: ticket.description,
      messages: ticket.messages ?? [],
      closedNote: ticket.status === TICKET_CLOSED ? ' This ticket has been closed. ' : null,
    };
  });
}
