import { HttpErrorResponse } from '@angular/common/http';
import { signal } from '@angular/core';
import { firstValueFrom, Observable } from 'rxjs';
import { ResultEnvelope } from '../records/result-envelope';
import { errorMessage, ErrorMessageOptions, refusalMessage } from './answer-message';

/** Why a call gave no payload: refused by the answer, no access (403), not found (404), or failed. */
export type FailureKind = 'refused' | 'forbidden' | 'not-found' | 'failed';

export type CallOutcome<T> = { ok: true; value: T } | { ok: false; kind: FailureKind; message: string; status: number };

export interface CallOptions<A> extends ErrorMessageOptions {
  /** The page's own text when the answer or error carries no message. */
  fallback: string;
  /** A different text for failed requests (network or HTTP error), where the page has one. */
  errorFallback?: string;
  /** Texts for item pages that tell "no access" and "not found" apart. */
  forbidden?: string;
  notFound?: string;
  /** Extra test an answer with `success` must pass (for example: all sign-in fields present). */
  accept?: (answer: A) => boolean;
}

/**
 * Follows the answer-handling rule for one kind of call on a page: loading flag on during the
 * call, error cleared before it; the payload on success; the answer's or the error body's
 * `message`, else the page's fallback, on failure.
 */
export class RequestState {
  readonly loading = signal(false);
  readonly error = signal('');
  readonly failure = signal<FailureKind | null>(null);

  async run<A extends ResultEnvelope, T>(call: Observable<A>, read: (answer: A) => T, options: CallOptions<A>): Promise<CallOutcome<T>> {
    this.loading.set(true);
    this.error.set('');
    this.failure.set(null);
    const outcome = await settle(call, read, options);
    this.loading.set(false);
    if (!outcome.ok) {
      this.error.set(outcome.message);
      this.failure.set(outcome.kind);
    }
    return outcome;
  }

  clearError(): void {
    this.error.set('');
    this.failure.set(null);
  }
}

/** The rule without page state, for callers that keep their own. */
export async function settle<A extends ResultEnvelope, T>(call: Observable<A>, read: (answer: A) => T, options: CallOptions<A>): Promise<CallOutcome<T>> {
  let answer: A;
  try {
    answer = await firstValueFrom(call);
  } catch (error) {
    const status = error instanceof HttpErrorResponse ? error.status : 0;
    const message = errorMessage(error, options.errorFallback ?? options.fallback, options);
    if (status === 403) return { ok: false, kind: 'forbidden', status, message: options.forbidden ?? message };
    if (status === 404) return { ok: false, kind: 'not-found', status, message: options.notFound ?? message };
    return { ok: false, kind: 'failed', status, message };
  }
  if (answer?.success !== true || (options.accept && !options.accept(answer))) {
    return { ok: false, kind: 'refused', status: 200, message: refusalMessage(answer, options.fallback) };
  }
  return { ok: true, value: read(answer) };
}
