import { ChangeDetectionStrategy, Component, computed, DestroyRef, inject, signal } from '@angular/core';
import { RouterLink } from '@angular/router';
import { firstValueFrom } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { DesktopShellService } from '../../core/desktop/desktop-shell.service';
import { BillingInterval } from '../checkout/checkout.api';
import { SCROLLING_PAGE_STYLES } from '../shared/scrolling-page-styles';
import { ChangePlanPanelComponent } from './change-plan-panel.component';
import { MyPurchase, MySubscription, PlanOption } from './membership-records';
import { MembershipsApi } from './memberships.api';
import { PurchaseCardComponent } from './purchase-card.component';
import { SubscriptionCardComponent } from './subscription-card.component';
import { changeInterval, presetInterval, SubscriptionAction, subscriptionAction, subscriptionsLoadError } from './subscription-rules';
import { TimedNotice } from './timed-notice';

const CANCELED_TEXT = 'Subscription cancellation scheduled successfully.';
const REACTIVATED_TEXT = 'Subscription reactivated successfully!';
const CHANGED_TEXT = 'Plan changed successfully! Proration will be applied to your next invoice.';

/** The change-plan panel of one subscription. */
interface ChangePlanState {
  subscriptionId: string;
  /** Which opening this is: answers for an earlier opening of the panel are dropped. */
  opening: number;
  options: readonly PlanOption[];
  loading: boolean;
  interval: BillingInterval;
  selectedId: string | null;
  running: boolean;
}

