import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';
import { BillingInterval } from '../checkout/checkout.api';

/** The "Monthly" / "Yearly" choice of one plan. */
@Component({
  selector: 'app-billing-interval-switch',
  template: `
    <div class="switch" role="group" [attr.aria-label]="'Billing interval for ' + planName()">
      <button type="button" [class.active]="interval() === 'month'" [attr.aria-pressed]="interval() === 'month'" (click)="changed.emit('month')">Monthly</button>
      <button type="button" [class.active]="interval() === 'year'" [attr.aria-pressed]="interval() === 'year'" (click)="changed.emit('year')">Yearly</button>
    </div>
  `,
  styles: `
    .switch {
      display: inline-flex;
      padding: 3px;
      border-radius: 8px;
      background: var(--bg-input);
    }
    button {
      padding: 4px 12px;
      border: none;
      border-radius: 6px;
      background: none;
      color: var(--text-secondary);
      font: inherit;
      font-size: 13px;
      font-weight: 600;
      cursor: pointer;
    }
    button.active {
      background: var(--bg-elevated);
      color: var(--text-primary);
      box-shadow: 0 1px 2px rgba(0, 0, 0, 0.25);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class BillingIntervalSwitchComponent {
  readonly interval = input.required<BillingInterval>();
  readonly planName = input('');
  readonly changed = output<BillingInterval>();
}
