import { Observable } from 'rxjs';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { AdminListLoader } from './admin-list-loader';
import { confirmedDelete } from './confirmed-delete';
import { ListPaging } from './list-paging';

/**
 * Deletes one row of a community's paged administration list after the shell's confirmation and
 * takes it off the list; when that emptied a later page, the page before it is loaded. An answer
 * that arrives after the shell switched community leaves the new community's list alone.
 */
export class AdminRowRemoval<T extends { id: string }> {
  constructor(
    private readonly dialogs: ShellDialogs,
    private readonly list: AdminListLoader<T>,
    private readonly paging: ListPaging,
    private readonly communityId: () => string | undefined,
  ) {}

  async remove(
    row: T,
    question: { title: string; message: string },
    call: (communityId: string) => Observable<ResultEnvelope>,
    logName: string,
  ): Promise<void> {
    const communityId = this.communityId();
    if (!communityId) return;
    if (!(await confirmedDelete(this.dialogs, question, () => call(communityId), logName))) return;
    if (communityId !== this.communityId()) return;
    this.list.drop((entry) => entry.id === row.id);
    if (this.list.items().length === 0 && this.paging.page() > 1) this.paging.goTo(this.paging.page() - 1);
  }
}
