import { ChangeDetectionStrategy, Component, computed, input, output } from '@angular/core';
import { SupportCaseList } from './support-case-list';

/**
 * A support list's filter bar: the search (Enter searches from page 1), any extra select the page
 * projects, the status select ("All Status" sends none) and the page's " New … " button.
 */
@Component({
  selector: 'app-support-case-filters',
  template: `
    <div class="filters">
      <input
        class="nw-input search"
        type="search"
        name="search"
        [attr.aria-label]="searchLabel()"
        [placeholder]="searchPlaceholder()"
        [value]="list().search()"
        (input)="list().search.set($any($event.target).value)"
        (keydown.enter)="list().fromFirstPage()"
      />
      <ng-content />
      <select class="nw-input" name="status" aria-label="Status" [value]="statusValue()" (change)="list().setStatus($any($event.target).value)">
        <option value="">All Status</option>
        @for (choice of statusChoices(); track choice.code) {
          <option [value]="choice.code" [selected]="statusValue() === '' + choice.code">{{ choice.label }}</option>
        }
      </select>
      <button type="button" class="nw-button primary" (click)="create.emit()">{{ newLabel() }}</button>
    </div>
  `,
  styles: `
    .filters {
      display: flex;
      flex-wrap: wrap;
      gap: 10px;
      align-items: center;
      margin-bottom: 16px;
    }
    .search {
      flex: 1 1 240px;
    }
    select {
      width: auto;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class SupportCaseFiltersComponent {
  // The list's item and answer types do not matter to the bar.
  readonly list = input.required<Pick<SupportCaseList<unknown, never>, 'search' | 'status' | 'fromFirstPage' | 'setStatus'>>();
  readonly searchPlaceholder = input.required<string>();
  readonly searchLabel = input.required<string>();
  readonly statusChoices = input.required<readonly { code: number; label: string }[]>();
  readonly newLabel = input.required<string>();
  readonly create = output<void>();

  protected readonly statusValue = computed(() => String(this.list().status() ?? ''));
}
