import { ChangeDetectionStrategy, Component, computed, input, output } from '@angular/core';
import { BillingInterval } from '../checkout/checkout.api';
import { PlanOption } from './membership-records';
import { offersYearly, optionDirection, optionPrice } from './subscription-rules';

/** The plans one subscription can switch to; the page owns what is chosen and the request. */
@Component({
  selector: 'app-change-plan-panel',
  template: `
    <section class="panel" aria-label="Change plan">
      <header>
        <h3>Change Plan</h3>
        <button type="button" class="close" aria-label="Close" (click)="closed.emit()">×</button>
      </header>
      @if (loading()) {
        <p class="note"><span class="spinner" aria-hidden="true"></span> Loading available plans...</p>
      } @else if (options().length <= 1) {
        <p class="note">No other plans available to switch to.</p>
      } @else {
        @if (yearlyOffered()) {
          <div class="interval" role="group" aria-label="Billing interval">
            <button type="button" [class.active]="interval() === 'month'" [attr.aria-pressed]="interval() === 'month'" (click)="intervalChanged.emit('month')">Monthly</button>
            <button type="button" [class.active]="interval() === 'year'" [attr.aria-pressed]="interval() === 'year'" (click)="intervalChanged.emit('year')">Yearly</button>
          </div>
        }
        <ul class="options">
          @for (option of options(); track option.id) {
            @let direction = directionOf(option);
            <li>
              <button
                type="button"
                class="option"
                [class.selected]="selectedId() === option.id"
                [class.current]="option.isCurrent"
                [disabled]="option.isCurrent || running()"
                [attr.aria-pressed]="option.isCurrent ? null : selectedId() === option.id"
                [attr.data-option]="option.id"
                (click)="selected.emit(option.id)"
              >
                <span class="name">{{ option.name }}</span>
                @if (option.isCurrent) {
                  <span class="tag current-tag">Current</span>
                } @else if (direction) {
                  <span class="tag" [class.up]="direction === 'Upgrade'">{{ direction }}</span>
                }
                <span class="price">{{ priceOf(option, interval()) }}</span>
              </button>
            </li>
          }
        </ul>
        <div class="confirm">
          <button type="button" class="nw-button primary" [disabled]="!selectedId() || running()" (click)="confirmed.emit()">
            {{ running() ? 'Changing...' : 'Confirm Change' }}
          </button>
          <p class="note">Proration will be applied automatically</p>
        </div>
      }
    </section>
  `,
  styles: `
    .panel {
      margin-top: 12px;
      padding: 14px;
      border-radius: 10px;
      border: 1px solid var(--border-color);
      background: var(--bg-secondary);
    }
    header {
      display: flex;
      align-items: center;
      justify-content: space-between;
    }
    h3 {
      margin: 0;
      font-size: 15px;
    }
    .close {
      border: none;
      background: none;
      color: var(--text-secondary);
      font-size: 20px;
      line-height: 1;
      cursor: pointer;
    }
    .note {
      margin: 8px 0 0;
      color: var(--text-secondary);
      font-size: 13px;
    }
    .interval {
      display: inline-flex;
      margin-top: 10px;
      padding: 3px;
      border-radius: 8px;
      background: var(--bg-input);
    }
    .interval button {
      padding: 4px 12px;
      border: none;
      border-radius: 6px;
      background: none;
      color: var(--text-secondary);
      font-size: 13px;
      font-weight: 600;
      cursor: pointer;
    }
    .interval button.active {
      background: var(--bg-elevated);
      color: var(--text-primary);
      box-shadow: 0 1px 2px rgba(0, 0, 0, 0.25);
    }
    .options {
      list-style: none;
      margin: 10px 0 0;
      padding: 0;
      display: flex;
      flex-direction: column;
      gap: 6px;
    }
    .option {
      display: flex;
      align-items: center;
      gap: 8px;
      width: 100%;
      padding: 10px 12px;
      border-radius: 8px;
      border: 1px solid var(--border-color);
      background: var(--bg-elevated);
      color: var(--text-primary);
      text-align: left;
      cursor: pointer;
    }
    .option:hover:not(:disabled) {
      background: var(--bg-hover);
    }
    .option.selected {
      border-color: var(--accent-blue);
      box-shadow: inset 0 0 0 1px var(--accent-blue);
    }
    .option:disabled {
      cursor: default;
    }
    .name {
      flex: 1;
      min-width: 0;
      font-weight: 600;
      overflow-wrap: anywhere;
    }
    .tag {
      padding: 1px 8px;
      border-radius: 999px;
      background: var(--bg-input);
      color: var(--text-secondary);
      font-size: 12px;
      font-weight: 700;
    }
    .tag.up {
      color: var(--text-primary);
    }
    .price {
      font-weight: 700;
    }
    .confirm {
      margin-top: 12px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ChangePlanPanelComponent {
  readonly options = input.required<readonly PlanOption[]>();
  readonly loading = input(false);
  readonly interval = input.required<BillingInterval>();
  readonly selectedId = input<string | null>(null);
  readonly running = input(false);
  readonly intervalChanged = output<BillingInterval>();
  readonly selected = output<string>();
  readonly confirmed = output<void>();
  readonly closed = output<void>();

  protected readonly yearlyOffered = computed(() => offersYearly(this.options()));
  protected readonly priceOf = optionPrice;

  protected directionOf(option: PlanOption): 'Upgrade' | 'Downgrade' | null {
    return optionDirection(option, this.options());
  }
}
