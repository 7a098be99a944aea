import { ChangeDetectionStrategy, Component, computed, inject, signal } from '@angular/core';
import { FormsModule } from '@angular/forms';
import { Router } from '@angular/router';
import { ShellState } from '../../core/main/shell-state.service';
import { caseAge } from '../../core/notifications/notification-age';
import { ADMIN_LIST_PAGE_STYLES } from '../shared/admin-list-page-styles';
import { RecordPageLinks } from '../shared/record-page-links';
import { SidePanelComponent } from '../shared/side-panel.component';
import { REQUEST_STATUS_CHOICES, REQUEST_TYPE_CHOICES, requestStatusBadge, requestTypeBadge } from './support-case-badges';
import { SupportCaseList } from './support-case-list';
import { SupportCaseTableComponent } from './support-case-table.component';
import { SupportCaseFiltersComponent } from './support-case-filters.component';
import { SupportCaseForm } from './support-case-form';
import { SupportApi } from './support.api';

@Component({
  selector: 'app-feature-requests',
  imports: [FormsModule, SidePanelComponent, SupportCaseTableComponent, SupportCaseFiltersComponent],
  template: `
    <div class="support-page">
      <header class="page-head">
        <h1>Feature Requests</h1>
      </header>
      <app-support-case-filters [list]="list" searchPlaceholder="Search requests..." searchLabel="Search requests" [statusChoices]="statusChoices" newLabel=" New Request " (create)="form.show()">
        <select class="nw-input" name="type" aria-label="Type" [value]="typeValue()" (change)="setType($any($event.target).value)">
          <option value="">All Types</option>
          @for (choice of typeChoices; track choice.code) {
            <option [value]="choice.code">{{ choice.label }}</option>
          }
        </select>
      </app-support-case-filters>

      <app-support-case-table
        [loader]="loader"
        [paging]="list.paging"
        loadingText="Loading requests..."
        emptyTitle="No feature requests"
        emptyText="Submit a feature request or bug report to help improve Nestwick."
        emptyAction="Submit Your First Request"
        [countNouns]="['request', 'requests']"
        (create)="form.show()"
      >
        <table>
            <thead>
              <tr>
                <th scope="col">Title</th>
                <th scope="col">Type</th>
                <th scope="col">Status</th>
                <th scope="col">Created</th>
                <th scope="col" class="numeric">Messages</th>
              </tr>
            </thead>
            <tbody>
              @for (request of loader.items(); track request.id) {
                @let type = typeOf(request.type);
                @let badge = statusOf(request.status);
                <tr (click)="links.open(request.id)">
                  <td class="title-cell">
                    <a class="title" [attr.href]="links.address(request.id)" (click)="$event.preventDefault()">{{ request.title }}</a>
                  </td>
                  <td><span [class]="'nw-tone-badge ' + type.tone">{{ type.label }}</span></td>
                  <td><span [class]="'nw-tone-badge ' + badge.tone">{{ badge.label }}</span></td>
                  <td class="date">{{ age(request.createdAt) }}</td>
                  <td class="numeric">{{ request.messageCount ?? 0 }}</td>
                </tr>
              }
            </tbody>
          </table>
      </app-support-case-table>
    </div>

    @if (form.open()) {
      <app-side-panel heading="Submit Feature Request or Bug Report" titleId="request-form-title" (closed)="form.close()">
        <form class="form-grid" id="request-form" (ngSubmit)="create()">
          <label>
            Type
            <select class="nw-input" name="type" [ngModel]="formType()" (ngModelChange)="formType.set(+$event)">
              @for (choice of typeChoices; track choice.code) {
                <option [ngValue]="choice.code">{{ choice.label }}</option>
              }
            </select>
          </label>
          <label>
            Title
            <input class="nw-input" name="title" maxlength="200" placeholder="Short summary..." [(ngModel)]="formTitle" />
          </label>
          <label>
            Description
            <textarea class="nw-input" name="description" maxlength="5000" placeholder="Describe the feature or bug in detail..." [(ngModel)]="formDescription"></textarea>
          </label>
          @if (form.error()) {
            <p class="form-error" role="alert">{{ form.error() }}</p>
          }
        </form>
        <div panel-footer class="panel-actions">
          <button type="button" class="nw-button" (click)="form.close()">Cancel</button>
          <button type="submit" form="request-form" class="nw-button primary" [disabled]="!canCreate()">{{ form.sending() ? 'Submitting...' : 'Submit Request' }}</button>
        </div>
      </app-side-panel>
    }
  `,
  styleUrl: './support-pages.css',
  styles: ADMIN_LIST_PAGE_STYLES,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class FeatureRequestsPage {
  private readonly api = inject(SupportApi);
  private readonly router = inject(Router);
  protected readonly links = new RecordPageLinks(this.router, '/app/admin/feature-requests');
  private readonly shell = inject(ShellState);

  private readonly type = signal<number | null>(null);
  protected readonly list = new SupportCaseList(
    (query) => this.api.getFeatureRequests({ ...query, type: this.type() }),
    (answer) => answer.featureRequests,
    { fallback: 'Failed to load feature requests', failed: 'Failed to load feature requests' },
  );
  protected readonly loader = this.list.loader;
  protected readonly typeChoices = REQUEST_TYPE_CHOICES;
  protected readonly statusChoices = REQUEST_STATUS_CHOICES;
  protected readonly typeValue = computed(() => String(this.type() ?? ''));
  protected readonly typeOf = requestTypeBadge;
  protected readonly statusOf = requestStatusBadge;
  protected readonly age = (value: string) => caseAge(value);

  protected readonly form = new SupportCaseForm();
  protected readonly formType = signal(0);
  protected readonly formTitle = signal('');
  protected readonly formDescription = signal('');
  protected readonly canCreate = computed(() => !this.form.sending() && this.formTitle().trim() !== '' && this.formDescription().trim() !== '');

  protected setType(value: string): void {
    this.type.set(value === '' ? null : Number(value));
    this.list.fromFirstPage();
  }

  protected async create(): Promise<void> {
    if (!this.canCreate()) return;
    const sent = await this.form.send(
      this.api.createFeatureRequest({
        type: this.formType(),
        title: this.formTitle(),
        description: this.formDescription(),
        communityId: this.shell.selectedAdminCommunity()?.id,
      }),
      () => true,
      { fallback: 'Failed to submit request' },
    );
    if (!sent) return;
    this.formType.set(0);
    this.formTitle.set('');
    this.formDescription.set('');
    this.list.fromFirstPage();
  }
}
