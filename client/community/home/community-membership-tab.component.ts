import { ChangeDetectionStrategy, Component, inject, input, output } from '@angular/core';
import { BillingPlan } from '../../core/records/billing-plan';
import { membershipPlanPrice } from '../shared/price';
import { BillingIntervalSwitchComponent } from './billing-interval-switch.component';
import { CommunityCheckoutState } from './community-checkout-state';
import { CommunityHome } from './community-home-records';
import { isUsersPlan, membershipTabAction } from './membership-actions';

/** The membership plans of a community home, compared side by side, with subscribing. */
@Component({
  selector: 'app-community-membership-tab',
  imports: [BillingIntervalSwitchComponent],
  template: `
    <header class="intro">
      <h3>Your Membership</h3>
      <p>Compare plans and manage your subscription</p>
    </header>
    @if (home().plans.length === 0) {
      <p class="empty">No membership plans available yet.</p>
    } @else {
      <ul class="plans">
        @for (plan of home().plans; track plan.id) {
          @let yours = isYours(plan);
          @let action = actionOf(plan);
          @let interval = checkout.intervalOf(plan.id);
          @let price = priceOf(plan, interval);
          <li class="plan nw-card" [class.highlighted]="yours || !!plan.badgeLabel" [attr.data-plan]="plan.id">
            @if (yours) {
              <span class="ribbon yours">Your Plan</span>
            } @else if (plan.badgeLabel) {
              <span class="ribbon">{{ plan.badgeLabel }}</span>
            }
            <h4>{{ plan.name }}</h4>
            <p class="price"><span class="amount">{{ price.amount }}</span><span class="period">{{ price.period }}</span></p>
            @if (!plan.isFree && plan.priceYearly != null) {
              <app-billing-interval-switch [interval]="interval" [planName]="plan.name" (changed)="checkout.setInterval(plan.id, $event)" />
            }
            @if (plan.description) {
              <p class="description">{{ plan.description }}</p>
            }
            @if (plan.features.length > 0) {
              <ul class="features">
                @for (feature of plan.features; track $index) {
                  <li><span class="check" aria-hidden="true">✓</span> {{ feature }}</li>
                }
              </ul>
            }
            <div class="action">
              @switch (action.kind) {
                @case ('current') {
                  <button type="button" class="nw-button" disabled>Current Plan</button>
                }
                @case ('subscribe') {
                  @if (action.trialDays > 0) {
                    <p class="trial">{{ action.trialDays }}-day free trial</p>
                  }
                  <button type="button" class="nw-button primary" [disabled]="checkout.subscribingPlanId() === plan.id" (click)="checkout.subscribe(plan)">
                    {{ checkout.subscribingPlanId() === plan.id ? 'Redirecting...' : action.label }}
                  </button>
                }
              }
            </div>
          </li>
        }
      </ul>
    }
  `,
  styles: `
    :host {
      display: block;
    }
    .intro h3 {
      margin: 0;
      font-size: 20px;
    }
    .intro p,
    .empty,
    .description {
      margin: 4px 0 0;
      color: var(--text-secondary);
      font-size: 14px;
    }
    .plans {
      list-style: none;
      margin: 20px 0 0;
      padding: 0;
      display: grid;
      grid-template-columns: repeat(auto-fill, minmax(240px, 1fr));
      gap: 16px;
    }
    .plan {
      position: relative;
      display: flex;
      flex-direction: column;
      align-items: flex-start;
      gap: 10px;
      padding: 22px 20px 20px;
      text-align: left;
    }
    .plan.highlighted {
      border: 2px solid var(--accent-blue);
    }
    .ribbon {
      position: absolute;
      top: -11px;
      left: 16px;
      padding: 2px 10px;
      border-radius: 999px;
      background: var(--accent-blue);
      color: #fff;
      font-size: 12px;
      font-weight: 700;
    }
    .ribbon.yours {
      /* A fixed green dark enough for white text in both themes. */
      background: #1a7f45;
    }
    h4 {
      margin: 0;
      font-size: 18px;
    }
    .price {
      margin: 0;
    }
    .amount {
      font-size: 28px;
      font-weight: 800;
    }
    .period {
      margin-left: 2px;
      color: var(--text-secondary);
    }
    .features {
      list-style: none;
      margin: 0;
      padding: 0;
      display: flex;
      flex-direction: column;
      gap: 6px;
      font-size: 14px;
    }
    .check {
      color: var(--link-blue);
      font-weight: 700;
    }
    .action {
      display: flex;
      flex-direction: column;
      gap: 6px;
      width: 100%;
      margin-top: auto;
    }
    .action:empty {
      display: none;
    }
    .trial {
      margin: 0;
      font-size: 13px;
      font-weight: 600;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CommunityMembershipTabComponent {
  protected readonly checkout = inject(CommunityCheckoutState);
  readonly home = input.required<CommunityHome>();
  /** Plans are never locked; kept so every tab reports locks the same way. */
  readonly locked = output<void>();

  protected readonly priceOf = membershipPlanPrice;

  protected isYours(plan: BillingPlan): boolean {
    return isUsersPlan(plan, this.home());
  }

  protected actionOf(plan: BillingPlan) {
    return membershipTabAction(plan, this.home());
  }
}
