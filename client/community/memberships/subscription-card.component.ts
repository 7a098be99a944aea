import { ChangeDetectionStrategy, Component, computed, input, output } from '@angular/core';
import { MySubscription } from './membership-records';
import { MEMBERSHIP_CARD_STYLES } from './membership-styles';
import { longDate, periodEndLabel, SubscriptionAction, subscriptionBadge, subscriptionPrice } from './subscription-rules';

/** One subscription: community, plan, status, dates, and what can be done with it now. */
@Component({
  selector: 'app-subscription-card',
  template: `
    @let s = subscription();
    <article class="card subscription" [attr.data-subscription]="s.id" [attr.aria-label]="s.communityName + ' subscription'">
      <div class="top">
        @if (s.communityIconUrl) {
          <img class="avatar" [src]="s.communityIconUrl" alt="" />
        } @else {
          <span class="avatar letter" aria-hidden="true">{{ letter() }}</span>
        }
        <div class="who">
          <h3>{{ s.communityName }}</h3>
          <p class="plan-name">{{ s.planName }}</p>
        </div>
        <span [class]="'badge ' + badge().tone">{{ badge().label }}</span>
      </div>
      <dl class="facts">
        <dt>Price</dt>
        <dd>{{ price() }}</dd>
        @if (s.isTrialing) {
          <dt>Trial ends</dt>
          <dd>{{ date(s.trialEnd) }}</dd>
        }
        <dt>{{ periodLabel() }}</dt>
        <dd>{{ date(s.currentPeriodEnd) }}</dd>
        <dt>Subscribed since</dt>
        <dd>{{ date(s.createdAt) }}</dd>
      </dl>
      <div class="actions">
        @switch (action().kind) {
          @case ('scheduled') {
            <p class="notice"> Cancels on {{ date(s.currentPeriodEnd) }} </p>
            <button type="button" class="nw-button primary small reactivate" [disabled]="reactivating()" (click)="reactivate.emit()">
              {{ reactivating() ? 'Reactivating...' : 'Reactivate' }}
            </button>
          }
          @case ('cancel-confirmation') {
            <div class="confirmation" role="group" aria-label="Confirm cancellation">
              <p>Are you sure? You'll keep access until {{ date(s.currentPeriodEnd) }}.</p>
              <div class="row">
                <button type="button" class="nw-button danger small confirm-cancel" (click)="confirmCancel.emit()">Yes, cancel</button>
                <button type="button" class="nw-button small keep" (click)="keep.emit()"> Keep subscription </button>
              </div>
            </div>
          }
          @case ('manage') {
            <button type="button" class="nw-button small change-plan" [disabled]="canceling()" (click)="changePlan.emit()"> Change Plan </button>
            <button type="button" class="nw-button small cancel" [disabled]="canceling()" (click)="askCancel.emit()">
              {{ canceling() ? 'Canceling...' : ' Cancel Subscription ' }}
            </button>
          }
          @case ('past-due') {
            <p class="notice past-due"> Payment past due </p>
          }
          @case ('canceled') {
            <p class="notice canceled"> Canceled </p>
          }
        }
      </div>
      <!-- The page passes the change-plan panel while it is open for this card. -->
      <ng-content />
    </article>
  `,
  styles: `
    :host {
      display: block;
    }
    ${MEMBERSHIP_CARD_STYLES}
    .confirmation p {
      margin: 0;
      font-size: 14px;
    }
    .confirmation .row {
      display: flex;
      gap: 8px;
      margin-top: 8px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class SubscriptionCardComponent {
  readonly subscription = input.required<MySubscription>();
  readonly action = input.required<SubscriptionAction>();
  readonly canceling = input(false);
  readonly reactivating = input(false);
  readonly changePlan = output<void>();
  readonly askCancel = output<void>();
  readonly confirmCancel = output<void>();
  readonly keep = output<void>();
  readonly reactivate = output<void>();

  protected readonly badge = computed(() => subscriptionBadge(this.subscription()));
  protected readonly price = computed(() => subscriptionPrice(this.subscription()));
  protected readonly periodLabel = computed(() => periodEndLabel(this.subscription()));
  protected readonly letter = computed(() => (Array.from(this.subscription().communityName ?? '')[0] ?? '?').toUpperCase());
  protected readonly date = longDate;
}
