import { DestroyRef, Injectable, inject } from '@angular/core';
import { DesktopShellService } from './desktop-shell.service';
import { DESKTOP_UPDATE_READY_EVENT, updateSlots } from './desktop-update';

export const FIRST_UPDATE_CHECK_MS = 5_000;
export const UPDATE_CHECK_INTERVAL_MS = 3_600_000;

/**
 * The periodic update check of the desktop host: 5 seconds after start, then hourly.
 * A found update waits in the window slots until the shell shows it.
 */
@Injectable({ providedIn: 'root' })
export class DesktopUpdateCheckService {
  private readonly desktop = inject(DesktopShellService);
  private readonly destroyRef = inject(DestroyRef);
  private started = false;

  start(): void {
    if (this.started || !this.desktop.isDesktopHost) return;
    this.started = true;
    let interval: ReturnType<typeof setInterval> | undefined;
    const first = setTimeout(() => {
      void this.check();
      interval = setInterval(() => void this.check(), UPDATE_CHECK_INTERVAL_MS);
    }, FIRST_UPDATE_CHECK_MS);
    this.destroyRef.onDestroy(() => {
      clearTimeout(first);
      clearInterval(interval);
    });
  }

  async check(): Promise<void> {
    const slots = updateSlots();
    if (slots.pendingDesktopUpdate) return;
    try {
      const update = await this.desktop.checkForUpdate();
      if (!update) return;
      console.log('[App] Desktop update available:', update.version);
      slots.pendingDesktopUpdate = update;
      slots.pendingDesktopUpdateVersion = update.version;
      window.dispatchEvent(new CustomEvent(DESKTOP_UPDATE_READY_EVENT, { detail: { version: update.version } }));
    } catch (error) {
      console.error('[App] Desktop update check failed:', error);
    }
  }
}
