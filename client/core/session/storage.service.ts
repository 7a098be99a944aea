import { Injectable } from '@angular/core';
import { isBrowserContext, isMobileShell } from '../shell/shell';

/** The native key/value store the mobile shell exposes. */
interface NativePreferences {
  get(options: { key: string }): Promise<{ value: string | null }>;
  set(options: { key: string; value: string }): Promise<void>;
  remove(options: { key: string }): Promise<void>;
}

function nativePreferences(): NativePreferences | undefined {
  const runtime = (window as unknown as { Capacitor?: { Plugins?: { Preferences?: NativePreferences } } }).Capacitor;
  return runtime?.Plugins?.Preferences;
}

/**
 * Key/value storage for the sign-in keys. Browser and desktop host: local storage. Mobile
 * shell: the native preferences store behind an in-memory cache, so reads stay synchronous.
 */
@Injectable({ providedIn: 'root' })
export class StorageService {
  static readonly MANAGED_KEYS: readonly string[] = ['auth_token', 'auth_refresh_token', 'current_user'];

  private native: NativePreferences | undefined;
  private readonly cache = new Map<string, string>();

  async init(): Promise<void> {
    if (!isBrowserContext() || !isMobileShell()) return;
    try {
      const store = nativePreferences();
      if (!store) throw new Error('native preferences unavailable');
      for (const key of StorageService.MANAGED_KEYS) {
        const legacy = localStorage.getItem(key);
        if (legacy !== null) {
          await store.set({ key, value: legacy });
          localStorage.removeItem(key);
        }
        const { value } = await store.get({ key });
        if (value !== null) this.cache.set(key, value);
      }
      this.native = store;
    } catch (error) {
      this.cache.clear();
      console.warn('[StorageService] init failed, falling back to localStorage:', error);
    }
  }

  get(key: string): string | null {
    if (!isBrowserContext()) return null;
    if (this.native && StorageService.MANAGED_KEYS.includes(key)) return this.cache.get(key) ?? null;
    try {
      return localStorage.getItem(key);
    } catch {
      return null;
    }
  }

  set(key: string, value: string): void {
    if (!isBrowserContext()) return;
    if (this.native && StorageService.MANAGED_KEYS.includes(key)) {
      this.cache.set(key, value);
      this.native.set({ key, value }).catch((error) => console.warn('[StorageService] write failed:', error));
      return;
    }
    try {
      localStorage.setItem(key, value);
    } catch (error) {
      console.warn('[StorageService] write failed:', error);
    }
  }

  remove(key: string): void {
    if (!isBrowserContext()) return;
    if (this.native && StorageService.MANAGED_KEYS.includes(key)) {
      this.cache.delete(key);
      this.native.remove({ key }).catch((error) => console.warn('[StorageService] remove failed:', error));
      return;
    }
    try {
      localStorage.removeItem(key);
    } catch (error) {
      console.warn('[StorageService] remove failed:', error);
    }
  }
}
