import { HttpErrorResponse } from '@angular/common/http';
import { Injectable, Injector } from '@angular/core';
import { lastValueFrom, Observable, tap } from 'rxjs';
import { ResultEnvelope } from '../records/result-envelope';
import { PlatformApi } from './platform-api';
import { UploadEvent } from './upload-progress';

/**
 * The global through which browser tests upload a file with progress before any page does.
 * Installed only by non-production builds, and only the sandbox in test mode has the sink.
 */
export const UPLOAD_TEST_GLOBAL = '__NESTWICK_TEST_UPLOAD__';

export interface UploadSinkAnswer extends ResultEnvelope {
  bytes?: number;
}

export interface UploadTestOutcome {
  /** Every percentage reported, in order. */
  percents: number[];
  body: UploadSinkAnswer;
}

@Injectable({ providedIn: 'root' })
export class UploadSinkApi extends PlatformApi {
  /** The sandbox's test sink: counts the bytes of the "file" part. */
  uploadTestSink(file: Blob): Observable<UploadEvent<UploadSinkAnswer>> {
    return this.uploadWithProgress<UploadSinkAnswer>('/test-control/upload-sink', file);
  }
}

/** Puts a frozen upload function on `target` that goes through the client's whole HTTP stack. */
export function installUploadTestHook(injector: Injector, target: object = window): void {
  const api = injector.get(UploadSinkApi);
  const upload = async (file: Blob): Promise<UploadTestOutcome> => {
    const percents: number[] = [];
    let body: UploadSinkAnswer | undefined;
    try {
      await lastValueFrom(
        api.uploadTestSink(file).pipe(
          tap((event) => {
            if (event.kind === 'progress') percents.push(event.percent);
            else body = event.body;
          }),
        ),
      );
    } catch (error) {
      // Page scripts see a plain Error; an HttpErrorResponse does not cross into the test.
      throw new Error(error instanceof HttpErrorResponse ? `upload failed with status ${error.status}` : String(error));
    }
    if (!body) throw new Error('upload ended without an answer');
    return { percents, body };
  };
  Object.defineProperty(target, UPLOAD_TEST_GLOBAL, { value: Object.freeze(upload), writable: false, configurable: false });
}
