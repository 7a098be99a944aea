import { ChangeDetectionStrategy, Component, input, model } from '@angular/core';
import { tierPrice } from './email-display';
import { EmailTier } from './email-records';

/** The check boxes of the paid tiers an e-mail or a sequence is aimed at. */
@Component({
  selector: 'app-email-tier-choice',
  template: `
    <div class="tiers" role="group" [attr.aria-label]="title()">
      @if (showTitle()) {
        <span class="tiers-title">{{ title() }}</span>
      }
      @for (tier of tiers(); track tier.id) {
        <label class="choice">
          <input type="checkbox" [checked]="chosen().has(tier.id)" [disabled]="disabled()" (change)="toggle(tier.id)" />
          {{ tier.name }} <span class="price">{{ price(tier) }}</span>
        </label>
      }
    </div>
  `,
  styles: `
    .tiers {
      display: flex;
      flex-direction: column;
      gap: 6px;
      padding-left: 24px;
    }
    .choice {
      display: flex;
      align-items: center;
      gap: 8px;
    }
    .tiers-title,
    .price {
      color: var(--text-muted);
      font-size: 12px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class TierChoiceComponent {
  readonly tiers = input.required<readonly EmailTier[]>();
  readonly chosen = model.required<ReadonlySet<string>>();
  readonly title = input.required<string>();
  readonly showTitle = input(true);
  readonly disabled = input(false);
  protected readonly price = tierPrice;

  protected toggle(id: string): void {
    const next = new Set(this.chosen());
    if (next.has(id)) next.delete(id);
    else next.add(id);
    this.chosen.set(next);
  }
}
