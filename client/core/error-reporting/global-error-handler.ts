import { HttpErrorResponse } from '@angular/common/http';
import { ErrorHandler, inject, Injectable } from '@angular/core';
import { ErrorReportingService } from './error-reporting.service';

function innerError(error: unknown): unknown {
  if (typeof error === 'object' && error !== null) {
    const wrapped = (error as { rejection?: unknown; ngOriginalError?: unknown }).rejection ?? (error as { ngOriginalError?: unknown }).ngOriginalError;
    if (wrapped !== undefined) return wrapped;
  }
  return error;
}

function asError(value: unknown): Error {
  if (value instanceof Error) return value;
  if (typeof value === 'string') return new Error(value);
  try {
    return new Error(JSON.stringify(value));
  } catch {
    return new Error(String(value));
  }
}

/** Logs every unhandled error; reports all but failed REST calls (pages handle those). */
@Injectable()
export class GlobalErrorHandler implements ErrorHandler {
  private readonly reporting = inject(ErrorReportingService);

  handleError(error: unknown): void {
    const reported = innerError(error);
    console.error(reported);
    if (reported instanceof HttpErrorResponse) return;
    this.reporting.capture(asError(reported));
  }
}
