import { HttpErrorResponse, HttpEvent, HttpHandlerFn, HttpRequest } from '@angular/common/http';
import { inject, Injectable } from '@angular/core';
import { BehaviorSubject, filter, finalize, firstValueFrom, Observable, ReplaySubject, switchMap, take, throwError } from 'rxjs';
import { ApiService } from '../api/api.service';
import { renewedTokens, TokenPair } from '../records/auth-result';
import { AuthService } from './auth.service';
import { SignOutService } from './sign-out.service';

export function withBearer<T>(request: HttpRequest<T>, token: string): HttpRequest<T> {
  return request.clone({ setHeaders: { Authorization: `Bearer ${token}` } });
}

/**
 * One token renewal for every request of the running client that failed with 401 while it
 * was needed. Requests arriving during a renewal wait for its outcome and are resent (or
 * failed) together, in the order they started waiting.
 */
@Injectable({ providedIn: 'root' })
export class TokenRenewalService {
  private readonly auth = inject(AuthService);
  private readonly api = inject(ApiService);
  private readonly signOut = inject(SignOutService);

  private refreshInProgress = false;
  /** null: no outcome yet; '': the renewal failed; otherwise the new access token. */
  private readonly refreshOutcome = new BehaviorSubject<string | null>(null);
  /** Lets a finished renewal tell whether a newer one owns the shared state. */
  private renewalGeneration = 0;
  /** The sign-in session the running renewal spends the refresh token of. */
  private renewalSession = -1;
  /** A platform request waits behind the running renewal, so its failure must end the session. */
  private requestsWaiting = false;
  /**
   * Set while the document is being unloaded (a reload, another address typed in). The page's
   * own requests are aborted then, and the next document starts from the stored tokens: a
   * renewal failing for that reason says nothing about the session, and a new one started
   * now could spend the refresh token with nobody left to store its successor.
   */
  private pageLeaving = false;

  constructor() {
    if (typeof window === 'undefined') return;
    window.addEventListener('pagehide', () => (this.pageLeaving = true));
    // Back from the back-forward cache: the same document lives on.
    window.addEventListener('pageshow', () => (this.pageLeaving = false));
  }

  get inProgress(): boolean {
    return this.refreshInProgress;
  }

  /**
   * Handles a 401 of `request`, which was sent with `sentToken` (null: without one) during
   * sign-in session `sentSession`.
   */
  recover(
    request: HttpRequest<unknown>,
    next: HttpHandlerFn,
    failure: HttpErrorResponse,
    sentToken: string | null,
    sentSession: number,
  ): Observable<HttpEvent<unknown>> {
    // A refusal meant for a session that has ended: neither the next user's token nor a
    // renewal (whose refresh token would be refused, signing out a second time) may follow it.
    if (!this.auth.isCurrentSession(sentSession) || this.pageLeaving) return throwError(() => failure);
    if (this.refreshInProgress && this.auth.isCurrentSession(this.renewalSession)) return this.waitForOutcome(request, next, failure);

    // Sent before the last renewal finished: the stored token is already newer, so just resend.
    const current = this.auth.getToken();
    if (sentToken && current && current !== sentToken) return next(withBearer(request, current));

    return this.renew(request, next, failure);
  }

  /**
   * A renewal without a failed request (the hub renews before reconnecting). It shares the
   * one renewal with the interceptor, since a refresh token works only once: while one runs,
   * this waits for its outcome. A refused renewal here signs out only when platform requests
   * were waiting for it; otherwise the next REST call that fails decides that. Resolves true
   * when a new token pair is stored.
   */
  async renewQuietly(): Promise<boolean> {
    if (this.refreshInProgress && this.auth.isCurrentSession(this.renewalSession)) return (await this.nextOutcome()) !== '';
    const refreshToken = this.auth.getRefreshToken();
    if (!refreshToken || this.pageLeaving) return false;

    const generation = this.begin();
    const session = this.renewalSession;
    let pair: TokenPair | undefined;
    try {
      pair = renewedTokens(await firstValueFrom(this.api.refreshToken(refreshToken)));
    } catch {
      pair = undefined;
    }
    const current = this.auth.isCurrentSession(session);
    if (generation !== this.renewalGeneration) {
      // A newer renewal owns the shared state; only this session's tokens may still be kept.
      if (pair && current) this.auth.updateTokens(pair.token, pair.refreshToken);
      return pair !== undefined && current;
    }
    const signOutNeeded = !pair && current && this.requestsWaiting && !this.pageLeaving;
    this.refreshInProgress = false;
    this.requestsWaiting = false;
    if (pair && current) this.auth.updateTokens(pair.token, pair.refreshToken);
    // Releases (or fails) the requests that queued behind this renewal, then clears the outcome.
    this.refreshOutcome.next(pair && current ? pair.token : '');
    if (generation === this.renewalGeneration && !this.refreshInProgress) this.refreshOutcome.next(null);
    if (signOutNeeded) void this.signOut.signOutAndRedirect();
    return pair !== undefined && current;
  }

