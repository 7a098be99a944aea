import { computed, inject, Injectable, signal } from '@angular/core';
import { avatarColor } from '../display/avatar-color';
import { readableTextColour } from '../display/readable-text-colour';
import { userInitials } from '../display/initials';
import { ErrorReportingService } from '../error-reporting/error-reporting.service';
import { CurrentUser, parseCurrentUser } from '../records/current-user';
import { StorageService } from './storage.service';

export const AUTH_TOKEN_KEY = 'auth_token';
export const AUTH_REFRESH_TOKEN_KEY = 'auth_refresh_token';
export const CURRENT_USER_KEY = 'current_user';

/** Receives the access token that was current when sign-out began ('' if none). */
export type LogoutCleanup = (accessToken: string) => void | Promise<void>;

/** The sign-in state: tokens, the cached user and what depends on them. */
@Injectable({ providedIn: 'root' })
export class AuthService {
  private readonly storage = inject(StorageService);
  private readonly errorReporting = inject(ErrorReportingService);
  private readonly cleanups: LogoutCleanup[] = [];
  private readonly currentUser = signal<CurrentUser | null>(parseCurrentUser(this.storage.get(CURRENT_USER_KEY)));
  private generation = 0;

  readonly user = this.currentUser.asReadonly();
  /** Signed in exactly when a cached user exists; the tokens are never inspected. */
  readonly isAuthenticated = computed(() => this.currentUser() !== null);
  readonly userInitials = computed(() => userInitials(this.currentUser()));
  readonly userProfileColor = computed(() => avatarColor(this.currentUser()));
  /** Initials on the profile colour stay readable whichever colour the user chose. */
  readonly userInitialsColour = computed(() => readableTextColour(this.userProfileColor()));
  readonly isMasterAdmin = computed(() => this.currentUser()?.masterAccess === true);

  /**
   * Bumped at every sign-in and at the start of every sign-out. An answer to a request sent
   * under an earlier value belongs to a session that is over and must not act on this one.
   */
  get sessionGeneration(): number {
    return this.generation;
  }

  isCurrentSession(generation: number): boolean {
    return generation === this.generation;
  }

  getToken(): string | null {
    return this.storage.get(AUTH_TOKEN_KEY);
  }

  getRefreshToken(): string | null {
    return this.storage.get(AUTH_REFRESH_TOKEN_KEY);
  }

  saveAuthentication(token: string, refreshToken: string, user: CurrentUser): void {
    this.generation++;
    this.storage.set(AUTH_TOKEN_KEY, token);
    this.storage.set(AUTH_REFRESH_TOKEN_KEY, refreshToken);
    this.updateUser(user);
  }

  updateTokens(token: string, refreshToken: string): void {
    this.storage.set(AUTH_TOKEN_KEY, token);
    this.storage.set(AUTH_REFRESH_TOKEN_KEY, refreshToken);
  }

  /**
   * The user from an answer to a request sent during session `generation`: stored only while
   * that session lasts, so a late answer never signs a signed-out client back in.
   */
  updateUserOfSession(generation: number, user: CurrentUser): void {
    if (this.isCurrentSession(generation) && this.currentUser() !== null) this.updateUser(user);
  }

  /** Stores the user as a whole, unknown fields included. */
  updateUser(user: CurrentUser): void {
    this.storage.set(CURRENT_USER_KEY, JSON.stringify(user));
    this.currentUser.set(user);
    this.errorReporting.setUser(user);
  }

  reloadUser(): void {
    const user = parseCurrentUser(this.storage.get(CURRENT_USER_KEY));
    this.currentUser.set(user);
    if (user) this.errorReporting.setUser(user);
  }

  registerLogoutCleanup(cleanup: LogoutCleanup): void {
    this.cleanups.push(cleanup);
  }

  unregisterLogoutCleanup(cleanup: LogoutCleanup): void {
    const index = this.cleanups.indexOf(cleanup);
    if (index >= 0) this.cleanups.splice(index, 1);
  }

  /** Local sign-out: clean-ups in registration order (failures skipped), then the keys go. */
  async logout(): Promise<void> {
    this.generation++;
    const token = this.getToken() ?? '';
    for (const cleanup of [...this.cleanups]) {
      try {
        await cleanup(token);
      } catch {
        // A failing clean-up never blocks sign-out.
      }
    }
    this.storage.remove(AUTH_TOKEN_KEY);
    this.storage.remove(AUTH_REFRESH_TOKEN_KEY);
    this.storage.remove(CURRENT_USER_KEY);
    this.currentUser.set(null);
    this.errorReporting.setUser(null);
  }
}
