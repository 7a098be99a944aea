import { ChangeDetectionStrategy, Component, computed, effect, inject, input, signal, untracked } from '@angular/core';
import { SecretCreation, toggledIn } from './secret-creation';
import { actedForShownCommunity } from './community-action';
import { DeveloperListLoader } from './developer-list-loader';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { shortDate } from '../../community/member-tools/pick-dates';
import { apiKeyBody, lastUsed, requestCount, scopeCount } from './developer-display';
import { ApiKey } from './developer-records';
import { API_KEY_EXPIRY_CHOICES, API_SCOPE_GROUPS } from './developer-scopes';
import { DevelopersApi } from './developers.api';
import { SecretBannerComponent } from './secret-banner.component';
import { GroupedChoicesComponent } from './grouped-choices.component';
import { FORM_FIELD_STYLES, READABLE_DANGER_STYLES, STAT_CARD_STYLES } from '../shared/creator-tool-styles';

@Component({
  selector: 'app-api-keys-tab',
  imports: [SecretBannerComponent, GroupedChoicesComponent],
  template: `
    <div class="tab-body">
      @if (creation.created(); as fresh) {
        <app-secret-banner heading="Save your API key now — it won't be shown again" lead="API key for " [name]="fresh.name" [secret]="fresh.secret" (dismissed)="creation.created.set(null)" />
      }

      <div class="cards">
        <div class="nw-card stat"><span class="label">Active Keys</span><strong>{{ activeCount() }}</strong><small>currently active</small></div>
        <div class="nw-card stat"><span class="label">Total Keys</span><strong>{{ keys().length }}</strong><small>created</small></div>
        <div class="nw-card stat"><span class="label">Total Requests</span><strong>{{ totalRequests() }}</strong><small>all time</small></div>
      </div>
      <div class="bar">
        <button type="button" class="nw-button primary create-key" (click)="openCreate()"> Create API Key </button>
      </div>

      @if (loading()) {
        <p class="state" role="status">Loading API keys...</p>
      } @else if (keys().length === 0) {
        <div class="nw-card empty">
          <strong>No API keys yet</strong>
          <p>Create an API key to start integrating external systems with your community.</p>
        </div>
      } @else {
        <div class="nw-admin-table">
          <table>
            <thead>
              <tr>
                <th scope="col">Name</th>
                <th scope="col">Key</th>
                <th scope="col">Scopes</th>
                <th scope="col">Status</th>
                <th scope="col">Last Used</th>
                <th scope="col">Requests</th>
                <th scope="col">Created</th>
                <th scope="col">Actions</th>
              </tr>
            </thead>
            <tbody>
              @for (key of keys(); track key.id) {
                <tr class="key-row">
                  <td class="name">{{ key.name }}</td>
                  <td><code>{{ key.keyPrefix }}...</code></td>
                  <td>
                    <span>{{ scopeText(key) }}</span>
                    <small class="scopes">{{ key.scopes.join(', ') }}</small>
                  </td>
                  <td>
                    <span [class]="'nw-tone-badge ' + (key.isActive ? 'green' : 'grey')">{{ key.isActive ? 'Active' : 'Inactive' }}</span>
                    @if (key.expiresAt) {
                      <small class="expires">Expires {{ date(key.expiresAt) }}</small>
                    }
                  </td>
                  <td class="last-used">{{ used(key) }}</td>
                  <td class="requests">{{ requests(key.requestCount) }}</td>
                  <td>{{ date(key.createdAt) }}</td>
                  <td class="actions">
                    <button type="button" class="nw-button small" [title]="key.isActive ? 'Deactivate' : 'Activate'" (click)="toggle(key)">
                      {{ key.isActive ? 'Deactivate' : 'Activate' }}
                    </button>
                    <button type="button" class="nw-button small danger" (click)="revoke(key)"> Revoke </button>
                  </td>
                </tr>
              }
            </tbody>
          </table>
        </div>
      }

      <p class="note"><strong>Key Rotation:</strong> To rotate keys safely, create a new key first, update your external system to use it, then deactivate or revoke the old key. Multiple keys can be active simultaneously to enable zero-downtime rotation. </p>

      @if (creation.open()) {
        <div class="nw-dialog-backdrop">
          <div class="dialog" role="dialog" aria-modal="true" aria-labelledby="key-dialog-title">
            <h2 id="key-dialog-title">Create API Key</h2>
            <label class="field">
              <span>Key Name</span>
              <input class="nw-input" name="keyName" maxlength="100" placeholder="e.g., Trading Bot, CRM Sync, Content Pipeline..." [value]="name()" (input)="name.set($any($event.target).value)" />
              <small class="hint">A descriptive name to identify this key's purpose.</small>
            </label>
            <label class="field">
              <span>Expiration</span>
              <select class="nw-input" name="expiration" (change)="chooseExpiry($any($event.target).value)">
                @for (choice of expiryChoices; track choice.label) {
                  <option [value]="choice.days ?? ''" [selected]="choice.days === days()">{{ choice.label }}</option>
                }
              </select>
            </label>
            <div class="field">
              <span>Permissions</span>
              <small class="hint">Select which resources this key can access. Use the minimum scopes required.</small>
              <app-grouped-choices [groups]="scopeGroups" [chosen]="scopes()" (toggled)="toggleScope($event.value, $event.on)" />
            </div>
            @if (creation.error()) {
              <p class="form-error" role="alert">{{ creation.error() }}</p>
            }
            <div class="dialog-actions">
              <button type="button" class="nw-button" (click)="creation.open.set(false)">Cancel</button>
              <button type="button" class="nw-button primary" [disabled]="!canCreate()" (click)="create()">{{ creation.saving() ? ' Creating... ' : ' Create API Key ' }}</button>
            </div>
          </div>
        </div>
      }
    </div>
  `,
  styleUrls: ['./developers.css'],
  styles: [FORM_FIELD_STYLES, READABLE_DANGER_STYLES, STAT_CARD_STYLES],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ApiKeysTabComponent {
  private readonly api = inject(DevelopersApi);
  private readonly dialogs = inject(ShellDialogs);

  readonly communityId = input.required<string>();

  private readonly list = new DeveloperListLoader<ApiKey>();
  protected readonly keys = this.list.items;
  protected readonly loading = this.list.loading;
  protected readonly creation = new SecretCreation();
  protected readonly name = signal('');
  protected readonly days = signal<number | null>(null);
  protected readonly scopes = signal<ReadonlySet<string>>(new Set());
  protected readonly activeCount = computed(() => this.keys().filter((key) => key.isActive).length);
  protected readonly totalRequests = computed(() => requestCount(this.keys().reduce((sum, key) => sum + key.requestCount, 0)));
  protected readonly canCreate = computed(() => !this.creation.saving() && this.name().trim() !== '' && this.scopes().size > 0);
  protected readonly expiryChoices = API_KEY_EXPIRY_CHOICES;
  protected readonly scopeGroups = API_SCOPE_GROUPS.map((group) => ({ group: group.group, choices: group.scopes }));
  protected readonly scopeText = scopeCount;
  protected readonly used = (key: ApiKey) => lastUsed(key);
  protected readonly requests = requestCount;
  protected readonly date = shortDate;

  constructor() {
    effect(() => {
      this.communityId();
      untracked(() => {
        this.keys.set([]);
        // A secret belongs to the community it was made for.
        this.creation.clear();
        void this.load();
      });
    });
  }

  protected openCreate(): void {
    this.name.set('');
    this.days.set(null);
    this.scopes.set(new Set());
    this.creation.start();
  }

  protected chooseExpiry(value: string): void {
    this.days.set(value === '' ? null : Number(value));
  }

  protected toggleScope(value: string, on: boolean): void {
    this.scopes.set(toggledIn(this.scopes(), value, on));
  }

  protected async create(): Promise<void> {
    if (!this.canCreate()) return;
    const communityId = this.communityId();
    const body = apiKeyBody(this.name(), this.scopes(), this.days());
    const made = await this.creation.create(body.name, this.api.createApiKey(communityId, body), 'Failed to create API key', () => communityId === this.communityId());
    if (made) void this.load();
  }

  protected async toggle(key: ApiKey): Promise<void> {
    const communityId = this.communityId();
    if (await actedForShownCommunity(communityId, this.communityId, this.api.toggleApiKey(communityId, key.id, !key.isActive))) void this.load();
  }

  protected async revoke(key: ApiKey): Promise<void> {
    const communityId = this.communityId();
    const choice = await this.dialogs.openConfirm(
      'Revoke API Key',
      `Are you sure you want to permanently revoke ${key.name}? This action cannot be undone. Any systems using this key will immediately lose access.`,
      { actionLabel: 'Revoke Key', icon: 'warning' },
    );
    if (choice !== 'revoke key') return;
    if (await actedForShownCommunity(communityId, this.communityId, this.api.revokeApiKey(communityId, key.id))) void this.load();
  }

  private async load(): Promise<void> {
    await this.list.load(this.api.getApiKeys(this.communityId()), (answer) => ({ items: answer.apiKeys ?? [], totalCount: 0 }));
  }
}
