import { HttpClient, HttpContext, HttpEventType, HttpHeaders, HttpParams } from '@angular/common/http';
import { inject, Injectable } from '@angular/core';
import { filter, map, Observable } from 'rxjs';
import { AuthResult } from '../records/auth-result';
import { ResultEnvelope } from '../records/result-envelope';
import { skipAuthContext } from '../session/skip-auth';
import { API_BASE_URL } from './api-base-url';
import { queryParams } from './query-params';
import {
  BrowseCommunitiesAnswer,
  BrowseCommunitiesRequest,
  CommunityHomeAnswer,
  CommunityPublicHomeAnswer,
  InterestsAnswer,
  LoginRequest,
  RegisterRequest,
  UnsubscribeAnswer,
  UsernameAnswer,
  MyCommunitiesAnswer,
  PlatformConfigAnswer,
  ProfileUpdate,
  ResolveDomainAnswer,
  UserAnswer,
} from './platform-answers';
import { NotificationsAnswer } from '../notifications/stored-notification';
import { UploadEvent } from './upload-progress';

interface RequestOptions {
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
 * The platform's REST API: one operation per endpoint, each one request against `apiUrl`,
 * answering once with the parsed JSON envelope. Nothing is cached or retried here.
 */
@Injectable({ providedIn: 'root' })
export class ApiService {
  private readonly http = inject(HttpClient);
  private readonly baseUrl = inject(API_BASE_URL);

  // ---- Session ----

  login(request: LoginRequest): Observable<AuthResult> {
    const body: LoginRequest = { email: request.email, password: request.password };
    if (request.communitySlug) body.communitySlug = request.communitySlug;
    return this.post<AuthResult>('/auth/login', body);
  }

  refreshToken(refreshToken: string): Observable<AuthResult> {
    return this.post<AuthResult>('/auth/refresh', { refreshToken });
  }

  logout(refreshToken: string): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>('/auth/logout', { refreshToken });
  }

  // ---- Account ----

  register(request: RegisterRequest): Observable<AuthResult> {
    const body: RegisterRequest = {
      email: request.email,
      password: request.password,
      firstName: request.firstName,
      lastName: request.lastName,
      themePreference: request.themePreference,
    };
    if (request.communitySlug) body.communitySlug = request.communitySlug;
    return this.post<AuthResult>('/auth/register', body);
  }

  forgotPassword(email: string): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>('/auth/forgot-password', { email });
  }

  resetPassword(token: string, newPassword: string): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>('/auth/reset-password', { token, newPassword });
  }

  verifyEmail(token: string, userId: string): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>('/auth/verify-email', { token, userId });
  }

  resendVerificationEmail(): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>('/auth/resend-verification');
  }

  getUserInterests(): Observable<InterestsAnswer> {
    return this.get<InterestsAnswer>('/user/interests');
  }

  saveUserInterests(categories: readonly string[]): Observable<UserAnswer> {
    return this.post<UserAnswer>('/user/interests', { categories });
  }

  checkUsername(username: string): Observable<UsernameAnswer> {
    return this.get<UsernameAnswer>(`/user/check-username/${pathSegment(username)}`);
  }

  /** The check behind an e-mail's unsubscribe link; carries the bearer token like every request. */
  validateUnsubscribe(token: string): Observable<UnsubscribeAnswer> {
    return this.get<UnsubscribeAnswer>('/email/unsubscribe/validate', { params: queryParams({ token }) });
  }

  confirmUnsubscribe(token: string): Observable<UnsubscribeAnswer> {
    return this.post<UnsubscribeAnswer>('/email/unsubscribe', {}, { params: queryParams({ token }) });
  }

  // ---- Start-up ----

  resolveDomain(domain: string): Observable<ResolveDomainAnswer> {
    return this.get<ResolveDomainAnswer>('/community/resolve-domain', {
      params: new HttpParams().set('domain', domain),
      skipAuth: true,
    });
  }

  getPlatformConfig(): Observable<PlatformConfigAnswer> {
    return this.get<PlatformConfigAnswer>('/config/platform', { skipAuth: true });
  }

  // ---- Communities ----

  getMyCommunities(): Observable<MyCommunitiesAnswer> {
    return this.get<MyCommunitiesAnswer>('/community/mine');
  }

  getCommunityHome(communityId: string): Observable<CommunityHomeAnswer> {
    // The id comes from the address bar: encoded so that it can only ever name one community.
    return this.get<CommunityHomeAnswer>(`/community/${pathSegment(communityId)}/home`);
  }

  browseCommunities(request: BrowseCommunitiesRequest = {}): Observable<BrowseCommunitiesAnswer> {
    return this.get<BrowseCommunitiesAnswer>('/community/browse', {
      params: queryParams({ category: request.category, page: request.page, pageSize: request.pageSize }),
    });
  }

  getCommunityHomeBySlugPublic(slug: string): Observable<CommunityPublicHomeAnswer> {
    return this.get<CommunityPublicHomeAnswer>(`/community/slug/${pathSegment(slug)}/home`, { skipAuth: true });
  }

  // ---- Profile ----

  getProfile(): Observable<UserAnswer> {
    return this.get<UserAnswer>('/user/profile');
  }

  updateProfile(update: ProfileUpdate): Observable<UserAnswer> {
    const body: Record<string, string> = { firstName: update.firstName, lastName: update.lastName };
    for (const [field, value] of Object.entries(update)) {
      if (typeof value === 'string' && value !== '') body[field] = value;
    }
    return this.put<UserAnswer>('/user/profile', body);
  }

  // ---- Notifications ----

  /** One cursor page; without parameters the server's default first page. */
  getNotifications(pageSize?: number, before?: string | null): Observable<NotificationsAnswer> {
    return this.get<NotificationsAnswer>('/notifications', { params: queryParams({ pageSize, before }) });
  }

  markNotificationRead(notificationId: string): Observable<ResultEnvelope> {
    return this.patch<ResultEnvelope>(`/notifications/${pathSegment(notificationId)}/read`);
  }

  markAllNotificationsRead(): Observable<ResultEnvelope> {
    return this.patch<ResultEnvelope>('/notifications/read-all');
  }

  // ---- Request building, shared by every operation ----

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
  protected delete<T>(path: string, body?: object, options: RequestOptions = {}): Observable<T> {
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
