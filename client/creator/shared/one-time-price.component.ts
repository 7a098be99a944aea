import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';
import { inputValue } from '../../core/forms/input-value';

const DEFAULT_PRICE = 9.99;

/** "Offer in shop" and its price in US dollars: null while the record is not sold on its own. */
@Component({
  selector: 'app-one-time-price',
  template: `
    <label class="toggle-row">
      <input type="checkbox" name="offerInShop" [checked]="price() !== null" (change)="toggle($event)" />
      <span>Offer in shop</span>
    </label>
    @if (price() !== null) {
      <label class="price">
        <span aria-hidden="true">$</span>
        <input class="nw-input" type="number" name="price" aria-label="Price in US dollars" min="0.50" step="0.01" placeholder="9.99" [value]="price()" (input)="edit($event)" />
      </label>
    }
  `,
  styles: `
    .toggle-row {
      display: flex;
      align-items: center;
      gap: 8px;
      cursor: pointer;
    }
    .price {
      display: flex;
      align-items: center;
      gap: 6px;
      margin-top: 8px;
    }
    .price input {
      width: 120px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class OneTimePriceComponent {
  readonly price = input<number | null>(null);
  readonly priceChange = output<number | null>();

  protected toggle(event: Event): void {
    this.priceChange.emit((event.target as HTMLInputElement).checked ? DEFAULT_PRICE : null);
  }

  protected edit(event: Event): void {
    // An emptied field counts as 0, which the save refuses.
    const entered = Number.parseFloat(inputValue(event));
    this.priceChange.emit(Number.isFinite(entered) ? entered : 0);
  }
}
