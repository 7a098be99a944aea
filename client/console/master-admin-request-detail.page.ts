import { ChangeDetectionStrategy, Component, computed, inject, OnInit } from '@angular/core';
import { ActivatedRoute } from '@angular/router';
import { requestStatusBadge, requestTypeBadge, REQUEST_STATUS_CHOICES } from '../creator/support/support-case-badges';
import { ConsoleCaseDetailComponent } from './console-case-detail.component';
import { ConsoleCaseState } from './console-case-state';
import { CONSOLE_PAGE_STYLES } from './console-page-styles';
import { MasterAdminApi } from './master-admin.api';

/** One creator's feature request or bug report, answered and settled by the platform team. */
@Component({
  selector: 'app-master-admin-request-detail',
  imports: [ConsoleCaseDetailComponent],
  template: `
    @if (state.loading()) {
      <p class="state" role="status">Loading feature request...</p>
    } @else if (state.record(); as r) {
      <app-console-case-detail
        backLabel=" Back to Feature Requests "
        backLink="/master-admin/feature-requests"
        [title]="r.title"
        [badges]="badges()"
        [userName]="r.userName"
        [userEmail]="r.userEmail"
        [communityName]="r.communityName"
        [createdAt]="r.createdAt"
        [description]="r.description"
        [messages]="r.messages ?? []"
        [status]="r.status"
        [statusChoices]="choices"
        [updating]="state.updating()"
        [sending]="state.sending()"
        [error]="state.error()"
        [replyError]="state.replyError()"
        [(reply)]="state.reply"
        (updateStatus)="state.updateStatus($event)"
        (sendReply)="state.send($event)"
      />
    } @else {
      <p class="state" role="alert">Feature request not found.</p>
    }
  `,
  styles: CONSOLE_PAGE_STYLES,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class MasterAdminRequestDetailPage implements OnInit {
  private readonly api = inject(MasterAdminApi);
  private readonly requestId = inject(ActivatedRoute).snapshot.paramMap.get('requestId') ?? '';
  protected readonly choices = REQUEST_STATUS_CHOICES;
  protected readonly state = new ConsoleCaseState({
    load: () => this.api.getMasterAdminFeatureRequest(this.requestId),
    record: (answer) => answer.featureRequest,
    updateStatus: (id, status) => this.api.masterAdminUpdateFeatureRequestStatus(id, status),
    reply: (id, content) => this.api.masterAdminReplyFeatureRequest(id, content),
    message: (answer) => answer.requestMessage,
    notFound: 'Feature request not found.',
  });
  protected readonly badges = computed(() => {
    const request = this.state.record();
    return request ? [requestTypeBadge(request.type), requestStatusBadge(request.status)] : [];
  });

  ngOnInit(): void {
    void this.state.load();
  }
}
