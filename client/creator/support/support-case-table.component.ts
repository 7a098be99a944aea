import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';
import { AdminPaginationComponent } from '../../core/components/admin-pagination.component';
import { ADMIN_LIST_PAGE_STYLES } from '../shared/admin-list-page-styles';
import { AdminListLoader } from '../shared/admin-list-loader';
import { ListPaging } from '../shared/list-paging';

/**
 * The frame of the support lists: the loading and failure lines, the empty panel, the count, the
 * framed table (the page's `table` is projected) and the pagination bar.
 */
@Component({
  selector: 'app-support-case-table',
  imports: [AdminPaginationComponent],
  template: `
    @if (loader().loading()) {
      <p class="state" role="status"><span class="spinner" aria-hidden="true"></span> {{ loadingText() }}</p>
    } @else if (loader().error()) {
      <div class="state error" role="alert"><p>{{ loader().error() }}</p></div>
    } @else if (loader().items().length === 0) {
      <div class="empty">
        <h2>{{ emptyTitle() }}</h2>
        @if (emptyText()) {
          <p>{{ emptyText() }}</p>
        }
        @if (emptyAction()) {
          <button type="button" class="nw-button primary" (click)="create.emit()">{{ emptyAction() }}</button>
        }
      </div>
    } @else {
      @if (countNouns(); as nouns) {
        <p class="count">{{ loader().totalCount() }} {{ loader().totalCount() === 1 ? nouns[0] : nouns[1] }}</p>
      }
      <div class="nw-admin-table"><ng-content /></div>
    }
    @if (!loader().loading() && !loader().error()) {
      <app-admin-pagination
        [currentPage]="paging().page()"
        [pageSize]="paging().pageSize()"
        [totalCount]="loader().totalCount()"
        (pageChange)="paging().goTo($event)"
        (pageSizeChange)="paging().resize($event)"
      />
    }
  `,
  styles: ADMIN_LIST_PAGE_STYLES,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class SupportCaseTableComponent<T> {
  readonly loader = input.required<AdminListLoader<T>>();
  readonly paging = input.required<ListPaging>();
  readonly loadingText = input.required<string>();
  readonly emptyTitle = input.required<string>();
  readonly emptyText = input('');
  readonly emptyAction = input('');
  /** singular and plural of the count line; none leaves the line out */
  readonly countNouns = input<readonly [string, string] | null>(null);
  readonly create = output<void>();
}
