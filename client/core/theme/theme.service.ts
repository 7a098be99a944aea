import { computed, effect, inject, Injectable, signal, untracked } from '@angular/core';
import { firstValueFrom } from 'rxjs';
import { ApiService } from '../api/api.service';
import { AuthService } from '../session/auth.service';
import { isBrowserContext } from '../shell/shell';

export type Theme = 'light' | 'dark';
export const COMMUNITY_THEME_KEY = '__nw_cd_theme';

/** "light" stays light; anything else reads as dark; nothing reads as null. */
export function readTheme(value: unknown): Theme | null {
  if (value === 'light') return 'light';
  return value === null || value === undefined || value === '' ? null : 'dark';
}

/** The colour scheme: the user's preference when signed in, else the community's default. */
@Injectable({ providedIn: 'root' })
export class ThemeService {
  private readonly auth = inject(AuthService);
  private readonly api = inject(ApiService);
  private started = false;

  readonly currentTheme = signal<Theme>('dark');
  readonly isLight = computed(() => this.currentTheme() === 'light');
  readonly communityDefaultTheme = signal<Theme | null>(null);

  constructor() {
    // Re-applies the rule whenever the user or the community default changes (after init).
    effect(() => {
      const preferred = this.preferredTheme();
      if (untracked(() => this.started)) this.apply(preferred);
    });
  }

  init(): void {
    try {
      if (isBrowserContext()) this.communityDefaultTheme.set(readTheme(localStorage.getItem(COMMUNITY_THEME_KEY)));
    } catch {
      // An unreadable default leaves the theme dark.
    }
    this.started = true;
    this.apply(this.preferredTheme());
  }

  setCommunityDefault(theme: Theme | null): void {
    try {
      if (theme) localStorage.setItem(COMMUNITY_THEME_KEY, theme);
      else localStorage.removeItem(COMMUNITY_THEME_KEY);
    } catch {
      // The default then lasts for this run only.
    }
    this.communityDefaultTheme.set(theme);
    if (!this.auth.isAuthenticated()) this.apply(theme === 'light' ? 'light' : 'dark');
  }

  /** Flips the theme at once; a signed-in user's choice is saved, and undone if saving fails. */
  async toggleTheme(): Promise<void> {
    const previous = this.currentTheme();
    const next: Theme = previous === 'light' ? 'dark' : 'light';
    this.apply(next);
    const user = this.auth.user();
    if (!user) return;
    const session = this.auth.sessionGeneration;
    try {
      const answer = await firstValueFrom(
        this.api.updateProfile({ firstName: user.firstName ?? '', lastName: user.lastName ?? '', themePreference: next }),
      );
      if (answer?.success !== true) throw new Error(answer?.message || 'theme not saved');
      if (answer.user) this.auth.updateUserOfSession(session, answer.user);
    } catch {
      if (this.auth.isCurrentSession(session)) this.apply(previous);
    }
  }

  private preferredTheme(): Theme {
    const user = this.auth.user();
    if (user) return user.themePreference === 'light' ? 'light' : 'dark';
    return this.communityDefaultTheme() === 'light' ? 'light' : 'dark';
  }

  private apply(theme: Theme): void {
    this.currentTheme.set(theme);
    if (!isBrowserContext()) return;
    const root = document.documentElement;
    if (theme === 'light') root.setAttribute('data-theme', 'light');
    else root.removeAttribute('data-theme');
  }
}
