import { ChangeDetectionStrategy, Component, computed, inject } from '@angular/core';
import { caseAge } from '../../core/notifications/notification-age';
import { memberDate } from '../members/member-display';
import { requestIsSettled, requestStatusBadge, requestTypeBadge } from './support-case-badges';
import { SupportCaseDetail } from './support-case-detail';
import { SupportCaseThreadComponent } from './support-case-thread.component';
import { SupportApi } from './support.api';

@Component({
  selector: 'app-request-detail',
  imports: [SupportCaseThreadComponent],
  template: `
    <div class="support-page detail">
      @if (detail.request.loading()) {
        <p class="state" role="status"><span class="spinner" aria-hidden="true"></span> Loading request...</p>
      } @else if (detail.request.error()) {
        <div class="state error" role="alert">
          <p>{{ detail.request.error() }}</p>
          <button type="button" class="nw-button" (click)="detail.back()">Back to Requests</button>
        </div>
      } @else if (detail.record(); as request) {
        <button type="button" class="nw-button small back" (click)="detail.back()"> Back </button>
        <header class="case-head">
          <h1>{{ request.title }}</h1>
          <span [class]="'nw-tone-badge ' + type().tone">{{ type().label }}</span>
          <span [class]="'nw-tone-badge ' + status().tone">{{ status().label }}</span>
        </header>
        <p class="created"> Created {{ age(request.createdAt) }} · {{ date(request.createdAt) }}</p>
        <app-support-case-thread
          [authorName]="request.userName"
          [openedAt]="request.createdAt"
          [description]="request.description"
          [messages]="request.messages ?? []"
          [currentUserId]="detail.currentUserId"
          [closedNote]="closedNote()"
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
export class RequestDetailPage {
  private readonly api = inject(SupportApi);
  protected readonly detail = new SupportCaseDetail(
    'requestId',
    '/app/admin/feature-requests',
    (id) => this.api.getFeatureRequest(id),
    (answer) => answer.featureRequest,
    (id, content) => this.api.replyFeatureRequest(id, content),
    (answer) => answer.requestMessage,
    { notFound: 'Request not found', failed: 'Failed to load feature request', replyFailed: 'Failed to send reply' },
  );
  protected readonly type = computed(() => requestTypeBadge(this.detail.record()?.type ?? -1));
  protected readonly status = computed(() => requestStatusBadge(this.detail.record()?.status ?? -1));
  /** Implemented and declined requests say so instead of offering a reply. */
  protected readonly closedNote = computed(() => {
    const status = this.detail.record()?.status ?? -1;
    return requestIsSettled(status) ? ` This request has been ${requestStatusBadge(status).label.toLowerCase()}. ` : null;
  });
  protected readonly age = (value: string) => caseAge(value);
  protected readonly date = memberDate;
}
