import { HttpErrorResponse } from '@angular/common/http';
import { CacheProbeResult } from './master-admin-records';

export const MAX_PROBE_ENTRIES = 10;

export interface ProbeEntry {
  at: Date;
  /** milliseconds the request took, measured here */
  roundTripMs: number;
  result: CacheProbeResult;
}

/** The probe's record of an answer, or of an error: one whose body is JSON counts as an answer. */
export function probeResult(outcome: { answer: CacheProbeResult } | { error: unknown }): CacheProbeResult {
  if ('answer' in outcome) return outcome.answer ?? { success: false, error: 'Empty answer' };
  const error = outcome.error;
  if (error instanceof HttpErrorResponse && error.error && typeof error.error === 'object' && !(error.error instanceof ProgressEvent)) {
    return { success: false, ...(error.error as CacheProbeResult) };
  }
  const name = error instanceof Error && error.name ? error.name : error instanceof HttpErrorResponse ? error.name || 'HttpError' : 'HttpError';
  const message = error instanceof HttpErrorResponse || error instanceof Error ? error.message : String(error);
  return { success: false, isConnected: false, error: name, message };
}

/** The log with the newest entry first, at most ten kept. */
export function withProbeEntry(entries: readonly ProbeEntry[], entry: ProbeEntry): ProbeEntry[] {
  return [entry, ...entries].slice(0, MAX_PROBE_ENTRIES);
}

/** A warmup's outcome as the page shows it. */
export function warmupText(outcome: { answer: { success?: boolean; message?: string } } | { error: unknown }): { ok: boolean; text: string } {
  if ('answer' in outcome) return { ok: outcome.answer?.success === true, text: outcome.answer?.message || 'Warmup started' };
  const error = outcome.error;
  const bodyMessage =
    error instanceof HttpErrorResponse && error.error && typeof error.error === 'object' && typeof (error.error as { message?: unknown }).message === 'string'
      ? (error.error as { message: string }).message
      : '';
  const ownMessage = error instanceof HttpErrorResponse || error instanceof Error ? error.message : '';
  return { ok: false, text: bodyMessage || ownMessage || 'Warmup request failed' };
}
