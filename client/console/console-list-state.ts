import { Signal, signal, WritableSignal } from '@angular/core';
import { Observable } from 'rxjs';
import { PagedResult } from '../core/records/result-envelope';
import { AdminListLoader } from '../creator/shared/admin-list-loader';
import { ListPaging } from '../creator/shared/list-paging';

/**
 * A console list: search text, the page and the page size (the stored one of the shared paging
 * bar, or a fixed size for the lists that page on their own). A new search or filter starts again
 * at page 1; only the newest answer is shown.
 */
/** What the search box and the paging bar use of a list, whatever its rows. */
export interface ConsoleListControls {
  readonly searchText: WritableSignal<string>;
  readonly paging: ListPaging;
  readonly loader: { readonly totalCount: Signal<number> };
  applySearch(): void;
}

export class ConsoleListState<T, A extends PagedResult> implements ConsoleListControls {
  readonly loader = new AdminListLoader<T>();
  readonly searchText = signal('');
  readonly paging = new ListPaging(() => this.reload());
  /** The newest answer that went through, for pages that read more than the rows from it. */
  readonly answer = signal<A | null>(null);
  private search = '';
  private readonly notFound: string | undefined;

  constructor(
    private readonly call: (query: { search?: string; page: number; pageSize: number }) => Observable<A>,
    private readonly rows: (answer: A) => T[] | null | undefined,
    private readonly fallback: string,
    options: { pageSize?: number; notFound?: string } = {},
  ) {
    if (options.pageSize) this.paging.pageSize.set(options.pageSize);
    this.notFound = options.notFound;
  }

  applySearch(): void {
    this.search = this.searchText().trim();
    this.fromFirstPage();
  }

  fromFirstPage(): void {
    this.paging.page.set(1);
    void this.reload();
  }

  async reload(): Promise<void> {
    const answer = await this.loader.load(
      this.call({ search: this.search || undefined, page: this.paging.page(), pageSize: this.paging.pageSize() }),
      (result) => ({ items: this.rows(result) ?? [], totalCount: Number(result.totalCount) || 0 }),
      { fallback: this.fallback, notFound: this.notFound },
    );
    if (answer) this.answer.set(answer);
  }
}
