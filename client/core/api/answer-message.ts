import { HttpErrorResponse } from '@angular/common/http';

function messageField(body: unknown, field: string): string {
  // A failure to reach the server carries the browser's own error ("Failed to fetch"), not the platform's words.
  if (typeof body !== 'object' || body === null || body instanceof Error || (typeof ProgressEvent !== 'undefined' && body instanceof ProgressEvent)) return '';
  const value = (body as Record<string, unknown>)[field];
  return typeof value === 'string' ? value : '';
}

export interface ErrorMessageOptions {
  /** A few upload endpoints answer with `Message` instead of `message`. */
  acceptCapitalised?: boolean;
}

/** The text to show for a failed request: the error body's message, else the page's fallback. */
export function errorMessage(error: unknown, fallback: string, options: ErrorMessageOptions = {}): string {
  const body = error instanceof HttpErrorResponse && error.status !== 0 ? error.error : undefined;
  const message = messageField(body, 'message') || (options.acceptCapitalised ? messageField(body, 'Message') : '');
  return message || fallback;
}

/** The text to show for an answer with `success` false. */
export function refusalMessage(answer: { message?: string | null } | null | undefined, fallback: string): string {
  return answer?.message || fallback;
}
