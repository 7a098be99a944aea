import { signal } from '@angular/core';
import { Observable } from 'rxjs';
import { CallOptions, settle } from '../../core/api/request-state';
import { ResultEnvelope } from '../../core/records/result-envelope';

export interface ListPage<T> {
  items: T[];
  totalCount: number;
}

/**
 * One administration list's rows and their loading: the newest request wins, so an answer for
 * an older page, search, filter or community never replaces what was asked for later.
 */
export class AdminListLoader<T> {
  readonly items = signal<T[]>([]);
  readonly totalCount = signal(0);
  readonly loading = signal(false);
  readonly error = signal('');
  private number = 0;

  /**
   * Loads one page (none without a call: the list empties). Resolves to the answer when it is
   * still the newest and went through, else null. `failedText` replaces the text of requests that
   * failed outright, for pages that show their own words there.
   */
  async load<A extends ResultEnvelope>(
    call: Observable<A> | null,
    read: (answer: A) => ListPage<T>,
    options: CallOptions<A> & { failedText?: string },
  ): Promise<A | null> {
    const number = ++this.number;
    if (!call) {
      this.items.set([]);
      this.totalCount.set(0);
      this.loading.set(false);
      return null;
    }
    this.loading.set(true);
    this.error.set('');
    const outcome = await settle(call, (answer) => answer, options);
    if (number !== this.number) return null;
    this.loading.set(false);
    if (!outcome.ok) {
      this.error.set(outcome.kind !== 'refused' && options.failedText ? options.failedText : outcome.message);
      return null;
    }
    const page = read(outcome.value);
    this.items.set(page.items);
    this.totalCount.set(page.totalCount);
    return outcome.value;
  }

  /** A row gone from the server leaves the list at once; the total follows. */
  drop(matches: (item: T) => boolean): void {
    this.items.update((items) => items.filter((item) => !matches(item)));
    this.totalCount.update((total) => Math.max(0, total - 1));
  }
}
