import { ChangeDetectionStrategy, Component, computed, input, output } from '@angular/core';
import { formatPrice } from '../shared/price';
import { MyPurchase } from './membership-records';
import { MEMBERSHIP_CARD_STYLES } from './membership-styles';
import { isRefunded, purchaseAction, shortDate } from './subscription-rules';

/** One bought product: what, where, for how much, and the way to it unless it was refunded. */
@Component({
  selector: 'app-purchase-card',
  template: `
    @let p = purchase();
    <article class="card purchase" [attr.aria-label]="p.productTitle">
      <div class="top">
        @if (p.communityIconUrl) {
          <img class="avatar" [src]="p.communityIconUrl" alt="" />
        } @else {
          <span class="avatar letter" aria-hidden="true">{{ letter() }}</span>
        }
        <div class="who">
          <h3>{{ p.communityName }}</h3>
          <p class="product-title">{{ p.productTitle }}</p>
        </div>
        <span [class]="refunded() ? 'badge grey' : 'badge green'">{{ refunded() ? 'Refunded' : 'Purchased' }}</span>
      </div>
      <dl class="facts">
        <dt>Amount</dt>
        <dd>{{ amount() }}</dd>
        <dt>Purchased</dt>
        <dd>{{ date(p.purchasedAt) }}</dd>
      </dl>
      <div class="actions">
        @switch (action().kind) {
          @case ('refunded') {
            <p class="notice"> This purchase was refunded </p>
          }
          @case ('open') {
            <button type="button" class="nw-button primary small open" (click)="open()">{{ label() }}</button>
          }
        }
      </div>
    </article>
  `,
  styles: `
    :host {
      display: block;
    }
    ${MEMBERSHIP_CARD_STYLES}
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class PurchaseCardComponent {
  readonly purchase = input.required<MyPurchase>();
  /** The address to open; the page opens it the desktop-aware way. */
  readonly opened = output<string>();

  protected readonly action = computed(() => purchaseAction(this.purchase()));
  protected readonly refunded = computed(() => isRefunded(this.purchase()));
  protected readonly amount = computed(() => formatPrice(this.purchase().amount));
  protected readonly letter = computed(() => (Array.from(this.purchase().communityName ?? '')[0] ?? '?').toUpperCase());
  protected readonly label = computed(() => {
    const action = this.action();
    return action.kind === 'open' ? action.label : '';
  });
  protected readonly date = shortDate;

  protected open(): void {
    const action = this.action();
    if (action.kind === 'open') this.opened.emit(action.address);
  }
}
