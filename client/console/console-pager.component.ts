import { ChangeDetectionStrategy, Component, computed, input, output } from '@angular/core';
import { totalPages } from '../core/records/result-envelope';

/** The page number asked for when it lies within 1 to the count of pages; else null (ignored). */
export function pageWithin(page: number, totalCount: number, pageSize: number): number | null {
  return Number.isInteger(page) && page >= 1 && page <= totalPages(totalCount, pageSize) ? page : null;
}

/** "Previous", "Page n of m", "Next" of the console's fixed-size lists; shown only for more than one page. */
@Component({
  selector: 'app-console-pager',
  template: `
    @if (pageCount() > 1) {
      <nav class="pager" aria-label="Pages">
        <button type="button" class="nw-button small" [disabled]="page() <= 1" (click)="go(page() - 1)">Previous</button>
        <span>{{ 'Page ' + page() + ' of ' + pageCount() }}</span>
        <button type="button" class="nw-button small" [disabled]="page() >= pageCount()" (click)="go(page() + 1)">Next</button>
      </nav>
    }
  `,
  styles: `
    .pager {
      display: flex;
      align-items: center;
      justify-content: center;
      gap: 12px;
      padding: 14px 0;
      color: var(--text-secondary);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ConsolePagerComponent {
  readonly page = input(1);
  readonly totalCount = input(0);
  readonly pageSize = input(20);
  readonly pageChange = output<number>();
  protected readonly pageCount = computed(() => totalPages(this.totalCount(), this.pageSize()));

  protected go(page: number): void {
    const within = pageWithin(page, this.totalCount(), this.pageSize());
    if (within !== null) this.pageChange.emit(within);
  }
}
