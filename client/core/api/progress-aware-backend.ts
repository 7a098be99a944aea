import {
  FetchBackend,
  HttpBackend,
  HttpEvent,
  HttpInterceptorFn,
  HttpRequest,
  HttpXhrBackend,
  provideHttpClient,
  withFetch,
  withInterceptors,
} from '@angular/common/http';
import { EnvironmentProviders, inject, Injectable, makeEnvironmentProviders } from '@angular/core';
import { Observable } from 'rxjs';

/**
 * The end of the interceptor chain. fetch cannot report how much of an upload has been sent,
 * so requests that ask for progress go out through XMLHttpRequest; all others use fetch.
 */
@Injectable()
export class ProgressAwareBackend implements HttpBackend {
  private readonly fetchBackend = inject(FetchBackend);
  private readonly xhrBackend = inject(HttpXhrBackend);

  handle(request: HttpRequest<unknown>): Observable<HttpEvent<unknown>> {
    return (request.reportProgress ? this.xhrBackend : this.fetchBackend).handle(request);
  }
}

/**
 * The client's HttpClient: fetch, the given interceptors, and progress through XMLHttpRequest.
 * The interceptor chain calls whatever `HttpBackend` resolves to, so both ways of sending pass
 * every interceptor; the override must follow `provideHttpClient`, whose own choice it replaces.
 */
export function provideProgressAwareHttpClient(interceptors: HttpInterceptorFn[]): EnvironmentProviders {
  return makeEnvironmentProviders([
    provideHttpClient(withFetch(), withInterceptors(interceptors)),
    { provide: HttpBackend, useClass: ProgressAwareBackend },
  ]);
}
