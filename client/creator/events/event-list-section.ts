import { signal } from '@angular/core';
import { readAdminPageSize } from '../../core/components/admin-page-size';
import { AdminListLoader } from '../shared/admin-list-loader';
import { CreatorEventListItem, CreatorEventsFilter } from './creator-event-records';

/** One of the events page's two lists, with its own page and page size. */
export class EventListSection {
  readonly list = new AdminListLoader<CreatorEventListItem>();
  readonly page = signal(1);
  readonly pageSize = signal(readAdminPageSize());
  /** Set once an answer (or a failure) for the current request has come back. */
  readonly loaded = signal(false);

  constructor(
    readonly filter: CreatorEventsFilter,
    readonly heading: string,
  ) {}
}
