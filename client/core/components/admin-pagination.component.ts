import { ChangeDetectionStrategy, Component, computed, input, output } from '@angular/core';
import { ADMIN_PAGE_SIZES, storeAdminPageSize } from './admin-page-size';

/** The paging bar of the administration lists. */
@Component({
  selector: 'app-admin-pagination',
  template: `
    @if (totalCount() > 0) {
      <div class="bar">
        <span class="range"> Showing {{ firstItem() }}–{{ lastItem() }} of {{ totalCount() }}</span>
        <div class="pager">
          @if (currentPage() > 1) {
            <button class="nw-button small" type="button" (click)="pageChange.emit(currentPage() - 1)"> Prev </button>
          }
          <span>Page {{ currentPage() }} of {{ totalPages() }}</span>
          @if (currentPage() < totalPages()) {
            <button class="nw-button small" type="button" (click)="pageChange.emit(currentPage() + 1)"> Next </button>
          }
        </div>
        <select class="nw-input" aria-label="Items per page" [value]="pageSize()" (change)="chooseSize($event)">
          @for (size of sizes; track size) {
            <option [value]="size" [selected]="size === pageSize()">{{ size }} / page</option>
          }
        </select>
      </div>
    }
  `,
  styles: `
    .bar {
      display: flex;
      align-items: center;
      justify-content: space-between;
      gap: 12px;
      padding: 12px 0;
      color: var(--text-secondary);
      font-size: 14px;
    }
    .pager {
      display: flex;
      align-items: center;
      gap: 10px;
    }
    select {
      padding: 5px 10px;
      cursor: pointer;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class AdminPaginationComponent {
  readonly currentPage = input(1);
  readonly pageSize = input(10);
  readonly totalCount = input(0);
  readonly pageChange = output<number>();
  readonly pageSizeChange = output<number>();

  protected readonly sizes = ADMIN_PAGE_SIZES;
  readonly totalPages = computed(() => Math.max(1, Math.ceil(this.totalCount() / Math.max(1, this.pageSize()))));
  readonly firstItem = computed(() => (this.totalCount() === 0 ? 0 : (this.currentPage() - 1) * this.pageSize() + 1));
  readonly lastItem = computed(() => Math.min(this.currentPage() * this.pageSize(), this.totalCount()));

  protected chooseSize(event: Event): void {
    const size = Number((event.target as HTMLSelectElement).value);
    storeAdminPageSize(size);
    this.pageSizeChange.emit(size);
  }
}
