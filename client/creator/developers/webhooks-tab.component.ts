import { ChangeDetectionStrategy, Component, effect, inject, input, signal, untracked } from '@angular/core';
import { settle } from '../../core/api/request-state';
import { SecretCreation, toggledIn } from './secret-creation';
import { actedForShownCommunity } from './community-action';
import { DeveloperListLoader } from './developer-list-loader';
import { AdminPaginationComponent } from '../../core/components/admin-pagination.component';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { canRetry, DELIVERY_STATUSES, deliveredAt, deliveryTone, eventsText, httpTone, readablePayload, relativeTime, webhookBody } from './developer-display';
import { DeliveryStatus, Webhook, WebhookDelivery } from './developer-records';
import { DevelopersApi } from './developers.api';
import { SecretBannerComponent } from './secret-banner.component';
import { GroupedChoicesComponent } from './grouped-choices.component';
import { webhookEventGroups } from './webhook-event-codes';
import { FORM_FIELD_STYLES, READABLE_DANGER_STYLES } from '../shared/creator-tool-styles';

const FIRST_PAGE_SIZE = 25;

@Component({
  selector: 'app-webhooks-tab',
  imports: [SecretBannerComponent, AdminPaginationComponent, GroupedChoicesComponent],
  template: `
    <div class="tab-body">
      @if (creation.created(); as fresh) {
        <app-secret-banner heading="Save your signing secret now — it won't be shown again" lead="Signing secret for " [name]="fresh.name" [secret]="fresh.secret" (dismissed)="creation.created.set(null)">
          <p class="signature-note">Use this secret to verify webhook signatures via the <code>X-Nestwick-Signature</code> header.</p>
        </app-secret-banner>
      }

      <div class="bar">
        <button type="button" class="nw-button primary create-webhook" (click)="openCreate()"> Create Webhook </button>
      </div>

      @if (loading()) {
        <p class="state" role="status">Loading webhooks...</p>
      } @else if (webhooks().length === 0) {
        <div class="nw-card empty">
          <strong>No webhooks yet</strong>
          <p>Create a webhook to send real-time notifications to your external systems when events happen in your community.</p>
        </div>
      } @else {
        <div class="nw-admin-table">
          <table>
            <thead>
              <tr>
                <th scope="col">Name</th>
                <th scope="col">URL</th>
                <th scope="col">Events</th>
                <th scope="col">Status</th>
                <th scope="col">Deliveries</th>
                <th scope="col">Last Delivered</th>
                <th scope="col">Actions</th>
              </tr>
            </thead>
            <tbody>
              @for (hook of webhooks(); track hook.id) {
                <tr class="webhook-row">
                  <td class="name">{{ hook.name }}</td>
                  <td class="url"><code>{{ hook.url }}</code></td>
                  <td>{{ events(hook) }}</td>
                  <td><span [class]="'nw-tone-badge ' + (hook.isActive ? 'green' : 'grey')">{{ hook.isActive ? 'Active' : 'Inactive' }}</span></td>
                  <td class="counts"><span class="ok">{{ hook.successCount }}</span> <span class="bad">{{ hook.failedCount }}</span> / {{ hook.totalDeliveries }}</td>
                  <td>{{ ago(hook.lastDeliveredAt) }}</td>
                  <td class="actions">
                    <button type="button" class="nw-button small" (click)="test(hook)">Test</button>
                    <button type="button" class="nw-button small" (click)="toggle(hook)">{{ hook.isActive ? 'Disable' : 'Enable' }}</button>
                    <button type="button" class="nw-button small danger" (click)="remove(hook)">Delete</button>
                  </td>
                </tr>
              }
            </tbody>
          </table>
        </div>
      }

      <section class="log" aria-labelledby="log-title">
        <h2 id="log-title">Delivery Log</h2>
        <div class="filters">
          <select class="nw-input" aria-label="Webhook" (change)="filterWebhook($any($event.target).value)">
            <option value="" [selected]="webhookFilter() === ''">All webhooks</option>
            @for (hook of webhooks(); track hook.id) {
              <option [value]="hook.id" [selected]="webhookFilter() === hook.id">{{ hook.name }}</option>
            }
          </select>
          <select class="nw-input" aria-label="Status" (change)="filterStatus($any($event.target).value)">
            <option value="" [selected]="statusFilter() === ''">All statuses</option>
            @for (status of statuses; track status) {
              <option [value]="status" [selected]="statusFilter() === status">{{ status }}</option>
            }
          </select>
        </div>
        @if (deliveriesLoading()) {
          <p class="state" role="status">Loading deliveries...</p>
        } @else if (deliveries().length === 0) {
          <p class="state">No deliveries found.</p>
        } @else {
          <div class="nw-admin-table">
            <table>
              <thead>
                <tr>
                  <th scope="col">Event</th>
                  <th scope="col">Webhook</th>
                  <th scope="col">Status</th>
                  <th scope="col">HTTP</th>
                  <th scope="col">Attempts</th>
                  <th scope="col">Duration</th>
                  <th scope="col">Created</th>
                  <th scope="col">Actions</th>
                </tr>
              </thead>
              <tbody>
                @for (delivery of deliveries(); track delivery.id) {
                  <tr class="delivery-row">
                    <td>{{ delivery.eventName }}</td>
                    <td>{{ delivery.webhookName }}</td>
                    <td><span [class]="'nw-tone-badge ' + tone(delivery.status)">{{ delivery.status }}</span></td>
                    <td [class]="'http ' + http(delivery.responseStatusCode)">{{ delivery.responseStatusCode ?? '—' }}</td>
                    <td>{{ delivery.attemptCount }} / {{ delivery.maxAttempts }}</td>
                    <td>{{ delivery.durationMs !== undefined ? delivery.durationMs + 'ms' : '—' }}</td>
                    <td>{{ ago(delivery.createdAt) }}</td>
                    <td class="actions">
                      <button type="button" class="nw-button small" (click)="openDetail(delivery)">Detail</button>
                      @if (retryable(delivery)) {
                        <button type="button" class="nw-button small" (click)="retry(delivery)">Retry</button>
                      }
                    </td>
                  </tr>
                }
              </tbody>
            </table>
          </div>
          <app-admin-pagination [currentPage]="page()" [pageSize]="pageSize()" [totalCount]="totalCount()" (pageChange)="goTo($event)" (pageSizeChange)="resize($event)" />
        }
      </section>

      @if (detail(); as shown) {
        <div class="nw-dialog-backdrop">
          <div class="dialog wide" role="dialog" aria-modal="true" aria-labelledby="delivery-title">
            <h2 id="delivery-title">Delivery Detail</h2>
            <dl class="detail-grid">
              <dt>Event</dt><dd>{{ shown.eventName }}</dd>
              <dt>Webhook</dt><dd>{{ shown.webhookName }}</dd>
              <dt>Status</dt><dd><span [class]="'nw-tone-badge ' + tone(shown.status)">{{ shown.status }}</span></dd>
              <dt>HTTP Status</dt><dd [class]="'http ' + http(shown.responseStatusCode)">{{ shown.responseStatusCode ?? '—' }}</dd>
              <dt>Attempts</dt><dd>{{ shown.attemptCount }} / {{ shown.maxAttempts }}</dd>
              <dt>Duration</dt><dd>{{ shown.durationMs !== undefined ? shown.durationMs + 'ms' : '—' }}</dd>
              <dt>Created</dt><dd>{{ when(shown.createdAt) }}</dd>
              <dt>Delivered</dt><dd>{{ when(shown.deliveredAt) }}</dd>
            </dl>
            @if (shown.lastError) {
              <h3>Error</h3>
              <pre class="block error-block">{{ shown.lastError }}</pre>
            }
            @if (shown.payload) {
              <h3>Payload</h3>
              <pre class="block">{{ pretty(shown.payload) }}</pre>
            }
            @if (shown.responseBody) {
              <h3>Response Body</h3>
              <pre class="block">{{ shown.responseBody }}</pre>
            }
            <div class="dialog-actions">
              @if (retryable(shown)) {
                <button type="button" class="nw-button" (click)="retryFromDetail(shown)">Retry</button>
              }
              <button type="button" class="nw-button primary" (click)="detail.set(null)">Close</button>
            </div>
          </div>
        </div>
      }

      @if (creation.open()) {
        <div class="nw-dialog-backdrop">
          <div class="dialog" role="dialog" aria-modal="true" aria-labelledby="webhook-dialog-title">
            <h2 id="webhook-dialog-title">Create Webhook</h2>
            <label class="field">
              <span>Webhook Name</span>
              <input class="nw-input" name="webhookName" maxlength="100" placeholder="e.g., Slack Notifications, CRM Sync, Discord Bot..." [value]="name()" (input)="name.set($any($event.target).value)" />
              <small class="hint">A descriptive name to identify this webhook's purpose.</small>
            </label>
            <label class="field">
              <span>Endpoint URL</span>
              <input class="nw-input" name="webhookUrl" type="url" maxlength="2000" placeholder="https://your-server.example.com/webhooks/nestwick" [value]="url()" (input)="url.set($any($event.target).value)" />
              <small class="hint">Must be a valid HTTPS URL. Payloads are sent as POST with JSON body.</small>
            </label>
            <div class="field">
              <span>Events</span>
              <small class="hint">Select which events trigger this webhook. Leave empty to receive all events.</small>
              <app-grouped-choices [groups]="eventGroups" [chosen]="codes()" (toggled)="toggleCode($event.value, $event.on)" />
            </div>
            @if (creation.error()) {
              <p class="form-error" role="alert">{{ creation.error() }}</p>
            }
            <div class="dialog-actions">
              <button type="button" class="nw-button" (click)="creation.open.set(false)">Cancel</button>
              <button type="button" class="nw-button primary" [disabled]="creation.saving() || name().trim() === '' || url().trim() === ''" (click)="create()">
                {{ creation.saving() ? ' Creating... ' : ' Create Webhook ' }}
              </button>
            </div>
          </div>
        </div>
      }
    </div>
  `,
  styleUrls: ['./developers.css'],
  styles: [FORM_FIELD_STYLES, READABLE_DANGER_STYLES],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class WebhooksTabComponent {
  private readonly api = inject(DevelopersApi);
  private readonly dialogs = inject(ShellDialogs);

  readonly communityId = input.required<string>();

  private readonly hooks = new DeveloperListLoader<Webhook>();
  private readonly deliveryList = new DeveloperListLoader<WebhookDelivery>();
  protected readonly webhooks = this.hooks.items;
  protected readonly loading = this.hooks.loading;
  protected readonly deliveries = this.deliveryList.items;
  protected readonly deliveriesLoading = this.deliveryList.loading;
  protected readonly totalCount = this.deliveryList.totalCount;
  protected readonly page = signal(1);
  protected readonly pageSize = signal(FIRST_PAGE_SIZE);
  protected readonly webhookFilter = signal('');
  protected readonly statusFilter = signal<DeliveryStatus | ''>('');
  protected readonly detail = signal<WebhookDelivery | null>(null);
  protected readonly creation = new SecretCreation();
  protected readonly name = signal('');
  protected readonly url = signal('');
  protected readonly codes = signal<ReadonlySet<number>>(new Set());
  protected readonly statuses = DELIVERY_STATUSES;
  protected readonly eventGroups = webhookEventGroups().map((group) => ({ group: group.group, choices: group.events.map((event) => ({ value: event.code, label: event.label })) }));
  protected readonly events = eventsText;
  protected readonly tone = deliveryTone;
  protected readonly http = httpTone;
  protected readonly retryable = canRetry;
  protected readonly when = deliveredAt;
  protected readonly pretty = readablePayload;
  protected readonly ago = (value: string | undefined) => relativeTime(value);

  constructor() {
    effect(() => {
      this.communityId();
      untracked(() => {
        this.webhooks.set([]);
        this.deliveries.set([]);
        this.creation.clear();
        this.detail.set(null);
        this.webhookFilter.set('');
        this.statusFilter.set('');
        this.page.set(1);
        void this.loadWebhooks();
        void this.loadDeliveries();
      });
    });
  }

  protected filterWebhook(id: string): void {
    this.webhookFilter.set(id);
    this.goTo(1);
  }

  protected filterStatus(status: string): void {
    this.statusFilter.set(DELIVERY_STATUSES.includes(status as DeliveryStatus) ? (status as DeliveryStatus) : '');
    this.goTo(1);
  }

  protected goTo(page: number): void {
    this.page.set(page);
    void this.loadDeliveries();
  }

  protected resize(size: number): void {
    this.pageSize.set(size);
    this.goTo(1);
  }

  protected openCreate(): void {
    this.name.set('');
    this.url.set('');
    this.codes.set(new Set());
    this.creation.start();
  }

  protected toggleCode(code: number, on: boolean): void {
    this.codes.set(toggledIn(this.codes(), code, on));
  }

  protected async create(): Promise<void> {
    const communityId = this.communityId();
    const body = webhookBody(this.name(), this.url(), this.codes());
    if (body.name === '' || body.url === '') return;
    const made = await this.creation.create(body.name, this.api.createWebhook(communityId, body), 'Failed to create webhook', () => communityId === this.communityId());
    if (made) void this.loadWebhooks();
  }

  protected async test(hook: Webhook): Promise<void> {
    const communityId = this.communityId();
    if (await actedForShownCommunity(communityId, this.communityId, this.api.testWebhook(communityId, hook.id))) void this.loadDeliveries();
  }

  protected async toggle(hook: Webhook): Promise<void> {
    const communityId = this.communityId();
    if (await actedForShownCommunity(communityId, this.communityId, this.api.updateWebhook(communityId, hook.id, !hook.isActive))) void this.loadWebhooks();
  }

  protected async remove(hook: Webhook): Promise<void> {
    const communityId = this.communityId();
    const choice = await this.dialogs.openConfirm(
      'Delete Webhook',
      `Are you sure you want to delete ${hook.name}? This will permanently delete the webhook and all its delivery history.`,
    );
    if (choice !== 'delete') return;
    if (!(await actedForShownCommunity(communityId, this.communityId, this.api.deleteWebhook(communityId, hook.id)))) return;
    if (this.webhookFilter() === hook.id) this.webhookFilter.set('');
    void this.loadWebhooks();
    this.goTo(1);
  }

  protected async openDetail(delivery: WebhookDelivery): Promise<void> {
    const communityId = this.communityId();
    const outcome = await settle(this.api.getWebhookDelivery(communityId, delivery.id), (answer) => answer.delivery, { fallback: '' });
    if (communityId !== this.communityId()) return;
    this.detail.set(outcome.ok && outcome.value ? outcome.value : delivery);
  }

  protected async retry(delivery: WebhookDelivery): Promise<void> {
    const communityId = this.communityId();
    if (await actedForShownCommunity(communityId, this.communityId, this.api.retryWebhookDelivery(communityId, delivery.id))) void this.loadDeliveries();
  }

  protected async retryFromDetail(delivery: WebhookDelivery): Promise<void> {
    await this.retry(delivery);
    this.detail.set(null);
  }

  private async loadWebhooks(): Promise<void> {
    await this.hooks.load(this.api.getWebhooks(this.communityId()), (answer) => ({ items: answer.webhooks ?? [], totalCount: 0 }));
  }

  private async loadDeliveries(): Promise<void> {
    const query = {
      webhookId: this.webhookFilter() || undefined,
      status: this.statusFilter() || undefined,
      page: this.page(),
      pageSize: this.pageSize(),
    };
    await this.deliveryList.load(this.api.getWebhookDeliveries(this.communityId(), query), (answer) => ({
      items: answer.deliveries ?? [],
      totalCount: answer.totalCount,
    }));
  }
}
