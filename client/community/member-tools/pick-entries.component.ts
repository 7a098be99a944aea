import { ChangeDetectionStrategy, Component, input } from '@angular/core';
import { formatMarketPrice } from '../shared/price';
import { PickEntry } from './member-tools-records';
import { pickDate } from './pick-dates';
import { actionLabel } from './pick-list-rules';

/** The entries of an expanded position card, oldest first as the list gives them. */
@Component({
  selector: 'app-pick-entries',
  template: `
    <ol class="entries">
      @for (entry of entries(); track $index) {
        @let when = date(entry.createdAt);
        <li class="entry">
          <span class="action" [attr.data-action]="entry.action">{{ action(entry.action) }}</span>
          <span class="price">\${{ price(entry.price) }}</span>
          <span class="size">Size: {{ entry.positionSizePercent }}%</span>
          @if (showStopLoss() && entry.stopLossPrice != null) {
            <span class="sl">SL \${{ price(entry.stopLossPrice) }}</span>
          }
          <span class="date" [class.today]="when.today">{{ when.text }}</span>
          @if (entry.notes) {
            <p class="notes">{{ entry.notes }}</p>
          }
        </li>
      }
    </ol>
  `,
  styles: `
    .entries {
      list-style: none;
      margin: 10px 0 0;
      padding: 10px 0 0;
      border-top: 1px solid var(--border-color);
      display: flex;
      flex-direction: column;
      gap: 8px;
    }
    .entry {
      display: flex;
      flex-wrap: wrap;
      align-items: baseline;
      gap: 4px 12px;
      font-size: 13px;
      color: var(--text-secondary);
    }
    .action {
      min-width: 44px;
      font-weight: 700;
      color: var(--text-primary);
    }
    .price {
      color: var(--text-primary);
    }
    .date {
      margin-left: auto;
    }
    .today {
      color: var(--gain, #22c55e);
      font-weight: 700;
    }
    .notes {
      flex-basis: 100%;
      margin: 0;
      white-space: pre-wrap;
      overflow-wrap: anywhere;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class PickEntriesComponent {
  readonly entries = input.required<readonly PickEntry[]>();
  readonly showStopLoss = input(false);

  protected action(value: number): string {
    return actionLabel(value);
  }

  protected price(value: number): string {
    return formatMarketPrice(value);
  }

  protected date(iso: string) {
    return pickDate(iso);
  }
}
