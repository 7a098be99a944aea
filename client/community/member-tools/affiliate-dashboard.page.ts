import { ChangeDetectionStrategy, Component, DestroyRef, inject, signal } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { ActivatedRoute } from '@angular/router';
import { firstValueFrom } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { TimedNotice } from '../memberships/timed-notice';
import { formatDollars } from '../shared/price';
import { SCROLLING_PAGE_STYLES } from '../shared/scrolling-page-styles';
import { BadgeColour, ColourBadgeComponent } from './colour-badge.component';
import { commissionBadge } from './commission-status';
import { AffiliateStats, Commission, ReferralLinkAnswer } from './member-tools-records';
import { MemberToolsApi } from './member-tools.api';
import { shortDate } from './pick-dates';

const COPIED_FOR_MS = 2000;
const PAYOUT_DONE = 'Payout request submitted successfully!';
const PAYOUT_FAILED = 'Failed to request payout';

/** The member's referral link, referral statistics, commission history and payout requests in one community. */
@Component({
  selector: 'app-affiliate-dashboard',
  imports: [ColourBadgeComponent],
  template: `
    <div class="page">
      @if (loading()) {
        <p class="state"><span class="spinner" aria-hidden="true"></span> Loading affiliate dashboard...</p>
      } @else if (programOff()) {
        <section class="card off">
          <div class="off-icon" aria-hidden="true">🔗</div>
          <h1>Referral Program Not Available</h1>
          <p>The referral program is not currently enabled for this community.</p>
        </section>
      } @else {
        @if (error()) {
          <div class="nw-banner error" role="alert">
            <span>{{ error() }}</span>
            <button type="button" class="nw-banner-dismiss" aria-label="Dismiss" (click)="error.set('')">×</button>
          </div>
        }
        @if (link()) {
          <h1 class="page-title">Referral Program</h1>
          <section class="card" aria-labelledby="referral-link-heading">
            <h2 id="referral-link-heading">Your Referral Link</h2>
            <div class="link-row">
              <input class="nw-input link-field" type="text" readonly [value]="link()" aria-label="Your referral link" (focus)="selectAll($event)" />
              <button type="button" class="nw-button primary" (click)="copyLink()">
                {{ copied.text() ? ' Copied! ' : ' Copy Link ' }}
              </button>
            </div>
            <p class="code">Referral Code: <strong>{{ code() }}</strong></p>
          </section>

          @if (stats(); as figures) {
            <section class="stats" aria-label="Referral statistics">
              <div class="stat"><span class="stat-label">Referrals</span><span class="stat-value">{{ figures.referralCount }}</span></div>
              <div class="stat"><span class="stat-label">Conversions</span><span class="stat-value">{{ figures.conversionCount }}</span></div>
              <div class="stat"><span class="stat-label">Available</span><span class="stat-value money">{{ dollars(figures.availableEarnings) }}</span></div>
              <div class="stat"><span class="stat-label">Total Earned</span><span class="stat-value">{{ dollars(figures.totalEarnings) }}</span></div>
            </section>
          }

          <section class="card payout" aria-label="Payout">
            @if (formOpen()) {
              <form class="payout-form" (submit)="$event.preventDefault(); submitPayout()">
                <label>
                  <span>Payout Amount</span>
                  <input
                    class="nw-input"
                    type="number"
                    min="0.01"
                    step="0.01"
                    [max]="available()"
                    [value]="presetAmount()"
                    (input)="readAmount($event)"
                  />
                </label>
                <div class="form-actions">
                  <button type="button" class="nw-button" (click)="cancelPayout()">Cancel</button>
                  <button type="submit" class="nw-button primary" [disabled]="running() || !(amount() > 0)">
                    {{ running() ? 'Submitting...' : 'Submit Request' }}
                  </button>
                </div>
              </form>
            } @else {
              <button type="button" class="nw-button primary" [disabled]="!(available() > 0)" (click)="openPayout()"> Request Payout </button>
            }
            @if (payoutMessage(); as message) {
              <p [class.form-success]="payoutDone()" [class.form-error]="!payoutDone()" role="status">{{ message }}</p>
            }
          </section>

          <section class="card" aria-labelledby="commission-heading">
            <h2 id="commission-heading">Commission History</h2>
            @if (commissions().length === 0) {
              <p class="empty">No commissions yet. Share your referral link to start earning!</p>
            } @else {
              <div class="table-wrap">
                <table>
                  <thead>
                    <tr>
                      <th scope="col">Date</th>
                      <th scope="col">Referred Member</th>
                      <th scope="col">Payment</th>
                      <th scope="col">Commission %</th>
                      <th scope="col">Commission</th>
                      <th scope="col">Status</th>
                    </tr>
                  </thead>
                  <tbody>
                    @for (commission of commissions(); track $index) {
                      <tr>
                        <td>{{ date(commission.earnedAt) }}</td>
                        <td>{{ commission.referredMemberName }}</td>
                        <td>{{ dollars(commission.paymentAmount) }}</td>
                        <td>{{ commission.commissionPercent }}%</td>
                        <td>{{ dollars(commission.commissionAmount) }}</td>
                        <td class="status"><app-colour-badge [colour]="badge(commission)" [label]="commission.status" /></td>
                      </tr>
                    }
                  </tbody>
                </table>
              </div>
            }
          </section>
        }
      }
    </div>
  `,
  styles: `
    ${SCROLLING_PAGE_STYLES}
    .page {
      max-width: 960px;
      display: flex;
      flex-direction: column;
      gap: 16px;
    }
    .page-title {
      margin: 0;
      font-size: 24px;
    }
    .state {
      color: var(--text-secondary);
    }
    .card {
      background: var(--bg-elevated);
      border: 1px solid var(--border-color);
      border-radius: 12px;
      padding: 20px 24px;
    }
    .card.off {
      text-align: center;
      padding: 40px 24px;
    }
    .off-icon {
      font-size: 36px;
    }
    .card.off h1 {
      font-size: 20px;
      margin: 12px 0 8px;
    }
    .card.off p {
      margin: 0;
      color: var(--text-secondary);
    }
    h2 {
      margin: 0 0 12px;
      font-size: 17px;
    }
    .link-row {
      display: flex;
      gap: 10px;
    }
    .link-field {
      flex: 1;
      min-width: 0;
    }
    .code {
      margin: 12px 0 0;
      color: var(--text-secondary);
    }
    .code strong {
      color: var(--text-primary);
      font-family: ui-monospace, monospace;
    }
    .stats {
      display: grid;
      grid-template-columns: repeat(auto-fit, minmax(160px, 1fr));
      gap: 12px;
    }
    .stat {
      display: flex;
      flex-direction: column;
      gap: 6px;
      background: var(--bg-elevated);
      border: 1px solid var(--border-color);
      border-radius: 12px;
      padding: 16px 20px;
    }
    .stat-label {
      font-size: 13px;
      color: var(--text-secondary);
    }
    .stat-value {
      font-size: 24px;
      font-weight: 700;
    }
    .stat-value.money {
      color: #22c55e;
    }
    :host-context([data-theme='light']) .stat-value.money {
      color: #15803d;
    }
    .payout {
      display: flex;
      flex-direction: column;
      align-items: flex-start;
      gap: 10px;
    }
    .payout-form {
      display: flex;
      flex-wrap: wrap;
      align-items: flex-end;
      gap: 12px;
    }
    .payout-form label {
      display: flex;
      flex-direction: column;
      gap: 6px;
    }
    .payout-form label > span {
      font-size: 12px;
      font-weight: 700;
      color: var(--text-secondary);
    }
    .form-actions {
      display: flex;
      gap: 8px;
    }
    .empty {
      margin: 0;
      color: var(--text-secondary);
    }
    .table-wrap {
      overflow-x: auto;
    }
    table {
      width: 100%;
      border-collapse: collapse;
      font-size: 14px;
    }
    th,
    td {
      padding: 10px 12px;
      text-align: left;
      border-bottom: 1px solid var(--border-color);
      white-space: nowrap;
    }
    th {
      font-size: 12px;
      font-weight: 700;
      color: var(--text-secondary);
    }
    .status {
      text-transform: capitalize;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class AffiliateDashboardPage {
  private readonly api = inject(MemberToolsApi);

  protected readonly loading = signal(true);
  protected readonly error = signal('');
  protected readonly programOff = signal(false);
  protected readonly link = signal('');
  protected readonly code = signal('');
  protected readonly stats = signal<AffiliateStats | null>(null);
  protected readonly commissions = signal<readonly Commission[]>([]);
  protected readonly copied = new TimedNotice(COPIED_FOR_MS);
  protected readonly formOpen = signal(false);
  /** The amount put into the field when the form opens; typing changes `amount` only. */
  protected readonly presetAmount = signal(0);
  protected readonly amount = signal(0);
  protected readonly running = signal(false);
  protected readonly payoutMessage = signal('');
  protected readonly payoutDone = signal(false);

  private communityId = '';
  private generation = 0;

  constructor() {
    inject(DestroyRef).onDestroy(() => this.copied.clear());
    inject(ActivatedRoute)
      .paramMap.pipe(takeUntilDestroyed())
      .subscribe((params) => {
        const id = params.get('id') ?? '';
        if (id === this.communityId) return;
        this.communityId = id;
        this.resetPayout();
        void this.load(false);
      });
  }

  protected available(): number {
    return this.stats()?.availableEarnings ?? 0;
  }

  protected dollars(amount: number): string {
    return formatDollars(amount);
  }

  protected date(iso: string | null | undefined): string {
    return shortDate(iso);
  }

  protected badge(commission: Commission): BadgeColour {
    return commissionBadge(commission.status);
  }

  /**
   * The link first; with it the statistics and the commissions at the same time. A reload after a
   * payout keeps the page as it is until the new figures arrive.
   */
  private async load(quietly: boolean): Promise<void> {
    const generation = ++this.generation;
    const id = this.communityId;
    if (!quietly) {
      this.loading.set(true);
      this.error.set('');
      this.programOff.set(false);
      this.link.set('');
      this.code.set('');
      this.stats.set(null);
      this.commissions.set([]);
    }
    let answer: ReferralLinkAnswer | null = null;
    try {
      answer = await firstValueFrom(this.api.getMyReferralLink(id));
    } catch {
      if (generation !== this.generation) return;
      if (!quietly) {
        this.error.set('Failed to load referral program');
        this.loading.set(false);
      }
      return;
    }
    if (generation !== this.generation) return;
    if (answer?.success !== true) {
      if (quietly) return;
      if ((answer?.message ?? '').includes('not enabled')) this.programOff.set(true);
      else this.error.set(answer?.message || 'Failed to load referral link');
      this.loading.set(false);
      return;
    }
    this.link.set(answer.referralLink ?? '');
    this.code.set(answer.referralCode ?? '');
    void this.loadCommissions(id, generation);
    await this.loadStats(id, generation);
  }

  private async loadStats(id: string, generation: number): Promise<void> {
    const outcome = await settle(this.api.getMyAffiliateStats(id), (answer) => answer.stats ?? null, { fallback: '' });
    if (generation !== this.generation) return;
    if (outcome.ok && outcome.value) this.stats.set(outcome.value);
    this.loading.set(false);
  }

  private async loadCommissions(id: string, generation: number): Promise<void> {
    const outcome = await settle(this.api.getMyCommissions(id), (answer) => (Array.isArray(answer.commissions) ? answer.commissions : []), {
      fallback: '',
    });
    if (generation !== this.generation) return;
    if (outcome.ok) this.commissions.set(outcome.value);
  }

  protected selectAll(event: Event): void {
    (event.target as HTMLInputElement).select();
  }

  /** Without a clipboard (or with a refusing one) nothing claims the link was copied. */
  protected async copyLink(): Promise<void> {
    const clipboard = typeof navigator === 'undefined' ? undefined : navigator.clipboard;
    if (!this.link() || typeof clipboard?.writeText !== 'function') return;
    try {
      await clipboard.writeText(this.link());
    } catch {
      return;
    }
    this.copied.show('Copied!');
  }

  protected openPayout(): void {
    const available = this.available();
    if (!(available > 0) || this.running()) return;
    this.presetAmount.set(available);
    this.amount.set(available);
    this.payoutMessage.set('');
    this.formOpen.set(true);
  }

  protected cancelPayout(): void {
    if (this.running()) return;
    this.formOpen.set(false);
    this.payoutMessage.set('');
  }

  protected readAmount(event: Event): void {
    const value = (event.target as HTMLInputElement).valueAsNumber;
    this.amount.set(Number.isFinite(value) ? value : 0);
  }

  protected async submitPayout(): Promise<void> {
    const amount = this.amount();
    if (this.running() || !(amount > 0)) return;
    const generation = this.generation;
    this.running.set(true);
    this.payoutMessage.set('');
    const outcome = await settle(this.api.requestAffiliatePayout(this.communityId, amount), () => true, { fallback: PAYOUT_FAILED });
    if (generation !== this.generation) return;
    this.running.set(false);
    this.payoutDone.set(outcome.ok);
    if (!outcome.ok) {
      // The form stays as it was so the amount can be corrected or sent again.
      this.payoutMessage.set(outcome.message);
      return;
    }
    this.payoutMessage.set(PAYOUT_DONE);
    this.formOpen.set(false);
    void this.load(true);
  }

  private resetPayout(): void {
    this.formOpen.set(false);
    this.running.set(false);
    this.payoutMessage.set('');
  }
}
