import { ChangeDetectionStrategy, Component, input } from '@angular/core';
import { inputValue } from '../core/forms/input-value';
import { ConsoleListControls } from './console-list-state';

/** A console list's search box (Enter or "Search" applies it from page 1), with the page's filters projected beside it. */
@Component({
  selector: 'app-console-search',
  template: `
    <input
      class="nw-input search"
      type="search"
      [attr.aria-label]="label()"
      [placeholder]="placeholder()"
      [value]="list().searchText()"
      (input)="list().searchText.set(value($event))"
      (keydown.enter)="list().applySearch()"
    />
    <ng-content />
    <button type="button" class="nw-button" (click)="list().applySearch()">Search</button>
  `,
  styles: `
    :host {
      display: flex;
      gap: 10px;
      flex-wrap: wrap;
      margin-bottom: 16px;
    }
    .search {
      flex: 1;
      min-width: 220px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ConsoleSearchComponent {
  readonly list = input.required<ConsoleListControls>();
  readonly label = input('');
  readonly placeholder = input('');
  protected readonly value = inputValue;
}
