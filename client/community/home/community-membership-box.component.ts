import { ChangeDetectionStrategy, Component, inject, input } from '@angular/core';
import { RouterLink } from '@angular/router';
import { BillingPlan } from '../../core/records/billing-plan';
import { sidebarPlanPrice } from '../shared/price';
import { BillingIntervalSwitchComponent } from './billing-interval-switch.component';
import { CommunityCheckoutState } from './community-checkout-state';
import { CommunityHome } from './community-home-records';
import { availableTrialDays, membershipBoxAction } from './membership-actions';

/**
 * The sidebar's "Membership" box: each plan briefly, and for members the one thing to do about a
 * paid plan (subscribe, change, manage, or look at a subscription that needs attention).
 * Drawn only when the community has plans.
 */
@Component({
  selector: 'app-community-membership-box',
  imports: [RouterLink, BillingIntervalSwitchComponent],
  template: `
    @if (home().plans.length > 0) {
      <section class="box nw-card">
        <h2>Membership</h2>
        <ul class="plans">
          @for (plan of home().plans; track plan.id) {
            @let interval = checkout.intervalOf(plan.id);
            @let price = priceOf(plan, interval);
            @let action = actionOf(plan);
            @let trialDays = trialOf(plan);
            <li class="plan" [attr.data-plan]="plan.id">
              <div class="head">
                <span class="name">{{ plan.name }}</span>
                @if (home().userBillingPlanId && home().userBillingPlanId === plan.id) {
                  <span class="yours">Your Plan</span>
                }
              </div>
              <p class="price">{{ price.amount }}<span class="period">{{ price.period }}</span></p>
              @if (!plan.isFree && plan.priceYearly != null) {
                <app-billing-interval-switch [interval]="interval" [planName]="plan.name" (changed)="checkout.setInterval(plan.id, $event)" />
              }
              @if (plan.features.length > 0) {
                <ul class="features">
                  @for (feature of plan.features; track $index) {
                    <li>{{ feature }}</li>
                  }
                </ul>
              }
              @if (!plan.isFree && trialDays > 0) {
                <p class="trial">{{ trialDays }}-day free trial</p>
              }
              <div class="action">
              @switch (action.kind) {
                @case ('subscribe') {
                  <button type="button" class="nw-button primary" [disabled]="checkout.subscribingPlanId() === plan.id" (click)="checkout.subscribe(plan)">
                    {{ checkout.subscribingPlanId() === plan.id ? 'Processing...' : action.label }}
                  </button>
                  @if (aboutThisPlan(plan)) {
                    @if (checkout.checkoutError(); as error) {
                      <p class="error">{{ error }}</p>
                    }
                    @if (checkout.checkoutNotice(); as notice) {
                      <p class="notice">{{ notice }}</p>
                    }
                  }
                }
                @case ('change') {
                  <a class="nw-button" routerLink="/app/memberships">{{ action.label }}</a>
                }
                @case ('manage') {
                  <a class="manage" routerLink="/app/memberships">Manage subscription</a>
                }
                @case ('attention') {
                  <p class="attention">Subscription needs attention — check <a routerLink="/app/memberships">Memberships</a></p>
                }
              }
              </div>
            </li>
          }
        </ul>
      </section>
    }
  `,
  styles: `
    .box {
      padding: 16px;
      text-align: left;
    }
    h2 {
      margin: 0 0 10px;
      font-size: 15px;
    }
    .plans {
      list-style: none;
      margin: 0;
      padding: 0;
      display: flex;
      flex-direction: column;
    }
    .plan {
      display: flex;
      flex-direction: column;
      align-items: flex-start;
      gap: 8px;
      padding: 12px 0;
    }
    .plan + .plan {
      border-top: 1px solid var(--border-color);
    }
    .head {
      display: flex;
      flex-wrap: wrap;
      align-items: center;
      gap: 8px;
    }
    .name {
      font-weight: 700;
    }
    .yours {
      padding: 1px 8px;
      border-radius: 999px;
      background: #1a7f45;
      color: #fff;
      font-size: 12px;
      font-weight: 700;
    }
    .price {
      margin: 0;
      font-size: 18px;
      font-weight: 800;
    }
    .period {
      margin-left: 2px;
      color: var(--text-secondary);
      font-size: 13px;
      font-weight: 400;
    }
    .features {
      margin: 0;
      padding-left: 18px;
      color: var(--text-secondary);
      font-size: 13px;
    }
    .trial,
    .attention,
    .notice {
      margin: 0;
      font-size: 13px;
    }
    .error {
      margin: 0;
      color: var(--error-text);
      font-size: 13px;
    }
    .action {
      display: flex;
      flex-direction: column;
      gap: 6px;
      width: 100%;
    }
    .action:empty {
      display: none;
    }
    .nw-button {
      width: 100%;
      text-align: center;
    }
    a.nw-button:hover {
      text-decoration: none;
    }
    .manage {
      font-size: 14px;
      font-weight: 600;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CommunityMembershipBoxComponent {
  protected readonly checkout = inject(CommunityCheckoutState);
  readonly home = input.required<CommunityHome>();

  protected readonly priceOf = sidebarPlanPrice;

  protected actionOf(plan: BillingPlan) {
    return membershipBoxAction(plan, this.home());
  }

  protected trialOf(plan: BillingPlan): number {
    return availableTrialDays(plan, this.home());
  }

  /** The last checkout error or notice came from this plan's button (the page's banner announces it). */
  protected aboutThisPlan(plan: BillingPlan): boolean {
    const subject = this.checkout.checkoutSubject();
    return subject?.kind === 'plan' && subject.id === plan.id;
  }
}