/** The user's subscriptions (cancel, reactivate, change plan) and one-time purchases. */
@Component({
  selector: 'app-memberships',
  imports: [RouterLink, SubscriptionCardComponent, ChangePlanPanelComponent, PurchaseCardComponent],
  template: `
    <div class="page">
      <header class="head">
        <a class="nw-button small back" routerLink="/app"><span aria-hidden="true">←</span> Back </a>
        <h1>Subscriptions &amp; Purchases</h1>
      </header>

      @if (pageError()) {
        <div class="nw-banner error" role="alert">
          <span>{{ pageError() }}</span>
          <button type="button" class="nw-banner-dismiss" aria-label="Dismiss" (click)="pageError.set('')">×</button>
        </div>
      }
      @for (notice of notices; track $index) {
        @if (notice.text()) {
          <div class="nw-banner success" role="status">{{ notice.text() }}</div>
        }
      }

      <section class="section" aria-labelledby="subscriptions-heading">
        <h2 id="subscriptions-heading">Subscriptions</h2>
        @if (subscriptionsLoading()) {
          <p class="state"><span class="spinner" aria-hidden="true"></span> Loading subscriptions...</p>
        } @else if (subscriptions().length === 0) {
          <div class="state empty">
            <p class="empty-title">No active subscriptions</p>
            <p>When you subscribe to a community plan, it will appear here.</p>
          </div>
        } @else {
          <div class="cards">
            @for (subscription of subscriptions(); track subscription.id) {
              <app-subscription-card
                [subscription]="subscription"
                [action]="actionOf(subscription)"
                [canceling]="cancelingId() === subscription.id"
                [reactivating]="reactivatingId() === subscription.id"
                (changePlan)="openChangePlan(subscription)"
                (askCancel)="askCancel(subscription)"
                (keep)="confirmCancelFor.set(null)"
                (confirmCancel)="cancel(subscription)"
                (reactivate)="reactivate(subscription)"
              >
                @if (panel(); as open) {
                  @if (open.subscriptionId === subscription.id) {
                    <app-change-plan-panel
                      [options]="open.options"
                      [loading]="open.loading"
                      [interval]="open.interval"
                      [selectedId]="open.selectedId"
                      [running]="open.running"
                      (intervalChanged)="setPanel({ interval: $event })"
                      (selected)="setPanel({ selectedId: $event })"
                      (confirmed)="confirmChange()"
                      (closed)="closeChangePlan()"
                    />
                  }
                }
              </app-subscription-card>
            }
          </div>
        }
      </section>

      <section class="section" aria-labelledby="purchases-heading">
        <h2 id="purchases-heading">One-Time Purchases</h2>
        @if (purchasesLoading()) {
          <p class="state"><span class="spinner" aria-hidden="true"></span> Loading purchases...</p>
        } @else if (purchases().length === 0) {
          <p class="state empty">No purchases yet</p>
        } @else {
          <div class="cards">
            @for (purchase of purchases(); track $index) {
              <app-purchase-card [purchase]="purchase" (opened)="openAddress($event)" />
            }
          </div>
        }
      </section>
    </div>
  `,
  styles: `
    ${SCROLLING_PAGE_STYLES}
    .page {
      max-width: 900px;
    }
    .head {
      display: flex;
      align-items: center;
      gap: 16px;
      margin-bottom: 20px;
    }
    .back {
      color: var(--text-primary);
      text-decoration: none;
    }
    h1 {
      margin: 0;
      font-size: 24px;
    }
    h2 {
      margin: 0 0 12px;
      font-size: 18px;
    }
    .section + .section {
      margin-top: 32px;
    }
    .cards {
      display: grid;
      grid-template-columns: repeat(auto-fill, minmax(320px, 1fr));
      gap: 16px;
    }
    .state {
      margin: 0;
      padding: 24px 0;
      color: var(--text-secondary);
    }
    .state.empty {
      padding: 28px;
      border-radius: 12px;
      border: 1px dashed var(--border-color);
      text-align: center;
    }
    .state.empty p {
      margin: 0;
    }
    .empty-title {
      margin-bottom: 6px !important;
      color: var(--text-primary);
      font-weight: 700;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class MembershipsPage {
  private readonly api = inject(MembershipsApi);
  private readonly desktop = inject(DesktopShellService);

  protected readonly subscriptions = signal<readonly MySubscription[]>([]);
  protected readonly subscriptionsLoading = signal(true);
  protected readonly purchases = signal<readonly MyPurchase[]>([]);
  protected readonly purchasesLoading = signal(true);
  protected readonly pageError = signal('');
  protected readonly cancelingId = signal<string | null>(null);
  protected readonly reactivatingId = signal<string | null>(null);
  protected readonly confirmCancelFor = signal<string | null>(null);
  protected readonly panel = signal<ChangePlanState | null>(null);

  private readonly canceledNotice = new TimedNotice(3000);
  private readonly reactivatedNotice = new TimedNotice(3000);
  private readonly changedNotice = new TimedNotice(4000);
  protected readonly notices = [this.canceledNotice, this.reactivatedNotice, this.changedNotice];

  private readonly openPanels = computed(() => ({ changePlanFor: this.panel()?.subscriptionId ?? null, confirmCancelFor: this.confirmCancelFor() }));
  private panelOpenings = 0;

  constructor() {
    inject(DestroyRef).onDestroy(() => this.notices.forEach((notice) => notice.clear()));
    void this.loadSubscriptions();
    void this.loadPurchases();
  }

  protected actionOf(subscription: MySubscription): SubscriptionAction {
    return subscriptionAction(subscription, this.openPanels());
  }

  private async loadSubscriptions(): Promise<void> {
    try {
      const answer = await firstValueFrom(this.api.getMySubscriptions());
      if (answer?.success === true) this.subscriptions.set(Array.isArray(answer.subscriptions) ? answer.subscriptions : []);
      else this.pageError.set(answer?.message || 'Failed to load subscriptions');
    } catch (error) {
      this.pageError.set(subscriptionsLoadError(error));
    } finally {
      this.subscriptionsLoading.set(false);
    }
  }

  private async loadPurchases(): Promise<void> {
    const outcome = await settle(this.api.getMyPurchases(), (answer) => (Array.isArray(answer.purchases) ? answer.purchases : []), {
      fallback: '',
    });
    // A failed list stays empty without a message.
    if (outcome.ok) this.purchases.set(outcome.value);
    this.purchasesLoading.set(false);
  }

  private replace(updated: MySubscription): void {
    this.subscriptions.update((all) => all.map((entry) => (entry.id === updated.id ? updated : entry)));
  }

  protected askCancel(subscription: MySubscription): void {
    if (this.cancelingId() !== null) return;
    this.confirmCancelFor.set(subscription.id);
  }

  protected async cancel(subscription: MySubscription): Promise<void> {
    if (this.cancelingId() !== null) return;
    this.confirmCancelFor.set(null);
    this.cancelingId.set(subscription.id);
    this.pageError.set('');
    const outcome = await settle(this.api.cancelMySubscription(subscription.id), (answer) => answer.subscription ?? null, {
      fallback: 'Failed to cancel subscription',
    });
    this.cancelingId.set(null);
    if (outcome.ok && outcome.value) {
      this.replace(outcome.value);
      this.canceledNotice.show(CANCELED_TEXT);
    } else {
      this.pageError.set(outcome.ok ? 'Failed to cancel subscription' : outcome.message);
    }
  }

  protected async reactivate(subscription: MySubscription): Promise<void> {
    if (this.reactivatingId() !== null) return;
    this.reactivatingId.set(subscription.id);
    this.pageError.set('');
    const outcome = await settle(this.api.reactivateMySubscription(subscription.id), (answer) => answer.subscription ?? null, {
      fallback: 'Failed to reactivate subscription',
    });
    this.reactivatingId.set(null);
    if (outcome.ok && outcome.value) {
      this.replace(outcome.value);
      this.reactivatedNotice.show(REACTIVATED_TEXT);
    } else {
      this.pageError.set(outcome.ok ? 'Failed to reactivate subscription' : outcome.message);
    }
  }

  protected async openChangePlan(subscription: MySubscription): Promise<void> {
    if (this.panel()?.subscriptionId === subscription.id) return;
    const opening = ++this.panelOpenings;
    this.confirmCancelFor.set(null);
    this.panel.set({
      subscriptionId: subscription.id,
      opening,
      options: [],
      loading: true,
      interval: presetInterval(subscription),
      selectedId: null,
      running: false,
    });
    const outcome = await settle(this.api.getAvailablePlansForSubscription(subscription.id), (answer) => (Array.isArray(answer.plans) ? answer.plans : []), {
      fallback: 'Failed to load available plans',
    });
    if (this.panel()?.opening !== opening) return;
    if (!outcome.ok) {
      this.pageError.set(outcome.message);
      this.panel.set(null);
      return;
    }
    this.setPanel({ options: outcome.value, loading: false });
  }

  protected setPanel(change: Partial<Pick<ChangePlanState, 'options' | 'loading' | 'interval' | 'selectedId' | 'running'>>): void {
    this.panel.update((open) => (open ? { ...open, ...change } : open));
  }

  protected closeChangePlan(): void {
    this.panel.set(null);
  }

  protected async confirmChange(): Promise<void> {
    const open = this.panel();
    if (!open || open.running || !open.selectedId) return;
    const option = open.options.find((entry) => entry.id === open.selectedId && !entry.isCurrent);
    if (!option) return;
    this.setPanel({ running: true });
    this.pageError.set('');
    const outcome = await settle(
      this.api.updateSubscriptionPlan(open.subscriptionId, { newBillingPlanId: option.id, billingInterval: changeInterval(option, open.interval) }),
      (answer) => answer.subscription ?? null,
      { fallback: 'Failed to change plan' },
    );
    const stillOpen = this.panel()?.opening === open.opening;
    if (outcome.ok && outcome.value) {
      this.replace(outcome.value);
      this.changedNotice.show(CHANGED_TEXT);
      if (stillOpen) this.panel.set(null);
      return;
    }
    this.pageError.set(outcome.ok ? 'Failed to change plan' : outcome.message);
    if (stillOpen) this.setPanel({ running: false });
  }

  protected openAddress(address: string): void {
    this.desktop.openUrl(address);
  }
}
