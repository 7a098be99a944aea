import { signal } from '@angular/core';
import { readAdminPageSize } from '../../core/components/admin-page-size';

/**
 * An administration list's page and page size, starting from the stored size: moving to a page
 * reloads it, a new size starts again from page 1.
 */
export class ListPaging {
  readonly page = signal(1);
  readonly pageSize = signal(readAdminPageSize());

  constructor(private readonly reload: () => void) {}

  goTo(page: number): void {
    this.page.set(page);
    this.reload();
  }

  resize(size: number): void {
    this.pageSize.set(size);
    this.page.set(1);
    this.reload();
  }
}
