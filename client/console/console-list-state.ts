import { signal } from '@angular/core';
import { Observable } from 'rxjs';
import { PagedResult } from '../core/records/result-envelope';
import { AdminListLoader } from '../creator/shared/admin-list-loader';
import { ListPaging } from '../creator/shared/list-paging';

/**
 * A console list with the shared paging bar: search text, the page and the stored page size.
 * A new search or filter starts again at page 1; only the newest answer is shown.
 */
export class ConsoleListState<T, A extends PagedResult> {
  readonly loader = new AdminListLoader<T>();
  readonly searchText = signal('');
  readonly paging = new ListPaging(() => this.reload());
  private search = '';

  constructor(
    private readonly call: (query: { search?: string; page: number; pageSize: number }) => Observable<A>,
    private readonly rows: (answer: A) => T[] | null | undefined,
    private readonly fallback: string,
  ) {}

  applySearch(): void {
    this.search = this.searchText().trim();
    this.fromFirstPage();
  }

  fromFirstPage(): void {
    this.paging.page.set(1);
    this.reload();
  }

  reload(): void {
    void this.loader.load(
      this.call({ search: this.search || undefined, page: this.paging.page(), pageSize: this.paging.pageSize() }),
      (answer) => ({ items: this.rows(answer) ?? [], totalCount: Number(answer.totalCount) || 0 }),
      { fallback: this.fallback },
    );
  }
}
