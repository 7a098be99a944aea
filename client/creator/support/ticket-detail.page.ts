import { ChangeDetectionStrategy, Component, computed, inject } from '@angular/core';
import { caseAge } from '../../core/notifications/notification-age';
import { memberDate } from '../members/member-display';
import { ticketStatusBadge, TICKET_CLOSED } from './support-case-badges';
import { SupportCaseDetail } from './support-case-detail';
import { SupportCaseThreadComponent } from './support-case-thread.component';
import { SupportApi } from './support.api';

@Component({
  selector: 'app-ticket-detail',
  imports: [SupportCaseThreadComponent],
  template: `
    <div class="support-page detail">
      @if (detail.request.loading()) {
        <p class="state" role="status"><span class="spinner" aria-hidden="true"></span> Loading ticket...</p>
      } @else if (detail.request.error()) {
        <div class="state error" role="alert">
          <p>{{ detail.request.error() }}</p>
          <button type="button" class="nw-button" (click)="detail.back()">Back to Tickets</button>
        </div>
      } @else if (detail.record(); as ticket) {
        <button type="button" class="nw-button small back" (click)="detail.back()"> Back </button>
        <header class="case-head">
          <h1>{{ ticket.subject }}</h1>
          <span [class]="'nw-tone-badge ' + badge().tone">{{ badge().label }}</span>
        </header>
        <p class="created"> Created {{ age(ticket.createdAt) }} · {{ date(ticket.createdAt) }}</p>
        <app-support-case-thread
          [authorName]="ticket.userName"
          [openedAt]="ticket.createdAt"
          [description]="ticket.description"
          [messages]="ticket.messages ?? []"
          [currentUserId]="detail.currentUserId"
          [closedNote]="ticket.status === closed ? ' This ticket has been closed. ' : null"
          [sending]="detail.sending()"
          [error]="detail.replyError()"
          [(reply)]="detail.reply"
          (send)="detail.send($event)"
        />
      }
    </div>
  `,
  styleUrls: ['./support-pages.css', './support-detail.css'],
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
  protected readonly closed = TICKET_CLOSED;
  protected readonly badge = computed(() => ticketStatusBadge(this.detail.record()?.status ?? -1));
  protected readonly age = (value: string) => caseAge(value);
  protected readonly date = memberDate;
}
