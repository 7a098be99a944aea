import { inject, Injectable, signal } from '@angular/core';
import { firstValueFrom } from 'rxjs';
import { ApiService } from '../api/api.service';
import { isBrowserContext } from '../shell/shell';
import { ThemeService, Theme, readTheme } from '../theme/theme.service';
import { isOwnHost } from './platform-hosts';

export const CUSTOM_DOMAIN_CACHE_KEY = '__nw_cd';
export const CUSTOM_DOMAIN_COOKIE = '__nw_cd';
export const CUSTOM_DOMAIN_CACHE_LIFETIME_MS = 24 * 60 * 60 * 1000;

interface DomainEntry {
  host: string;
  slug: string;
  communityId: string | null;
  defaultTheme: Theme | null;
}

function readEntry(value: unknown): (Partial<DomainEntry> & { ts?: unknown }) | null {
  return typeof value === 'object' && value !== null ? (value as Partial<DomainEntry> & { ts?: unknown }) : null;
}

/** Tells whether the client is served from a community's custom domain, and which community. */
@Injectable({ providedIn: 'root' })
export class CustomDomainService {
  private readonly api = inject(ApiService);
  private readonly theme = inject(ThemeService);

  readonly isCustomDomain = signal(false);
  readonly resolvedSlug = signal<string | null>(null);
  readonly resolvedCommunityId = signal<string | null>(null);
  readonly domainNotFound = signal(false);
  readonly loading = signal(true);

  /** Host name and clock are parameters so detection can be exercised for any host and time. */
  async detect(hostName: string = isBrowserContext() ? window.location.hostname : '', now: () => number = Date.now): Promise<void> {
    try {
      if (!isBrowserContext() || !hostName || isOwnHost(hostName)) return;
      this.isCustomDomain.set(true);
      const entry = this.fromCache(hostName, now()) ?? this.fromCookie(hostName, now()) ?? (await this.fromPlatform(hostName, now()));
      if (!entry) {
        this.domainNotFound.set(true);
        return;
      }
      this.resolvedSlug.set(entry.slug);
      this.resolvedCommunityId.set(entry.communityId ?? null);
      this.theme.setCommunityDefault(entry.defaultTheme ?? null);
    } finally {
      this.loading.set(false);
    }
  }

  private fromCache(host: string, now: number): DomainEntry | null {
    let cached: ReturnType<typeof readEntry> = null;
    try {
      const text = localStorage.getItem(CUSTOM_DOMAIN_CACHE_KEY);
      if (text === null) return null;
      cached = readEntry(JSON.parse(text));
    } catch {
      cached = null;
    }
    const fresh =
      cached !== null &&
      cached.host === host &&
      typeof cached.slug === 'string' && cached.slug !== '' &&
      typeof cached.ts === 'number' &&
      now - cached.ts < CUSTOM_DOMAIN_CACHE_LIFETIME_MS;
    if (!fresh || !cached) {
      this.forgetCache();
      return null;
    }
    return { host, slug: cached.slug as string, communityId: cached.communityId ?? null, defaultTheme: readTheme(cached.defaultTheme) };
  }

  private fromCookie(host: string, now: number): DomainEntry | null {
    const raw = document.cookie
      .split(';')
      .map((part) => part.trim())
      .find((part) => part.startsWith(`${CUSTOM_DOMAIN_COOKIE}=`));
    if (!raw) return null;
    let cookie: ReturnType<typeof readEntry> = null;
    try {
      cookie = readEntry(JSON.parse(decodeURIComponent(raw.slice(CUSTOM_DOMAIN_COOKIE.length + 1))));
    } catch {
      return null;
    }
    if (!cookie || cookie.host !== host || typeof cookie.slug !== 'string' || !cookie.slug) return null;
    const entry: DomainEntry = { host, slug: cookie.slug, communityId: cookie.communityId ?? null, defaultTheme: readTheme(cookie.defaultTheme) };
    this.remember(entry, now);
    document.cookie = `${CUSTOM_DOMAIN_COOKIE}=; max-age=0; path=/`;
    return entry;
  }

  private async fromPlatform(host: string, now: number): Promise<DomainEntry | null> {
    try {
      const answer = await firstValueFrom(this.api.resolveDomain(host));
      if (answer?.success !== true || !answer.slug) return null;
      const entry: DomainEntry = { host, slug: answer.slug, communityId: answer.communityId ?? null, defaultTheme: readTheme(answer.defaultTheme) };
      this.remember(entry, now);
      return entry;
    } catch {
      return null;
    }
  }

  private remember(entry: DomainEntry, now: number): void {
    try {
      localStorage.setItem(CUSTOM_DOMAIN_CACHE_KEY, JSON.stringify({ ...entry, ts: now }));
    } catch {
      // Without the cache the domain is simply resolved again next time.
    }
  }

  private forgetCache(): void {
    try {
      localStorage.removeItem(CUSTOM_DOMAIN_CACHE_KEY);
    } catch {
      // Nothing to forget.
    }
  }
}
