import { ChangeDetectionStrategy, Component, computed, inject, OnInit } from '@angular/core';
import { ActivatedRoute } from '@angular/router';
import { requestStatusBadge, requestTypeBadge, REQUEST_STATUS_CHOICES } from '../creator/support/support-case-badges';
import { ConsoleCaseDetailComponent } from './console-case-detail.component';
import { ConsoleCaseState } from './console-case-state';
import { MasterAdminApi } from './master-admin.api';

/** One creator's feature request or bug report, answered and settled by the platform team. */
@Component({
  selector: 'app-master-admin-request-detail',
  imports: [ConsoleCaseDetailComponent],
  template: `
    <app-console-case-detail
      [state]="state"
      backLabel=" Back to Feature Requests "
      backLink="/master-admin/feature-requests"
      notFound="Feature request not found."
      [title]="state.record()?.title ?? ''"
      [badges]="badges()"
      [statusChoices]="choices"
    />
  `,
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
