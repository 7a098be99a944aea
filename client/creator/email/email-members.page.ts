import { ChangeDetectionStrategy, Component, computed, effect, inject, signal, untracked } from '@angular/core';
import { settle } from '../../core/api/request-state';
import { AdminPaginationComponent } from '../../core/components/admin-pagination.component';
import { SafeHtmlPipe } from '../../core/html/safe-html.pipe';
import { ShellState } from '../../core/main/shell-state.service';
import { CheckoutApi } from '../../community/checkout/checkout.api';
import { CreatorPostsApi } from '../content/creator-posts.api';
import { AdminListLoader } from '../shared/admin-list-loader';
import { EmailBroadcastQuota } from '../shared/email-broadcast-quota';
import { ListPaging } from '../shared/list-paging';
import { RichEditorComponent } from '../shared/rich-editor.component';
import { broadcastStatusTone, canSendEmail, contentTypeLabel, emailTiers, historyDate } from './email-display';
import { readCommunityPlans } from './email-plans';
import { TierChoiceComponent } from './tier-choice.component';
import { EmailApi } from './email.api';
import { EmailHistoryItem, EmailTier } from './email-records';

@Component({
  selector: 'app-email-members',
  imports: [AdminPaginationComponent, RichEditorComponent, SafeHtmlPipe, TierChoiceComponent],
  template: `
    <div class="email-page">
      <header class="head">
        <h1>Email Members</h1>
        <p class="lead">Send an email to your paying members and see every email your community sent.</p>
      </header>

      <section class="cards" aria-label="Daily email limit">
        <div class="card">
          <span class="card-label">Sent Today</span>
          <strong class="card-value">{{ quota.quota().used }}</strong>
          <span class="card-note">broadcasts sent</span>
        </div>
        <div class="card">
          <span class="card-label">Remaining</span>
          <strong class="card-value" [class.at-limit]="limitReached()">{{ remaining() }}</strong>
          <span class="card-note">{{ limitReached() ? 'limit reached' : 'available today' }}</span>
        </div>
        <div class="card">
          <span class="card-label">Daily Limit</span>
          <strong class="card-value">{{ quota.quota().limit }}</strong>
          <span class="card-note">per day</span>
        </div>
      </section>

      @if (limitReached()) {
        <div class="nw-banner error limit" role="status"> Daily email broadcast limit reached. You can send more emails tomorrow. </div>
      }
      @if (success()) {
        <div class="nw-banner success" role="status">
          <span>{{ success() }}</span>
          <button type="button" class="nw-banner-dismiss" aria-label="Dismiss" (click)="success.set('')">×</button>
        </div>
      }
      @if (sendError()) {
        <div class="nw-banner error" role="alert">
          <span>{{ sendError() }}</span>
          <button type="button" class="nw-banner-dismiss" aria-label="Dismiss" (click)="sendError.set('')">×</button>
        </div>
      }

      <section class="compose" aria-labelledby="compose-title">
        <h2 id="compose-title">Compose Email</h2>
        <label class="field">
          <span>Subject</span>
          <input
            class="nw-input"
            name="subject"
            maxlength="200"
            placeholder="Email subject line..."
            [value]="subject()"
            [disabled]="limitReached()"
            (input)="subject.set($any($event.target).value)"
          />
        </label>
        <div class="field">
          <span>Body</span>
          <app-rich-editor
            [content]="editorSeed()"
            placeholder="Write your email message here..."
            [enableImages]="false"
            [enableTasks]="false"
            [enableEmbeds]="false"
            [disabled]="limitReached()"
            (contentChange)="body.set($event)"
          />
        </div>
        <fieldset class="audience" [disabled]="limitReached()">
          <legend>Audience</legend>
          <label class="choice">
            <input type="radio" name="audience" [checked]="!specificTiers()" (change)="specificTiers.set(false)" /> All Paid Members
          </label>
          @if (tiers().length > 0) {
            <label class="choice">
              <input type="radio" name="audience" [checked]="specificTiers()" (change)="specificTiers.set(true)" /> Specific Tiers
            </label>
            @if (specificTiers()) {
              <app-email-tier-choice title="Select Tiers" [tiers]="tiers()" [(chosen)]="chosen" />
            }
          }
        </fieldset>
        <button type="button" class="nw-button primary send" [disabled]="!canSend()" (click)="send()">
          {{ sending() ? 'Sending...' : ' Send Email ' }}
        </button>
      </section>

      <section class="history" aria-labelledby="history-title">
        <h2 id="history-title">Email History</h2>
        @if (history.loading()) {
          <p class="state" role="status">Loading email history...</p>
        } @else if (history.error()) {
          <div class="nw-banner error" role="alert">{{ history.error() }}</div>
        } @else if (history.items().length === 0) {
          <p class="state">No emails have been sent yet.</p>
        } @else {
          <div class="nw-admin-table">
            <table>
              <thead>
                <tr>
                  <th scope="col">Date</th>
                  <th scope="col">Type</th>
                  <th scope="col">Subject</th>
                  <th scope="col">Recipients</th>
                  <th scope="col">Sent</th>
                  <th scope="col">Status</th>
                </tr>
              </thead>
              <tbody>
                @for (item of history.items(); track item.id) {
                  <tr class="history-row" tabindex="0" (click)="openDetail(item)" (keydown.enter)="openDetail(item)">
                    <td class="date">{{ date(item.createdAt) }}</td>
                    <td><span class="nw-tone-badge blue">{{ typeLabel(item.contentType) }}</span></td>
                    <td class="subject">{{ item.contentTitle }}</td>
                    <td>{{ item.recipientsCount }}</td>
                    <td>{{ item.successCount }}</td>
                    <td><span [class]="'nw-tone-badge ' + tone(item.status)">{{ item.status }}</span></td>
                  </tr>
                }
              </tbody>
            </table>
          </div>
          <app-admin-pagination
            [currentPage]="paging.page()"
            [pageSize]="paging.pageSize()"
            [totalCount]="history.totalCount()"
            (pageChange)="paging.goTo($event)"
            (pageSizeChange)="paging.resize($event)"
          />
        }
      </section>

      @if (detail(); as item) {
        <div class="nw-dialog-backdrop" (click)="closeDetail()">
          <div class="dialog" role="dialog" aria-modal="true" aria-labelledby="detail-title" (click)="$event.stopPropagation()">
            <header class="dialog-head">
              <h2 id="detail-title">{{ item.contentTitle }}</h2>
              <button type="button" class="nw-banner-dismiss" aria-label="Close" (click)="closeDetail()">×</button>
            </header>
            <dl class="facts">
              <div><dt>Type</dt><dd><span class="nw-tone-badge blue">{{ typeLabel(item.contentType) }}</span></dd></div>
              <div><dt>Sent By</dt><dd>{{ item.authorName || '—' }}</dd></div>
              <div><dt>Date</dt><dd>{{ date(item.createdAt) }}</dd></div>
              <div><dt>Status</dt><dd><span [class]="'nw-tone-badge ' + tone(item.status)">{{ item.status }}</span></dd></div>
              <div><dt>Recipients</dt><dd class="delivered">{{ item.successCount }} / {{ item.recipientsCount }} delivered</dd></div>
              @if (item.failureCount > 0) {
                <div><dt>Failures</dt><dd class="failures">{{ item.failureCount }}</dd></div>
              }
            </dl>
            <h3>Message</h3>
            @if (detailLoading()) {
              <p class="state" role="status">Loading message...</p>
            } @else if (item.htmlBody) {
              <div class="rich-content message" [innerHTML]="item.htmlBody | safeHtml"></div>
            } @else if (item.contentExcerpt) {
              <p class="message">{{ item.contentExcerpt }}</p>
            } @else {
              <p class="state">No message content available.</p>
            }
          </div>
        </div>
      }
    </div>
  `,
  styleUrls: ['./email-form.css', './email-members.page.css'],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class EmailMembersPage {
  private readonly api = inject(EmailApi);
  private readonly posts = inject(CreatorPostsApi);
  private readonly checkout = inject(CheckoutApi);
  private readonly shell = inject(ShellState);

  protected readonly quota = new EmailBroadcastQuota();
  protected readonly limitReached = this.quota.limitReached;
  protected readonly remaining = computed(() => Math.max(0, this.quota.quota().limit - this.quota.quota().used));
  protected readonly tiers = signal<EmailTier[]>([]);
  protected readonly subject = signal('');
  protected readonly body = signal('');
  /** What the editor is given: changed only to clear it, so typing never resets it. */
  protected readonly editorSeed = signal('');
  protected readonly specificTiers = signal(false);
  protected readonly chosen = signal<ReadonlySet<string>>(new Set());
  protected readonly sending = signal(false);
  protected readonly success = signal('');
  protected readonly sendError = signal('');
  protected readonly canSend = computed(() =>
    canSendEmail({
      limitReached: this.limitReached(),
      sending: this.sending(),
      subject: this.subject(),
      body: this.body(),
      specificTiers: this.specificTiers(),
      chosenTiers: this.chosen().size,
    }),
  );

  protected readonly history = new AdminListLoader<EmailHistoryItem>();
  protected readonly paging = new ListPaging(() => void this.loadHistory());
  protected readonly detail = signal<EmailHistoryItem | null>(null);
  protected readonly detailLoading = signal(false);

  protected readonly date = historyDate;
  protected readonly typeLabel = contentTypeLabel;
  protected readonly tone = broadcastStatusTone;

  private communityId: string | undefined;
  private detailNumber = 0;

  constructor() {
    effect(() => {
      const id = this.shell.selectedAdminCommunity()?.id;
      untracked(() => {
        if (id === this.communityId) return;
        this.communityId = id;
        this.detail.set(null);
        this.tiers.set([]);
        this.chosen.set(new Set());
        this.specificTiers.set(false);
        this.paging.page.set(1);
        this.reloadCommunity();
      });
    });
  }

  protected async send(): Promise<void> {
    const communityId = this.communityId;
    if (!communityId || !this.canSend()) return;
    this.sending.set(true);
    this.success.set('');
    this.sendError.set('');
    const specific = this.specificTiers();
    const outcome = await settle(
      this.api.sendDirectEmail(communityId, {
        subject: this.subject().trim(),
        htmlBody: this.body().trim(),
        sendToAll: !specific,
        ...(specific ? { planIds: [...this.chosen()] } : {}),
      }),
      (answer) => answer.message,
      { fallback: 'Failed to send email', errorFallback: 'An error occurred while sending the email' },
    );
    this.sending.set(false);
    if (communityId !== this.communityId) return;
    if (!outcome.ok) {
      this.sendError.set(outcome.message);
      return;
    }
    this.success.set(outcome.value || 'Email broadcast queued successfully!');
    this.subject.set('');
    this.body.set('');
    // A different value each time, so that the editor empties even when it was given '' before.
    this.editorSeed.set(this.editorSeed() === '' ? '<p></p>' : '');
    this.specificTiers.set(false);
    this.chosen.set(new Set());
    void this.loadQuota(communityId);
    void this.loadHistory();
  }

  protected async openDetail(item: EmailHistoryItem): Promise<void> {
    const communityId = this.communityId;
    if (!communityId) return;
    const number = ++this.detailNumber;
    this.detail.set(item);
    this.detailLoading.set(true);
    const outcome = await settle(this.api.getEmailHistoryDetail(communityId, item.id), (answer) => answer.item, { fallback: 'Failed to load the message' });
    if (number !== this.detailNumber) return;
    this.detailLoading.set(false);
    if (outcome.ok && outcome.value) this.detail.set({ ...item, ...outcome.value });
  }

  protected closeDetail(): void {
    this.detailNumber++;
    this.detail.set(null);
  }

  private reloadCommunity(): void {
    const communityId = this.communityId;
    if (!communityId) {
      void this.history.load(null, () => ({ items: [], totalCount: 0 }), { fallback: '' });
      return;
    }
    void this.loadQuota(communityId);
    void this.loadTiers(communityId);
    void this.loadHistory();
  }

  private async loadQuota(communityId: string): Promise<void> {
    const quota = new EmailBroadcastQuota();
    await quota.load(this.posts.getEmailBroadcastStatus(communityId), 'email-members');
    if (communityId !== this.communityId) return;
    this.quota.quota.set(quota.quota());
    this.quota.limitReached.set(quota.limitReached());
  }

  private async loadTiers(communityId: string): Promise<void> {
    const plans = await readCommunityPlans(this.checkout, communityId);
    if (communityId === this.communityId && plans) this.tiers.set(emailTiers(plans));
  }

  private async loadHistory(): Promise<void> {
    const communityId = this.communityId;
    const call = communityId ? this.api.getEmailHistory(communityId, this.paging.page(), this.paging.pageSize()) : null;
    await this.history.load(
      call,
      (answer) => ({ items: Array.isArray(answer.items) ? answer.items : [], totalCount: Number(answer.totalCount) || 0 }),
      { fallback: 'Failed to load email history' },
    );
  }
}
