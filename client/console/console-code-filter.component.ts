import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';
import { inputValue } from '../core/forms/input-value';

/**
 * A console list's filter on a numbered field, drawn into the page's own `select` so the search
 * bar lays it out like any input: "All", then the field's choices. A choice goes out as its
 * number, "All" as null.
 */
@Component({
  selector: 'select[appConsoleCodeFilter]',
  template: `
    <option value="" [selected]="current() === null">All</option>
    @for (choice of choices(); track choice.code) {
      <option [value]="choice.code" [selected]="current() === choice.code">{{ choice.label }}</option>
    }
  `,
  host: { '(change)': 'pick($event)' },
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ConsoleCodeFilterComponent {
  readonly choices = input.required<readonly { code: number; label: string }[]>();
  readonly current = input<number | null>(null);
  readonly picked = output<number | null>();

  protected pick(event: Event): void {
    const value = inputValue(event);
    this.picked.emit(value === '' ? null : Number(value));
  }
}
