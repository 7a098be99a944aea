import { ChangeDetectionStrategy, Component, input } from '@angular/core';
import { AdminPaginationComponent } from '../core/components/admin-pagination.component';
import { ConsoleListControls } from './console-list-state';

/** The shared paging bar bound to a console list: moving pages reloads it, a new size starts at page 1. */
@Component({
  selector: 'app-console-list-paging',
  imports: [AdminPaginationComponent],
  template: `
    <app-admin-pagination
      [currentPage]="list().paging.page()"
      [pageSize]="list().paging.pageSize()"
      [totalCount]="list().loader.totalCount()"
      (pageChange)="list().paging.goTo($event)"
      (pageSizeChange)="list().paging.resize($event)"
    />
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ConsoleListPagingComponent {
  readonly list = input.required<ConsoleListControls>();
}