  private begin(): number {
    const generation = ++this.renewalGeneration;
    this.refreshInProgress = true;
    this.requestsWaiting = false;
    this.renewalSession = this.auth.sessionGeneration;
    this.refreshOutcome.next(null);
    return generation;
  }

  private nextOutcome(): Promise<string> {
    return firstValueFrom(this.refreshOutcome.pipe(filter((outcome): outcome is string => outcome !== null)));
  }

  private waitForOutcome(request: HttpRequest<unknown>, next: HttpHandlerFn, failure: HttpErrorResponse): Observable<HttpEvent<unknown>> {
    this.requestsWaiting = true;
    return this.refreshOutcome.pipe(
      filter((outcome): outcome is string => outcome !== null),
      take(1),
      switchMap((token) => (token === '' ? throwError(() => failure) : next(withBearer(request, token)))),
    );
  }

  private renew(request: HttpRequest<unknown>, next: HttpHandlerFn, failure: HttpErrorResponse): Observable<HttpEvent<unknown>> {
    const generation = this.begin();
    const session = this.renewalSession;

    const refreshToken = this.auth.getRefreshToken();
    if (!refreshToken) {
      this.fail(generation);
      return throwError(() => failure);
    }

    // The renewal runs on its own subscription: a starting request that is cancelled (its page
    // closed) must neither cancel the renewal nor leave the waiting requests without an outcome.
    const renewed = new ReplaySubject<string>(1);
    this.api.refreshToken(refreshToken).subscribe({
      next: (answer) => {
        const pair = renewedTokens(answer);
        if (!this.auth.isCurrentSession(session)) {
          // Signed out meanwhile: the new pair belongs to nobody now.
          this.abandon(generation);
          renewed.error(failure);
          return;
        }
        if (!pair) {
          this.fail(generation);
          renewed.error(failure);
          return;
        }
        this.auth.updateTokens(pair.token, pair.refreshToken);
        if (generation === this.renewalGeneration) {
          this.refreshInProgress = false;
          this.requestsWaiting = false;
          this.refreshOutcome.next(pair.token);
        }
        renewed.next(pair.token);
        renewed.complete();
      },
      error: (renewalError: unknown) => {
        if (this.auth.isCurrentSession(session)) this.fail(generation);
        else this.abandon(generation);
        renewed.error(renewalError);
      },
    });

    return renewed.pipe(
      take(1),
      switchMap((token) => next(withBearer(request, token))),
      finalize(() => {
        // Clear the outcome for the next renewal, unless a newer one already owns the state.
        if (generation === this.renewalGeneration && !this.refreshInProgress) this.refreshOutcome.next(null);
      }),
    );
  }

  /** The renewal of a session that has ended: its waiting requests fail, nobody is signed out. */
  private abandon(generation: number): void {
    if (generation !== this.renewalGeneration) return;
    this.refreshInProgress = false;
    this.requestsWaiting = false;
    this.refreshOutcome.next('');
  }

  private fail(generation: number): void {
    if (generation === this.renewalGeneration) {
      this.refreshInProgress = false;
      this.requestsWaiting = false;
      this.refreshOutcome.next('');
    }
    if (!this.pageLeaving) void this.signOut.signOutAndRedirect();
  }
}
