import { inject, signal } from '@angular/core';
import { ActivatedRoute, Router } from '@angular/router';
import { Observable } from 'rxjs';
import { RequestState, settle } from '../../core/api/request-state';
import { AuthService } from '../../core/session/auth.service';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { SupportCaseMessage } from './support-records';

export interface CaseDetailTexts {
  notFound: string;
  failed: string;
  replyFailed: string;
}

/**
 * A ticket's or request's detail page state: loaded once from the route, a reply appended from
 * its answer (the text stays when it fails). Call in a page's injection context.
 */
export class SupportCaseDetail<T extends { messages?: SupportCaseMessage[] | null }, A extends ResultEnvelope, R extends ResultEnvelope> {
  readonly request = new RequestState();
  readonly record = signal<T | null>(null);
  readonly reply = signal('');
  readonly sending = signal(false);
  readonly replyError = signal('');
  readonly currentUserId = inject(AuthService).user()?.id ?? null;
  private readonly router = inject(Router);
  private readonly route = inject(ActivatedRoute);
  private readonly id: string;

  constructor(
    private readonly param: string,
    private readonly listAddress: string,
    private readonly load: (id: string) => Observable<A>,
    private readonly read: (answer: A) => T | null | undefined,
    private readonly sendReply: (id: string, content: string) => Observable<R>,
    private readonly readReply: (answer: R) => SupportCaseMessage | null | undefined,
    private readonly texts: CaseDetailTexts,
  ) {
    this.id = this.route.snapshot.paramMap.get(param) ?? '';
    void this.open();
  }

  back(): void {
    void this.router.navigateByUrl(this.listAddress);
  }

  async send(content: string): Promise<void> {
    if (this.sending()) return;
    this.sending.set(true);
    this.replyError.set('');
    const outcome = await settle(this.sendReply(this.id, content), (answer) => this.readReply(answer), {
      fallback: this.texts.replyFailed,
      accept: (answer) => !!this.readReply(answer),
    });
    this.sending.set(false);
    if (!outcome.ok || !outcome.value) {
      this.replyError.set(outcome.ok ? this.texts.replyFailed : outcome.message);
      return;
    }
    const message = outcome.value;
    this.record.update((record) => (record ? { ...record, messages: [...(record.messages ?? []), message] } : record));
    this.reply.set('');
  }

  private async open(): Promise<void> {
    const outcome = await this.request.run(this.load(this.id), (answer) => this.read(answer), {
      fallback: this.texts.failed,
      notFound: this.texts.notFound,
      accept: (answer) => !!this.read(answer),
    });
    if (outcome.ok && outcome.value) this.record.set(outcome.value);
  }
}
