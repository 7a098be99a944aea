import { signal } from '@angular/core';
import { Observable } from 'rxjs';
import { CallOptions, settle } from '../../core/api/request-state';
import { ResultEnvelope } from '../../core/records/result-envelope';

/**
 * The side panel a creator opens a new case in: whether it shows, the line it tells a failure in,
 * and the sending state that keeps a second submit out while the first is on its way.
 */
export class SupportCaseForm {
  readonly open = signal(false);
  readonly error = signal('');
  readonly sending = signal(false);

  show(): void {
    this.error.set('');
    this.open.set(true);
  }

  close(): void {
    this.open.set(false);
  }

  fail(message: string): void {
    this.error.set(message);
  }

  /** True when the platform took the case; the panel is closed then and the page clears its fields. */
  async send<A extends ResultEnvelope>(call: Observable<A>, read: (answer: A) => unknown, options: CallOptions<A>): Promise<boolean> {
    this.sending.set(true);
    this.error.set('');
    const outcome = await settle(call, read, options);
    this.sending.set(false);
    if (!outcome.ok) {
      this.error.set(outcome.message);
      return false;
    }
    this.open.set(false);
    return true;
  }
}
