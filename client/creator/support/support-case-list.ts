import { effect, inject, signal, untracked } from '@angular/core';
import { Observable } from 'rxjs';
import { ShellState } from '../../core/main/shell-state.service';
import { PagedResult } from '../../core/records/result-envelope';
import { AdminListLoader } from '../shared/admin-list-loader';
import { ListPaging } from '../shared/list-paging';
import { CaseListQuery } from './support-records';

export interface CaseListTexts {
  /** shown when the answer is refused without a message */
  fallback: string;
  /** shown when the request fails outright */
  failed: string;
}

/**
 * The state of a ticket or request list: search, status (starting at Open; null is "All"),
 * paging, and reloads whenever the shell's administered community changes. Call in a page's
 * injection context.
 */
export class SupportCaseList<T, A extends PagedResult> {
  readonly loader = new AdminListLoader<T>();
  readonly search = signal('');
  readonly status = signal<number | null>(0);
  readonly paging = new ListPaging(() => this.reload());
  private readonly shell = inject(ShellState);

  constructor(
    private readonly call: (query: CaseListQuery) => Observable<A>,
    private readonly items: (answer: A) => T[] | null | undefined,
    private readonly texts: CaseListTexts,
  ) {
    let communityId: string | undefined;
    let started = false;
    effect(() => {
      const id = this.shell.selectedAdminCommunity()?.id;
      untracked(() => {
        if (started && id === communityId) return;
        started = true;
        communityId = id;
        this.fromFirstPage();
      });
    });
  }

  /** A new search, filter or community starts again at page 1. */
  fromFirstPage(): void {
    this.paging.page.set(1);
    this.reload();
  }

  setStatus(value: string): void {
    this.status.set(value === '' ? null : Number(value));
    this.fromFirstPage();
  }

  reload(): void {
    const query: CaseListQuery = { status: this.status(), search: this.search(), page: this.paging.page(), pageSize: this.paging.pageSize() };
    void this.loader.load(
      this.call(query),
      (answer) => {
        const rows = this.items(answer);
        return { items: Array.isArray(rows) ? rows : [], totalCount: Number(answer.totalCount) || 0 };
      },
      { fallback: this.texts.fallback, failedText: this.texts.failed },
    );
  }
}
