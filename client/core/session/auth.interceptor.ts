import { HttpErrorResponse, HttpInterceptorFn } from '@angular/common/http';
import { inject } from '@angular/core';
import { catchError, throwError } from 'rxjs';
import { API_BASE_URL } from '../api/api-base-url';
import { AuthService } from './auth.service';
import { SKIP_AUTH } from './skip-auth';
import { TokenRenewalService, withBearer } from './token-renewal.service';

const AUTH_PATHS = ['/auth/login', '/auth/register', '/auth/refresh', '/auth/forgot-password', '/auth/reset-password'];
const NO_RENEWAL_PATHS = ['/auth/logout'];
// Feeds and slug-addressed community pages answer 401 to visitors without access, and the page
// decides; a request that carried a token was refused because the token expired, and is renewed.
const VISITOR_PATHS = ['/feed', '/community/slug/'];

export function isAuthRequest(url: string): boolean {
  return AUTH_PATHS.some((path) => url.includes(path));
}

/** The token belongs to the platform only: never to other hosts such as upload addresses. */
export function isUnderApiUrl(url: string, apiUrl: string): boolean {
  if (!apiUrl) return false;
  const base = apiUrl.replace(/\/+$/, '');
  return url === base || url.startsWith(`${base}/`) || url.startsWith(`${base}?`);
}

/** Adds the bearer token to platform requests and renews an expired token once for all. */
export const authInterceptor: HttpInterceptorFn = (request, next) => {
  const auth = inject(AuthService);
  const apiUrl = inject(API_BASE_URL);
  if (request.context.get(SKIP_AUTH) || isAuthRequest(request.url) || !isUnderApiUrl(request.url, apiUrl)) {
    return next(request);
  }

  const token = auth.getToken();
  const session = auth.sessionGeneration;
  const renewal = inject(TokenRenewalService);
  return next(token ? withBearer(request, token) : request).pipe(
    catchError((error: unknown) => {
      const renewable =
        error instanceof HttpErrorResponse &&
        error.status === 401 &&
        !NO_RENEWAL_PATHS.some((path) => request.url.includes(path)) &&
        (token !== null || !VISITOR_PATHS.some((path) => request.url.includes(path)));
      return renewable ? renewal.recover(request, next, error, token, session) : throwError(() => error);
    }),
  );
};
