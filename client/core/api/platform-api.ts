import { HttpClient, HttpContext, HttpEventType, HttpHeaders, HttpParams } from '@angular/common/http';
import { inject } from '@angular/core';
import { filter, map, Observable } from 'rxjs';
import { skipAuthContext } from '../session/skip-auth';
import { API_BASE_URL } from './api-base-url';
import { UploadEvent } from './upload-progress';

export interface RequestOptions {
  params?: HttpParams;
  headers?: Record<string, string>;
  /** A public read: sent without the bearer token, its 401 left to the caller. */
  skipAuth?: boolean;
}

/** A value typed by the user (or taken from an address) placed into a path. */
export function pathSegment(value: string): string {
  return encodeURIComponent(value);
}

/**
 * The platform's request conventions, once: the API base address, JSON bodies, the public-read
 * marker, multipart uploads with one "file" part, upload progress and file downloads. Each
 * subsystem's operations live in an injectable that extends this, beside its pages.
 */
export abstract class PlatformApi {
  private readonly http = inject(HttpClient);
  private readonly baseUrl = inject(API_BASE_URL);

  protected url(path: string): string {
    return `${this.baseUrl}${path}`;
  }

  protected get<T>(path: string, options: RequestOptions = {}): Observable<T> {
    return this.http.get<T>(this.url(path), this.httpOptions(options));
  }

  /** Actions without data send `{}`. */
  protected post<T>(path: string, body: object = {}, options: RequestOptions = {}): Observable<T> {
    return this.http.post<T>(this.url(path), body, this.httpOptions(options));
  }

  protected put<T>(path: string, body: object = {}, options: RequestOptions = {}): Observable<T> {
    return this.http.put<T>(this.url(path), body, this.httpOptions(options));
  }

  protected patch<T>(path: string, body: object = {}, options: RequestOptions = {}): Observable<T> {
    return this.http.patch<T>(this.url(path), body, this.httpOptions(options));
  }

  /** A DELETE may carry a JSON body. */
  protected remove<T>(path: string, body?: object, options: RequestOptions = {}): Observable<T> {
    return this.http.delete<T>(this.url(path), { ...this.httpOptions(options), body });
  }

  /** Multipart with exactly one part, named "file". */
  protected upload<T>(path: string, file: Blob, options: RequestOptions = {}): Observable<T> {
    return this.http.post<T>(this.url(path), fileForm(file), this.httpOptions(options));
  }

  /** An upload that reports its percentage, then the answer's body. */
  protected uploadWithProgress<T>(path: string, file: Blob, options: RequestOptions = {}): Observable<UploadEvent<T>> {
    return this.http
      .post<T>(this.url(path), fileForm(file), { ...this.httpOptions(options), reportProgress: true, observe: 'events' })
      .pipe(
        map((event): UploadEvent<T> | null => {
          if (event.type === HttpEventType.UploadProgress) {
            const percent = event.total ? Math.round((100 * event.loaded) / event.total) : 0;
            return { kind: 'progress', percent };
          }
          if (event.type === HttpEventType.Response) return { kind: 'done', body: event.body as T };
          return null;
        }),
        filter((event): event is UploadEvent<T> => event !== null),
      );
  }

  /** The one kind of answer that is a file rather than JSON. */
  protected download(path: string, options: RequestOptions = {}): Observable<Blob> {
    return this.http.get(this.url(path), { ...this.httpOptions(options), responseType: 'blob' });
  }

  private httpOptions(options: RequestOptions): { params?: HttpParams; headers?: HttpHeaders; context?: HttpContext } {
    return {
      params: options.params,
      headers: options.headers ? new HttpHeaders(options.headers) : undefined,
      context: options.skipAuth ? skipAuthContext() : undefined,
    };
  }
}

function fileForm(file: Blob): FormData {
  const form = new FormData();
  form.append('file', file);
  return form;
}
