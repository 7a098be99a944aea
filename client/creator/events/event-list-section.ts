import { signal } from '@angular/core';
import { AdminListLoader } from '../shared/admin-list-loader';
import { ListPaging } from '../shared/list-paging';
import { CreatorEventListItem, CreatorEventsFilter } from './creator-event-records';

/** One of the events page's two lists, with its own page and page size. */
export class EventListSection {
  readonly list = new AdminListLoader<CreatorEventListItem>();
  readonly paging: ListPaging;
  /** Set once an answer (or a failure) for the current request has come back. */
  readonly loaded = signal(false);

  constructor(
    readonly filter: CreatorEventsFilter,
    readonly heading: string,
    reload: (section: EventListSection) => void,
  ) {
    this.paging = new ListPaging(() => reload(this));
  }
}
