import { Injectable } from '@angular/core';
import { Router } from '@angular/router';
import { environment } from '../environments/environment';
import { DesktopHostBridge, desktopHostBridge, isBrowserContext } from '../shell/shell';
import { decideDeepLink, loggablePath } from './deep-link-path';
import { DesktopUpdate, DownloadEvent } from './desktop-update';
import { isOutsideAddressAllowed } from './outside-address';

const TAG = '[DesktopShell]';
/** A save the host never reports on is given up on (the page then says it failed). */
const SAVE_REPORT_TIMEOUT_MS = 60_000;

/** What the host reports when a download of the page has been saved, or has failed. */
interface DownloadFinished {
  fileName?: string;
  path?: string;
  succeeded?: boolean;
}

/**
 * Everything the client does differently inside the desktop host, and the only code that
 * talks to the host bridge. Outside the host each operation does nothing or falls back to
 * the browser. Host failures are logged and never reach the caller, except where a caller
 * needs the failure (the update flow's operations reject).
 */
@Injectable({ providedIn: 'root' })
export class DesktopShellService {
  notificationsInitialized = false;
  deepLinksInitialized = false;
  /** Saves run one after the other, so each report of the host belongs to the save waiting for it. */
  private saving: Promise<unknown> = Promise.resolve();
  private downloadReports: Promise<void> | null = null;
  private downloadWaiter: ((report: DownloadFinished | null) => void) | null = null;

  get isDesktopHost(): boolean {
    return isBrowserContext() && desktopHostBridge() !== undefined;
  }

  get isMacOS(): boolean {
    return typeof navigator !== 'undefined' && /Macintosh|Mac OS X/i.test(navigator.userAgent);
  }

  get showWindowControls(): boolean {
    return this.isDesktopHost && !this.isMacOS;
  }

  async requestNotificationPermission(): Promise<boolean> {
    if (!this.isDesktopHost) return false;
    try {
      if ((await this.invoke('notification.isPermissionGranted')) === true) return true;
      return (await this.invoke('notification.requestPermission')) === 'granted';
    } catch (error) {
      console.error(TAG, 'Notification permission request failed:', error);
      return false;
    }
  }

  async initNotifications(): Promise<void> {
    if (!this.isDesktopHost || this.notificationsInitialized) return;
    this.notificationsInitialized = true;
    if (!(await this.requestNotificationPermission())) {
      console.warn(TAG, 'Notification permission not granted');
      this.notificationsInitialized = false;
    }
  }

  /** Shown only while the window does not have the focus: the in-app entry is enough otherwise. */
  async sendNotification(title: string, body: string): Promise<void> {
    if (!this.isDesktopHost || !this.notificationsInitialized || document.hasFocus()) return;
    try {
      await this.invoke('notification.notify', { title, body });
    } catch (error) {
      console.error(TAG, 'Notification failed:', error);
    }
  }

  async initDeepLinks(router: Router): Promise<void> {
    if (!this.isDesktopHost || this.deepLinksInitialized) return;
    this.deepLinksInitialized = true;
    try {
      await this.listen('deepLink.newUrl', (payload) => {
        const urls = Array.isArray(payload) ? payload.filter((url): url is string => typeof url === 'string') : [];
        for (const url of urls) {
          const decision = decideDeepLink(url);
          if (decision.kind === 'navigate') {
            console.log(TAG, 'Deep link navigating to', loggablePath(decision.path));
            void router.navigateByUrl(decision.path);
          } else if (decision.kind === 'blocked') {
            console.warn(TAG, 'Deep link blocked:', loggablePath(decision.path));
          }
        }
      });
    } catch (error) {
      console.error(TAG, 'Deep links could not be initialised:', error);
    }
  }

