import { ChangeDetectionStrategy, Component, effect, inject, signal, untracked } from '@angular/core';
import { settle } from '../../core/api/request-state';
import { ShellState } from '../../core/main/shell-state.service';
import { CheckoutApi } from '../../community/checkout/checkout.api';
import { AdminBillingPlan } from './membership-records';
import { MembershipApi } from './membership.api';
import { planMrrText, planPriceText } from './membership-rules';
import { PlanContentPanelComponent } from './plan-content-panel.component';
import { PlanFormPanelComponent } from './plan-form-panel.component';

/** One open panel at a time, with the community it was opened for. */
type OpenPanel =
  | { kind: 'form'; communityId: string; plan: AdminBillingPlan | null; planCount: number }
  | { kind: 'content'; communityId: string; plan: AdminBillingPlan };

/** The administered community's membership tiers: the list, the plan form and each plan's content. */
@Component({
  selector: 'app-membership',
  imports: [PlanFormPanelComponent, PlanContentPanelComponent],
  template: `
    <div class="membership-page">
      <div class="action-bar">
        <p class="lead">Membership tiers members can subscribe to. Paid tiers unlock the content you assign to them.</p>
        <button type="button" class="nw-button primary" (click)="openCreate()">+ Create Tier</button>
      </div>

      @if (error()) {
        <div class="error-banner" role="alert">
          <span>{{ error() }}</span>
          <button type="button" class="close" aria-label="Dismiss" (click)="error.set('')">×</button>
        </div>
      }

      @if (loading() && plans().length === 0) {
        <p class="state" role="status"><span class="spinner" aria-hidden="true"></span> Loading billing plans...</p>
      } @else if (loaded() && plans().length === 0) {
        <div class="empty">
          <div class="empty-icon" aria-hidden="true">▵</div>
          <h2>No billing plans yet</h2>
          <p>Create your first membership tier to start accepting subscribers.</p>
          <button type="button" class="nw-button primary" (click)="openCreate()">+ Create Tier</button>
        </div>
      } @else {
        <ul class="plans" aria-label="Membership tiers">
          @for (plan of plans(); track plan.id) {
            <li class="plan-card" [class.inactive]="plan.isActive === false" [class.featured]="!!plan.badgeLabel">
              @if (plan.badgeLabel) {
                <span class="badge">{{ plan.badgeLabel }}</span>
              }
              <div class="plan-head">
                <h2 class="plan-name">{{ plan.name }}</h2>
                <span [class]="'nw-tone-badge ' + (plan.isActive === false ? 'grey' : 'green')">{{ plan.isActive === false ? 'Inactive' : 'Active' }}</span>
              </div>
              <div class="price">
                @if (plan.isFree) {
                  <strong>Free</strong>
                } @else {
                  <strong>{{ price(plan.priceMonthly) }}</strong> <span class="period">/ month</span>
                  @if (plan.priceYearly) {
                    <div class="yearly">{{ price(plan.priceYearly) }}<span class="period"> / year </span></div>
                  }
                }
              </div>
              <dl class="figures">
                <div>
                  <dt>Subscribers</dt>
                  <dd>{{ plan.subscriberCount ?? 0 }}</dd>
                </div>
                <div>
                  <dt>MRR</dt>
                  <dd>{{ mrr(plan) }}</dd>
                </div>
              </dl>
              @if (benefits(plan); as lines) {
                <ul class="benefits">
                  @for (feature of lines; track $index) {
                    <li><span class="tick" aria-hidden="true">✓</span> {{ feature }}</li>
                  }
                </ul>
              }
              <div class="plan-actions">
                @if (confirming() === plan.id) {
                  <button type="button" class="nw-button small confirm-delete" [disabled]="deleting()" (click)="confirmDelete(plan)"> Confirm Delete </button>
                  <button type="button" class="nw-button small" [disabled]="deleting()" (click)="confirming.set(null)">Cancel</button>
                } @else {
                  <button type="button" class="nw-button small" [attr.aria-label]="'Edit ' + plan.name" (click)="openEdit(plan)">Edit</button>
                  @if (!plan.isFree) {
                    <button type="button" class="nw-button small" [attr.aria-label]="'Content of ' + plan.name" (click)="openContent(plan)">Content</button>
                    <button type="button" class="nw-button small delete" [attr.aria-label]="'Delete ' + plan.name" (click)="confirming.set(plan.id)">Delete</button>
                  }
                }
              </div>
            </li>
          }
        </ul>
      }
    </div>

    @if (panel(); as open) {
      @if (open.kind === 'form') {
        <app-plan-form-panel [communityId]="open.communityId" [plan]="open.plan" [planCount]="open.planCount" (closed)="panel.set(null)" (saved)="savedIn(open.communityId)" />
      } @else {
        <app-plan-content-panel [communityId]="open.communityId" [plan]="open.plan" (closed)="panel.set(null)" />
      }
    }
  `,
  styleUrl: './membership.page.css',
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class MembershipPage {
  private readonly checkout = inject(CheckoutApi);
  private readonly api = inject(MembershipApi);
  private readonly shell = inject(ShellState);

  protected readonly price = (amount: number | null | undefined) => planPriceText(Number(amount) || 0);
  protected readonly mrr = planMrrText;
  /** The benefit lines, or null when there are none. */
  protected readonly benefits = (plan: AdminBillingPlan): string[] | null => (Array.isArray(plan.features) && plan.features.length > 0 ? plan.features : null);

  protected readonly plans = signal<AdminBillingPlan[]>([]);
  protected readonly loading = signal(false);
  /** Set once a list arrived, so that the empty state never shows before the first answer. */
  protected readonly loaded = signal(false);
  protected readonly error = signal('');
  protected readonly confirming = signal<string | null>(null);
  protected readonly deleting = signal(false);
  protected readonly panel = signal<OpenPanel | null>(null);

  private communityId: string | undefined;
  private loadNumber = 0;

  constructor() {
    effect(() => {
      const id = this.shell.selectedAdminCommunity()?.id;
      untracked(() => {
        if (id === this.communityId) return;
        this.communityId = id;
        this.plans.set([]);
        this.loaded.set(false);
        this.error.set('');
        this.confirming.set(null);
        this.panel.set(null);
        void this.load();
      });
    });
  }

  protected openCreate(): void {
    if (this.communityId) this.panel.set({ kind: 'form', communityId: this.communityId, plan: null, planCount: this.plans().length });
  }

  protected openEdit(plan: AdminBillingPlan): void {
    if (this.communityId) this.panel.set({ kind: 'form', communityId: this.communityId, plan, planCount: this.plans().length });
  }

  protected openContent(plan: AdminBillingPlan): void {
    if (this.communityId) this.panel.set({ kind: 'content', communityId: this.communityId, plan });
  }

  protected savedIn(communityId: string): void {
    if (communityId === this.communityId) void this.load();
  }

  protected async confirmDelete(plan: AdminBillingPlan): Promise<void> {
    const communityId = this.communityId;
    if (!communityId || this.deleting()) return;
    this.deleting.set(true);
    const outcome = await settle(this.api.deleteBillingPlan(communityId, plan.id), () => true, { fallback: 'Failed to delete plan' });
    this.deleting.set(false);
    this.confirming.set(null);
    if (communityId !== this.communityId) return;
    if (outcome.ok) {
      void this.load();
    } else {
      this.error.set(outcome.kind === 'refused' ? outcome.message : 'Failed to delete plan');
    }
  }

  private async load(): Promise<void> {
    const number = ++this.loadNumber;
    const communityId = this.communityId;
    if (!communityId) {
      this.loading.set(false);
      return;
    }
    this.loading.set(true);
    const outcome = await settle(this.checkout.getBillingPlans(communityId), (answer) => (Array.isArray(answer.plans) ? answer.plans : []), {
      fallback: 'Failed to load billing plans',
      errorFallback: 'Failed to load billing plans',
    });
    if (number !== this.loadNumber) return;
    this.loading.set(false);
    if (outcome.ok) {
      this.plans.set(outcome.value);
      this.loaded.set(true);
    } else {
      this.error.set(outcome.kind === 'refused' ? outcome.message : 'Failed to load billing plans');
    }
  }
}
