import { ChangeDetectionStrategy, Component, computed, effect, inject, signal, untracked } from '@angular/core';
import { toSignal } from '@angular/core/rxjs-interop';
import { ActivatedRoute, Router, RouterLink } from '@angular/router';
import { map } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { DesktopShellService } from '../../core/desktop/desktop-shell.service';
import { currencyAmount } from '../../core/display/currency-amount';
import { ShellState } from '../../core/main/shell-state.service';
import { chargeDashboardUrl, PAYMENT_DASHBOARDS } from '../payments/payment-dashboard';
import { disputeDeadline, disputeHasMember, disputeMemberInitial, disputeReason, disputeTime } from './dispute-display';
import { Dispute } from './dispute-records';
import { disputeStatusBadge } from './dispute-status';
import { DisputesApi } from './disputes.api';

@Component({
  selector: 'app-dispute-detail',
  imports: [RouterLink],
  template: `
    <div class="dispute-page">
      <button type="button" class="back" (click)="back()"><span aria-hidden="true">←</span> Back to disputes </button>

      @if (loading()) {
        <p class="state" role="status"><span class="spinner" aria-hidden="true"></span> Loading…</p>
      } @else if (error()) {
        <div class="error-banner" role="alert">{{ error() }}</div>
      } @else if (dispute(); as d) {
        @let badge = badgeOf(d);
        <header class="head">
          <div class="title">
            <h1> Dispute for {{ amount(d) }}</h1>
            <span [class]="'nw-tone-badge ' + badge.tone">{{ badge.label }}</span>
          </div>
          <p class="meta">
            Reason: <strong>{{ reason(d.reason) }}</strong> · Filed {{ time(d.createdAt) }}
            @if (d.resolvedAt) {
              · Resolved {{ time(d.resolvedAt) }}
            }
          </p>
        </header>

        @if (d.isOpen && d.evidenceDueBy) {
          <div class="evidence" role="note">
            <div>
              <strong>Evidence due {{ deadline(d.evidenceDueBy) }}</strong>
              <p> Submit evidence via your Stripe dashboard before this date or the dispute will default against you. </p>
            </div>
            <a class="nw-button primary" [href]="dashboardUrl()" target="_blank" rel="noopener noreferrer" (click)="openDashboard($event)"> Open in Stripe → </a>
          </div>
        }

        <div class="cards">
          <section class="card nw-card" aria-labelledby="dispute-member">
            <h2 id="dispute-member">Member</h2>
            @if (hasMember(d)) {
              <div class="who">
                @if (d.memberProfileImageUrl) {
                  <img class="avatar" [src]="d.memberProfileImageUrl" alt="" />
                } @else {
                  <span class="avatar" aria-hidden="true">{{ initial(d) }}</span>
                }
                <div>
                  <p class="name">{{ d.memberName || '—' }}</p>
                  @if (d.memberEmail) {
                    <p class="muted">{{ d.memberEmail }}</p>
                  }
                  @if (d.planName) {
                    <p class="muted">On plan: <strong>{{ d.planName }}</strong></p>
                  }
                </div>
              </div>
            } @else {
              <p class="muted"> Could not trace this charge back to a community member. The original payment may predate dispute tracking. </p>
            }
            @if (d.communityMemberId) {
              <a class="nw-button small" routerLink="/app/admin/members"> View member record </a>
            }
          </section>

          <section class="card nw-card" aria-labelledby="dispute-stripe">
            <h2 id="dispute-stripe">Stripe</h2>
            <dl>
              <dt>Dispute ID</dt>
              <dd><code>{{ d.stripeDisputeId }}</code></dd>
              <dt>Charge ID</dt>
              <dd><code>{{ d.stripeChargeId }}</code></dd>
              @if (d.stripePaymentIntentId) {
                <dt>Payment Intent</dt>
                <dd><code>{{ d.stripePaymentIntentId }}</code></dd>
              }
            </dl>
            <a class="nw-button small" [href]="dashboardUrl()" target="_blank" rel="noopener noreferrer" (click)="openDashboard($event)"> Open in Stripe dashboard → </a>
          </section>

          <section class="card nw-card" aria-labelledby="dispute-timeline">
            <h2 id="dispute-timeline">Timeline</h2>
            <dl>
              <dt>Amount disputed</dt>
              <dd>{{ amount(d) }}</dd>
              <dt>Filed</dt>
              <dd>{{ time(d.createdAt) }}</dd>
              @if (d.evidenceDueBy) {
                <dt>Evidence due</dt>
                <dd>{{ time(d.evidenceDueBy) }}</dd>
              }
              <dt>Last updated</dt>
              <dd>{{ time(d.updatedAt) }}</dd>
              @if (d.resolvedAt) {
                <dt>Resolved</dt>
                <dd>{{ time(d.resolvedAt) }}</dd>
              }
            </dl>
          </section>

          @if (d.isOpen) {
            <section class="card nw-card steps" aria-labelledby="dispute-steps">
              <h2 id="dispute-steps">What to do</h2>
              <ol>
                <li>Open this dispute in Stripe using the button above.</li>
                <li>Review the reason the customer gave (<strong>{{ reason(d.reason) }}</strong>).</li>
                <li> Submit evidence (receipts, usage logs, delivery confirmation) before the evidence deadline. </li>
                <li>
                  The member's paid access has been revoked automatically. If the dispute closes in your favour (status becomes
                  <strong>Won</strong>), their access will be restored.
                </li>
              </ol>
            </section>
          }
        </div>
      }
    </div>
  `,
  styleUrls: ['./dispute-page-states.css', './dispute-detail.page.css'],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class DisputeDetailPage {
  private readonly api = inject(DisputesApi);
  private readonly shell = inject(ShellState);
  private readonly router = inject(Router);
  private readonly desktop = inject(DesktopShellService);
  private readonly dashboards = inject(PAYMENT_DASHBOARDS);
  private readonly disputeId = toSignal(inject(ActivatedRoute).paramMap.pipe(map((params) => params.get('id') ?? '')), { initialValue: '' });

  protected readonly badgeOf = (dispute: Dispute) => disputeStatusBadge(dispute.status);
  protected readonly amount = (dispute: Dispute) => currencyAmount(dispute.amount, dispute.currency);
  protected readonly reason = disputeReason;
  protected readonly time = disputeTime;
  protected readonly deadline = disputeDeadline;
  protected readonly initial = disputeMemberInitial;
  protected readonly hasMember = disputeHasMember;

  protected readonly dispute = signal<Dispute | null>(null);
  protected readonly loading = signal(false);
  protected readonly error = signal('');
  protected readonly dashboardUrl = computed(() => {
    const dispute = this.dispute();
    return dispute ? chargeDashboardUrl(dispute, this.dashboards) : '';
  });

  private requestNumber = 0;

  constructor() {
    effect(() => {
      const communityId = this.shell.selectedAdminCommunity()?.id;
      const disputeId = this.disputeId();
      untracked(() => void this.load(communityId, disputeId));
    });
  }

  protected back(): void {
    void this.router.navigateByUrl('/app/admin/disputes');
  }

  /** The dashboard opens beside the app, never in its window. */
  protected openDashboard(event: Event): void {
    event.preventDefault();
    const address = this.dashboardUrl();
    if (address) this.desktop.openUrl(address);
  }

  private async load(communityId: string | undefined, disputeId: string): Promise<void> {
    const number = ++this.requestNumber;
    // A dispute of the community no longer selected must not stay on screen under the new one.
    this.dispute.set(null);
    this.error.set('');
    if (!communityId || !disputeId) {
      this.loading.set(false);
      return;
    }
    this.loading.set(true);
    const outcome = await settle(this.api.getDispute(communityId, disputeId), (answer) => answer.dispute ?? null, {
      fallback: 'Failed to load dispute',
      accept: (answer) => Boolean(answer.dispute),
    });
    if (number !== this.requestNumber) return;
    this.loading.set(false);
    if (outcome.ok) this.dispute.set(outcome.value);
    else this.error.set(outcome.message);
  }
}