  /** Opens the connection to the API (and its cross-origin preflight) before the first real request. */
  async prewarmApiConnection(): Promise<void> {
    if (!this.isDesktopHost) return;
    const origin = environment.apiUrl.replace(/\/api\/?$/, '');
    console.log(TAG, 'Warming the API connection and its CORS preflight');
    try {
      await fetch(`${origin}/health`, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: '{}' });
    } catch {
      // Only a warm-up: the answer does not matter.
    }
  }

  async openExternal(address: string): Promise<void> {
    if (!this.isDesktopHost) return;
    if (!isOutsideAddressAllowed(address)) {
      console.warn(TAG, 'Refused to open an address of this kind');
      return;
    }
    try {
      await this.invoke('opener.openUrl', { url: address });
    } catch (error) {
      console.error(TAG, 'Could not open the address:', error);
    }
  }

  /** Leaves the client for an outside page: the system browser in the host, this tab in a browser. */
  navigateToUrl(address: string): void {
    if (this.isDesktopHost) {
      void this.openExternal(address);
    } else if (isOutsideAddressAllowed(address)) {
      // Replaces this page in the history: going back must not return to a spent checkout start.
      window.location.replace(address);
    } else {
      console.warn(TAG, 'Refused to navigate to an address of this kind');
    }
  }

  /** Opens an outside page beside the client: the system browser in the host, a new window in a browser. */
  openUrl(address: string): void {
    if (this.isDesktopHost) {
      void this.openExternal(address);
    } else if (isOutsideAddressAllowed(address)) {
      window.open(address, '_blank', 'noopener');
    } else {
      console.warn(TAG, 'Refused to open an address of this kind');
    }
  }

  /**
   * Saves a file the page made, the way a web page does: a link to the bytes with a `download`
   * attribute. A browser saves it as it saves downloads; the host puts it into the user's download
   * folder and reports where. Resolves to where the file went (its name in a browser, where the
   * folder is the browser's business), or null when it could not be saved. Never rejects.
   */
  saveFile(fileName: string, bytes: Uint8Array | Blob, mediaType: string): Promise<string | null> {
    const save = this.saving.then(() => this.saveNow(fileName, bytes, mediaType));
    this.saving = save.catch(() => undefined);
    return save.catch((error: unknown) => {
      console.error(TAG, 'Could not save the file:', error);
      return null;
    });
  }

  private async saveNow(fileName: string, bytes: Uint8Array | Blob, mediaType: string): Promise<string | null> {
    const blob = bytes instanceof Blob ? bytes : new Blob([bytes as Uint8Array<ArrayBuffer>], { type: mediaType });
    if (!this.isDesktopHost) {
      clickDownloadLink(blob, fileName);
      return fileName;
    }
    await this.listenForDownloadReports();
    const report = new Promise<DownloadFinished | null>((resolve) => {
      const timer = setTimeout(() => settle(null), SAVE_REPORT_TIMEOUT_MS);
      const settle = (value: DownloadFinished | null) => {
        clearTimeout(timer);
        this.downloadWaiter = null;
        resolve(value);
      };
      this.downloadWaiter = settle;
    });
    clickDownloadLink(blob, fileName);
    const finished = await report;
    if (finished?.succeeded !== true) {
      console.warn(TAG, 'The host could not save the download');
      return null;
    }
    return finished.path || finished.fileName || fileName;
  }

  private listenForDownloadReports(): Promise<void> {
    this.downloadReports ??= this.listen('download.finished', (payload) => {
      const report = typeof payload === 'object' && payload !== null ? (payload as DownloadFinished) : {};
      this.downloadWaiter?.(report);
    }).then(
      () => undefined,
      (error: unknown) => {
        this.downloadReports = null;
        throw error;
      },
    );
    return this.downloadReports;
  }

  // Window, version, updater and process: used by the window buttons, the update check
  // and the update banner. These reject on failure so their callers can follow their own rules.

  minimizeWindow(): Promise<unknown> {
    return this.invoke('window.minimize');
  }

  maximizeWindow(): Promise<unknown> {
    return this.invoke('window.maximize');
  }

  unmaximizeWindow(): Promise<unknown> {
    return this.invoke('window.unmaximize');
  }

  hideWindow(): Promise<unknown> {
    return this.invoke('window.hide');
  }

  async isWindowMaximized(): Promise<boolean> {
    return (await this.invoke('window.isMaximized')) === true;
  }

  /** Calls the handler after every resize of the window; resolves to the unsubscribe function. */
  onWindowResized(handler: () => void): Promise<() => void> {
    return this.listen('window.resized', () => handler());
  }

  async appVersion(): Promise<string | null> {
    const version = await this.invoke('app.getVersion');
    return typeof version === 'string' ? version : null;
  }

  async checkForUpdate(): Promise<DesktopUpdate | null> {
    const update = await this.invoke('updater.check');
    return isDesktopUpdate(update) ? update : null;
  }

  /** Downloads, verifies and installs the pending update, reporting progress as it goes. */
  async downloadAndInstall(onEvent: (event: DownloadEvent) => void): Promise<void> {
    const channel = `updater.progress.${Date.now()}.${Math.random().toString(36).slice(2)}`;
    const stop = await this.listen(channel, (payload) => onEvent(payload as DownloadEvent));
    try {
      await this.invoke('updater.downloadAndInstall', { onEvent: channel });
    } finally {
      stop();
    }
  }

  restart(): Promise<unknown> {
    return this.invoke('process.restart');
  }

  exit(code: number): Promise<unknown> {
    return this.invoke('process.exit', { code });
  }

  private bridge(): DesktopHostBridge {
    const bridge = desktopHostBridge();
    if (!bridge) throw new Error('Not running inside the desktop host');
    return bridge;
  }

  private invoke(command: string, args?: object): Promise<unknown> {
    try {
      return this.bridge().invoke(command, args);
    } catch (error) {
      return Promise.reject(error);
    }
  }

  private listen(event: string, handler: (payload: unknown) => void): Promise<() => void> {
    try {
      return this.bridge().listen(event, handler);
    } catch (error) {
      return Promise.reject(error);
    }
  }
}

function clickDownloadLink(blob: Blob, fileName: string): void {
  const address = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = address;
  link.download = fileName || 'download';
  link.rel = 'noopener';
  link.style.display = 'none';
  document.body.append(link);
  link.click();
  link.remove();
  // The save has started by now (the host reads the bytes at once); the address is only needed for that.
  setTimeout(() => URL.revokeObjectURL(address), 30_000);
}

function isDesktopUpdate(value: unknown): value is DesktopUpdate {
  return typeof value === 'object' && value !== null && typeof (value as { version?: unknown }).version === 'string';
}
