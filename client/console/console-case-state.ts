import { signal } from '@angular/core';
import { Observable } from 'rxjs';
import { settle } from '../core/api/request-state';
import { ResultEnvelope } from '../core/records/result-envelope';
import { SupportCaseMessage } from '../creator/support/support-records';

/** What a ticket and a request share as the team's pages show them. */
export interface CaseRecord {
  id: string;
  status: number;
  description: string;
  createdAt: string;
  userName?: string | null;
  userEmail?: string | null;
  communityName?: string | null;
  messageCount?: number;
  messages?: SupportCaseMessage[] | null;
}

/** A case kind's three operations and where their answers carry the record and the message. */
export interface CaseOperations<T extends CaseRecord, L extends ResultEnvelope, M extends ResultEnvelope> {
  load: () => Observable<L>;
  record: (answer: L) => T | null | undefined;
  updateStatus: (id: string, status: number) => Observable<L>;
  reply: (id: string, content: string) => Observable<M>;
  message: (answer: M) => SupportCaseMessage | null | undefined;
  notFound: string;
}

/**
 * One ticket or request on its console page: loading, a status update whose answer replaces the
 * record, and replies appended to the thread. One update and one reply at a time.
 */
export class ConsoleCaseState<T extends CaseRecord, L extends ResultEnvelope, M extends ResultEnvelope> {
  readonly loading = signal(true);
  readonly record = signal<T | null>(null);
  readonly updating = signal(false);
  readonly sending = signal(false);
  readonly error = signal('');
  readonly replyError = signal('');
  readonly reply = signal('');

  constructor(private readonly operations: CaseOperations<T, L, M>) {}

  async load(): Promise<void> {
    const outcome = await settle(this.operations.load(), (answer) => this.operations.record(answer) ?? null, { fallback: this.operations.notFound });
    this.record.set(outcome.ok ? outcome.value : null);
    this.loading.set(false);
  }

  async updateStatus(status: number): Promise<void> {
    const current = this.record();
    if (!current || this.updating() || status === current.status) return;
    this.updating.set(true);
    this.error.set('');
    const outcome = await settle(this.operations.updateStatus(current.id, status), (answer) => this.operations.record(answer)!, {
      fallback: 'Failed to update status.',
      accept: (answer) => !!this.operations.record(answer),
    });
    this.updating.set(false);
    if (outcome.ok) this.record.set(outcome.value);
    else this.error.set(outcome.message);
  }

  async send(content: string): Promise<void> {
    const current = this.record();
    if (!current || this.sending() || !content.trim()) return;
    this.sending.set(true);
    this.replyError.set('');
    const outcome = await settle(this.operations.reply(current.id, content), (answer) => this.operations.message(answer)!, {
      fallback: 'Failed to send reply.',
      accept: (answer) => !!this.operations.message(answer),
    });
    this.sending.set(false);
    if (!outcome.ok) {
      this.replyError.set(outcome.message);
      return;
    }
    const message = outcome.value;
    this.record.update((record) => (record ? { ...record, messages: [...(record.messages ?? []), message], messageCount: (record.messageCount ?? 0) + 1 } : record));
    this.reply.set('');
  }
}
