import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';

export interface ChoiceGroup<T> {
  group: string;
  choices: { value: T; label: string; description?: string }[];
}

/** Check boxes by group, each group a fieldset named by it (key scopes, webhook events). */
@Component({
  selector: 'app-grouped-choices',
  template: `
    <div class="groups">
      @for (group of groups(); track group.group) {
        <fieldset class="group">
          <legend>{{ group.group }}</legend>
          @for (choice of group.choices; track choice.value) {
            <label class="choice">
              <input type="checkbox" [checked]="chosen().has(choice.value)" (change)="toggled.emit({ value: choice.value, on: $any($event.target).checked })" />
              <span>
                @if (choice.description) {
                  <strong>{{ choice.label }}</strong> <small>{{ choice.description }}</small>
                } @else {
                  {{ choice.label }}
                }
              </span>
            </label>
          }
        </fieldset>
      }
    </div>
  `,
  styles: `
    .groups {
      display: grid;
      grid-template-columns: repeat(2, minmax(0, 1fr));
      gap: 10px;
    }
    .group {
      border: 1px solid var(--border-color);
      border-radius: 8px;
      padding: 8px 10px;
      margin: 0;
      display: flex;
      flex-direction: column;
      gap: 6px;
    }
    legend {
      font-weight: 700;
      font-size: 13px;
      padding: 0 4px;
    }
    .choice {
      display: flex;
      gap: 8px;
      align-items: flex-start;
      font-size: 13px;
    }
    small {
      color: var(--text-muted);
    }
    @media (max-width: 760px) {
      .groups {
        grid-template-columns: 1fr;
      }
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class GroupedChoicesComponent<T extends string | number> {
  readonly groups = input.required<readonly ChoiceGroup<T>[]>();
  readonly chosen = input.required<ReadonlySet<T>>();
  readonly toggled = output<{ value: T; on: boolean }>();
}
