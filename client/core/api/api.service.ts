import { HttpParams } from '@angular/common/http';
import { inject, Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { AuthResult } from '../records/auth-result';
import { AuthService } from '../session/auth.service';
import { ResultEnvelope } from '../records/result-envelope';
import { pathSegment, PlatformApi } from './platform-api';
import { queryParams } from './query-params';
import {
  BrowseCommunitiesAnswer,
  BrowseCommunitiesRequest,
  CommunityHomeAnswer,
  ChangePasswordRequest,
  CommunityPublicHomeAnswer,
  ImageUploadAnswer,
  InterestsAnswer,
  LoginRequest,
  RegisterRequest,
  UnsubscribeAnswer,
  UsernameAnswer,
  MyCommunitiesAnswer,
  PlatformConfigAnswer,
  ProfileUpdate,
  ResolveDomainAnswer,
  SessionsAnswer,
  UserAnswer,
} from './platform-answers';
import { NotificationsAnswer } from '../notifications/stored-notification';

/**
 * The session, account and shell operations of the platform's REST API: one operation per
 * endpoint, each one request answering once with the parsed envelope. Nothing is cached or
 * retried here; other subsystems keep their operations in their own `PlatformApi` beside them.
 */
@Injectable({ providedIn: 'root' })
export class ApiService extends PlatformApi {
  private readonly auth = inject(AuthService);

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
    if (request.communitySlug) {
      body.communitySlug = request.communitySlug;
      if (request.referralCode) body.referralCode = request.referralCode;
    }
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

  /** The public page of a community, read as the signed-in user when there is one. */
  getCommunityHomeBySlug(slug: string): Observable<CommunityPublicHomeAnswer> {
    return this.get<CommunityPublicHomeAnswer>(`/community/slug/${pathSegment(slug)}/home`);
  }

  getCommunityHomeBySlugPublic(slug: string): Observable<CommunityPublicHomeAnswer> {
    return this.get<CommunityPublicHomeAnswer>(`/community/slug/${pathSegment(slug)}/home`, { skipAuth: true });
  }

  // ---- Profile ----

  getProfile(): Observable<UserAnswer> {
    return this.get<UserAnswer>('/user/profile');
  }

  /** Only the fields given travel; an empty one clears that field, one left out keeps its value. */
  updateProfile(update: ProfileUpdate): Observable<UserAnswer> {
    const body: Record<string, string> = { firstName: update.firstName, lastName: update.lastName };
    for (const [field, value] of Object.entries(update)) {
      if (typeof value === 'string') body[field] = value;
    }
    return this.put<UserAnswer>('/user/profile', body);
  }

  uploadProfileImage(file: Blob): Observable<ImageUploadAnswer> {
    return this.upload<ImageUploadAnswer>('/user/profile-image', file);
  }

  uploadHeroImage(file: Blob): Observable<ImageUploadAnswer> {
    return this.upload<ImageUploadAnswer>('/user/hero-image', file);
  }

  // ---- Devices and account ----

  getSessions(): Observable<SessionsAnswer> {
    return this.get<SessionsAnswer>('/user/sessions', { headers: this.currentDeviceHeader() });
  }

  revokeSession(sessionId: string): Observable<ResultEnvelope> {
    return this.remove<ResultEnvelope>(`/user/sessions/${pathSegment(sessionId)}`);
  }

  revokeAllOtherSessions(): Observable<ResultEnvelope> {
    return this.remove<ResultEnvelope>('/user/sessions', undefined, { headers: this.currentDeviceHeader() });
  }

  changePassword(request: ChangePasswordRequest): Observable<ResultEnvelope> {
    const body: ChangePasswordRequest = { currentPassword: request.currentPassword, newPassword: request.newPassword, confirmPassword: request.confirmPassword };
    return this.post<ResultEnvelope>('/auth/change-password', body);
  }

  deleteAccount(password: string): Observable<ResultEnvelope> {
    return this.remove<ResultEnvelope>('/user/account', { password });
  }

  /** The stored renewal token tells the server which of the sessions is this device. */
  private currentDeviceHeader(): Record<string, string> | undefined {
    const refreshToken = this.auth.getRefreshToken();
    return refreshToken ? { 'X-Current-Token': refreshToken } : undefined;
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
}
