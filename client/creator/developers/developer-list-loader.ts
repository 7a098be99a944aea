import { signal } from '@angular/core';
import { Observable } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { ListPage } from '../shared/admin-list-loader';

/**
 * A developer tab's list: the newest request wins, so an answer for an earlier community, filter
 * or page never replaces a later one, and a failed load shows the list empty.
 */
export class DeveloperListLoader<T> {
  readonly items = signal<T[]>([]);
  readonly totalCount = signal(0);
  readonly loading = signal(false);
  private number = 0;

  async load<A extends ResultEnvelope>(call: Observable<A>, read: (answer: A) => ListPage<T>): Promise<void> {
    const number = ++this.number;
    this.loading.set(true);
    const outcome = await settle(call, read, { fallback: '' });
    if (number !== this.number) return;
    this.loading.set(false);
    this.items.set(outcome.ok ? outcome.value.items : []);
    this.totalCount.set(outcome.ok ? outcome.value.totalCount : 0);
  }
}
