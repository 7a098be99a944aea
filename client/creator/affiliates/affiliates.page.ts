import { ChangeDetectionStrategy, Component, effect, inject, OnDestroy, signal, untracked } from '@angular/core';
import { settle } from '../../core/api/request-state';
import { ShellState } from '../../core/main/shell-state.service';
import { ColourBadgeComponent } from '../../community/member-tools/colour-badge.component';
import { shortDate } from '../../community/member-tools/pick-dates';
import { formatDollars } from '../../community/shared/price';
import { Affiliate, AffiliateOverview, AffiliatePayout, AffiliateSettings } from './affiliate-records';
import { AffiliatesApi } from './affiliates.api';
import { isDecidable, payoutBadge } from './payout-status';
import { STAT_CARD_STYLES, TAB_STRIP_STYLES } from '../shared/creator-tool-styles';

type AffiliateTab = 'settings' | 'affiliates' | 'payouts';

@Component({
  selector: 'app-affiliates',
  imports: [ColourBadgeComponent],
  template: `
    <div class="affiliates-page">
      <header>
        <h1>Affiliates</h1>
      </header>

      @if (overview(); as figures) {
        <div class="cards">
          <div class="nw-card stat"><span class="label">Total Affiliates</span><strong>{{ figures.totalAffiliates }}</strong><small>active partners</small></div>
          <div class="nw-card stat"><span class="label">Total Referrals</span><strong>{{ figures.totalReferrals }}</strong><small>members referred</small></div>
          <div class="nw-card stat"><span class="label">Total Commissions</span><strong>{{ dollars(figures.totalCommissions) }}</strong><small>earned to date</small></div>
          <div class="nw-card stat"><span class="label">Pending Payouts</span><strong>{{ dollars(figures.pendingPayouts) }}</strong><small>awaiting payment</small></div>
        </div>
      }

      <div class="tabs" role="tablist" aria-label="Affiliate programme">
        @for (tab of tabs; track tab.id) {
          <button type="button" role="tab" class="tab" [class.active]="active() === tab.id" [attr.aria-selected]="active() === tab.id" (click)="active.set(tab.id)">{{ tab.label }}</button>
        }
      </div>

      @if (error()) {
        <div class="nw-banner error" role="alert">{{ error() }}<button type="button" class="nw-banner-dismiss" aria-label="Dismiss" (click)="error.set('')">×</button></div>
      }

      @switch (active()) {
        @case ('settings') {
          @if (settingsLoading()) {
            <p class="state" role="status">Loading settings...</p>
          } @else if (settings(); as form) {
            <section class="nw-card settings">
              <label class="switch-row">
                <span><strong>Enable Affiliate Program</strong><small>Allow members to earn commissions by referring new paid subscribers</small></span>
                <input type="checkbox" name="affiliateEnabled" [checked]="form.affiliateEnabled" (change)="change({ affiliateEnabled: $any($event.target).checked })" />
              </label>
              <label class="number-row">
                <span><strong>Commission Percentage</strong><small>Percentage of each payment that goes to the affiliate</small></span>
                <span class="number"><input class="nw-input" type="number" name="commissionPercent" min="1" max="50" step="1" [value]="form.commissionPercent" (input)="change({ commissionPercent: $any($event.target).valueAsNumber })" /> %</span>
              </label>
              <label class="number-row">
                <span><strong>Cookie Duration</strong><small>How long a referral link stays active after being clicked</small></span>
                <span class="number"><input class="nw-input" type="number" name="cookieDurationDays" min="1" max="365" step="1" [value]="form.cookieDurationDays" (input)="change({ cookieDurationDays: $any($event.target).valueAsNumber })" /> days</span>
              </label>
              <label class="switch-row">
                <span><strong>Recurring Commissions</strong><small>Pay commission on every renewal payment, not just the first</small></span>
                <input type="checkbox" name="recurringCommissions" [checked]="form.recurringCommissions" (change)="change({ recurringCommissions: $any($event.target).checked })" />
              </label>
              <div class="save-row">
                @if (settingsSaved()) {
                  <span class="saved" role="status">Settings saved!</span>
                }
                <button type="button" class="nw-button primary save" [disabled]="savingSettings()" (click)="saveSettings()">{{ savingSettings() ? 'Saving...' : 'Save Settings' }}</button>
              </div>
            </section>
          }
        }
        @case ('affiliates') {
          @if (affiliatesLoading()) {
            <p class="state" role="status">Loading affiliates...</p>
          } @else if (affiliatesFailed()) {
            <p class="state">Failed to load affiliates</p>
          } @else if (affiliates().length === 0) {
            <div class="nw-card empty"><strong>No affiliates yet</strong><p>Affiliates will appear here once members generate referral links.</p></div>
          } @else {
            <div class="nw-admin-table">
              <table>
                <thead>
                  <tr><th scope="col">Name</th><th scope="col">Email</th><th scope="col">Referral Code</th><th scope="col">Referrals</th><th scope="col">Conversions</th><th scope="col">Earned</th><th scope="col">Available</th><th scope="col">Paid</th></tr>
                </thead>
                <tbody>
                  @for (affiliate of affiliates(); track affiliate.referralCode) {
                    <tr class="affiliate-row">
                      <td class="name">{{ affiliate.memberName }}</td>
                      <td>{{ affiliate.email }}</td>
                      <td><code>{{ affiliate.referralCode }}</code></td>
                      <td>{{ affiliate.referralCount }}</td>
                      <td>{{ affiliate.conversionCount }}</td>
                      <td>{{ dollars(affiliate.totalEarned) }}</td>
                      <td>{{ dollars(affiliate.availableAmount) }}</td>
                      <td>{{ dollars(affiliate.paidAmount) }}</td>
                    </tr>
                  }
                </tbody>
              </table>
            </div>
          }
        }
        @case ('payouts') {
          @if (payouts().length === 0) {
            <div class="nw-card empty"><strong>No payout requests</strong><p>Payout requests from affiliates will appear here.</p></div>
          } @else {
            <div class="nw-admin-table">
              <table>
                <thead>
                  <tr><th scope="col">Affiliate</th><th scope="col">Amount</th><th scope="col">Status</th><th scope="col">Requested</th><th scope="col">Paid</th><th scope="col"><span class="visually-hidden">Actions</span></th></tr>
                </thead>
                <tbody>
                  @for (payout of payouts(); track payout.id) {
                    <tr class="payout-row">
                      <td><span class="name">{{ payout.affiliateName }}</span><small class="email">{{ payout.affiliateEmail }}</small></td>
                      <td>{{ dollars(payout.amount) }}</td>
                      <td><app-colour-badge [label]="payout.status" [colour]="badge(payout.status)" /></td>
                      <td>{{ date(payout.requestedAt) }}</td>
                      <td>{{ date(payout.paidAt) }}</td>
                      <td class="actions">
                        @if (decidable(payout.status)) {
                          <button type="button" class="nw-button small primary" [disabled]="processing() === payout.id" (click)="process(payout, true)">{{ processing() === payout.id ? 'Processing...' : 'Approve' }}</button>
                          <button type="button" class="nw-button small" [disabled]="processing() === payout.id" (click)="process(payout, false)"> Reject </button>
                        }
                      </td>
                    </tr>
                  }
                </tbody>
              </table>
            </div>
          }
        }
      }
    </div>
  `,
  styleUrls: ['./affiliates.page.css'],
  styles: [TAB_STRIP_STYLES, STAT_CARD_STYLES],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class AffiliatesPage implements OnDestroy {
  private readonly api = inject(AffiliatesApi);
  private readonly shell = inject(ShellState);

  protected readonly tabs: readonly { id: AffiliateTab; label: string }[] = [
    { id: 'settings', label: 'Settings' },
    { id: 'affiliates', label: 'Affiliates' },
    { id: 'payouts', label: 'Payouts' },
  ];
  protected readonly active = signal<AffiliateTab>('settings');
  protected readonly error = signal('');
  protected readonly settings = signal<AffiliateSettings | null>(null);
  protected readonly settingsLoading = signal(false);
  protected readonly savingSettings = signal(false);
  protected readonly settingsSaved = signal(false);
  protected readonly overview = signal<AffiliateOverview | null>(null);
  protected readonly affiliates = signal<Affiliate[]>([]);
  protected readonly affiliatesLoading = signal(false);
  protected readonly affiliatesFailed = signal(false);
  protected readonly payouts = signal<AffiliatePayout[]>([]);
  protected readonly processing = signal<string | null>(null);
  protected readonly dollars = formatDollars;
  protected readonly badge = payoutBadge;
  protected readonly decidable = isDecidable;
  protected readonly date = (value: string | null | undefined) => (value ? shortDate(value) : '—');

  private communityId: string | undefined;
  private loadNumber = 0;
  private savedTimer: ReturnType<typeof setTimeout> | undefined;

  constructor() {
    effect(() => {
      const id = this.shell.selectedAdminCommunity()?.id;
      untracked(() => {
        if (id === this.communityId) return;
        this.communityId = id;
        this.error.set('');
        this.settings.set(null);
        this.overview.set(null);
        this.affiliates.set([]);
        this.payouts.set([]);
        void this.loadAll();
      });
    });
  }

  ngOnDestroy(): void {
    clearTimeout(this.savedTimer);
  }

  protected change(fields: Partial<AffiliateSettings>): void {
    const current = this.settings();
    if (current) this.settings.set({ ...current, ...fields });
  }

  protected async saveSettings(): Promise<void> {
    const communityId = this.communityId;
    const body = this.settings();
    if (!communityId || !body || this.savingSettings()) return;
    this.savingSettings.set(true);
    this.error.set('');
    const outcome = await settle(this.api.updateAffiliateSettings(communityId, body), () => true, { fallback: 'Failed to save settings' });
    this.savingSettings.set(false);
    if (communityId !== this.communityId) return;
    if (!outcome.ok) {
      // Said, not swallowed: a refused percentage or duration keeps the form and tells why.
      this.error.set(outcome.message);
      return;
    }
    this.settingsSaved.set(true);
    clearTimeout(this.savedTimer);
    this.savedTimer = setTimeout(() => this.settingsSaved.set(false), 3000);
    void this.loadAll();
  }

  protected async process(payout: AffiliatePayout, approve: boolean): Promise<void> {
    const communityId = this.communityId;
    if (!communityId || this.processing() !== null) return;
    this.processing.set(payout.id);
    this.error.set('');
    const outcome = await settle(this.api.processAffiliatePayout(communityId, payout.id, approve), () => true, {
      fallback: approve ? 'Failed to approve payout' : 'Failed to reject payout',
    });
    this.processing.set(null);
    if (communityId !== this.communityId) return;
    if (!outcome.ok) {
      this.error.set(outcome.message);
      return;
    }
    void this.loadAll();
  }

  private async loadAll(): Promise<void> {
    const communityId = this.communityId;
    const number = ++this.loadNumber;
    if (!communityId) return;
    const current = () => number === this.loadNumber;
    this.settingsLoading.set(this.settings() === null);
    this.affiliatesLoading.set(true);
    this.affiliatesFailed.set(false);
    await Promise.all([
      settle(this.api.getAffiliateSettings(communityId), (answer) => answer.settings, { fallback: '' }).then((outcome) => {
        if (!current()) return;
        this.settingsLoading.set(false);
        if (outcome.ok && outcome.value) this.settings.set(outcome.value);
      }),
      settle(this.api.getAffiliateOverview(communityId), (answer) => answer.overview, { fallback: '' }).then((outcome) => {
        if (current() && outcome.ok && outcome.value) this.overview.set(outcome.value);
      }),
      settle(this.api.getAffiliates(communityId), (answer) => answer.affiliates ?? [], { fallback: '' }).then((outcome) => {
        if (!current()) return;
        this.affiliatesLoading.set(false);
        this.affiliatesFailed.set(!outcome.ok);
        this.affiliates.set(outcome.ok ? outcome.value : []);
      }),
      settle(this.api.getAffiliatePayouts(communityId), (answer) => answer.payouts ?? [], { fallback: '' }).then((outcome) => {
        if (current() && outcome.ok) this.payouts.set(outcome.value);
      }),
    ]);
  }
}
