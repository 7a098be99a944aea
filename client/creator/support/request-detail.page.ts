import { ChangeDetectionStrategy, Component, computed, inject } from '@angular/core';
import { requestIsSettled, requestStatusBadge, requestTypeBadge } from './support-case-badges';
import { SupportCaseDetail } from './support-case-detail';
import { CaseView, SupportCasePageComponent } from './support-case-page.component';
import { SupportApi } from './support.api';

@Component({
  selector: 'app-request-detail',
  imports: [SupportCasePageComponent],
  template: `<app-support-case-page [state]="detail" [view]="view()" loadingText="Loading request..." backText="Back to Requests" />`,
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
  protected readonly view = computed((): CaseView | null => {
    const request = this.detail.record();
    if (!request) return null;
    const status = requestStatusBadge(request.status);
    return {
      title: request.title,
      badges: [requestTypeBadge(request.type), status],
      createdAt: request.createdAt,
      userName: request.userName,
      description: request.description,
      messages: request.messages ?? [],
      // Implemented and declined requests say so instead of offering a reply.
      closedNote: requestIsSettled(request.status) ? ` This request has been ${status.label.toLowerCase()}. ` : null,
    };
  });
}
