import { ChangeDetectionStrategy, Component, DestroyRef, OnInit, inject, signal } from '@angular/core';
import { DesktopShellService } from './desktop-shell.service';
import { DESKTOP_UPDATE_READY_EVENT, DownloadEvent, updateSlots } from './desktop-update';

export const RESTART_GRACE_MS = 2_000;
const HALF_MIB = 524_288;
const TAG = '[Update]';

export const UPDATE_NO_LONGER_AVAILABLE = 'Update no longer available. Please restart the app and try again.';
export const UPDATE_INSTALLED_REOPEN = 'Update installed! Please close and reopen the app to finish.';

/** The shell's update banner inside the desktop host: offer, install with restart, or explain. */
@Component({
  selector: 'app-desktop-update-banner',
  template: `
    @if (updateAvailable(); as update) {
      <div class="update-banner" role="status">
        <span class="text">Nestwick v{{ update.version }} is available</span>
        @if (updateInstalling()) {
          <span class="busy">Downloading &amp; installing...</span>
        } @else {
          @if (updateError(); as error) {
            <span class="error">{{ error }}</span>
          }
          <button type="button" class="install" (click)="installUpdate()">Update &amp; Restart</button>
          <button type="button" class="dismiss" title="Dismiss" (click)="dismiss()">×</button>
        }
      </div>
    }
  `,
  styles: `
    .update-banner {
      display: flex;
      align-items: center;
      gap: 12px;
      padding: 8px 16px;
      background: var(--brand, #5865f2);
      color: #fff;
      font-size: 14px;
    }
    .text { flex: 1 1 auto; font-weight: 600; }
    .busy { opacity: 0.9; }
    .error {
      color: #fff;
      background: rgba(237, 66, 69, 0.9);
      border-radius: 4px;
      padding: 2px 8px;
    }
    button {
      border: 0;
      border-radius: 4px;
      cursor: pointer;
      font: inherit;
    }
    .install { background: #fff; color: #23272a; padding: 4px 12px; font-weight: 600; }
    .dismiss { background: transparent; color: #fff; font-size: 18px; line-height: 1; padding: 0 4px; }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class DesktopUpdateBannerComponent implements OnInit {
  private readonly desktop = inject(DesktopShellService);
  private readonly destroyRef = inject(DestroyRef);

  readonly updateAvailable = signal<{ version: string } | null>(null);
  readonly updateInstalling = signal(false);
  readonly updateError = signal<string | null>(null);

  ngOnInit(): void {
    if (!this.desktop.isDesktopHost) return;
    const pending = updateSlots().pendingDesktopUpdateVersion;
    if (pending) this.updateAvailable.set({ version: pending });
    const onReady = (event: Event) => {
      const version = (event as CustomEvent<{ version?: string }>).detail?.version;
      if (version) this.updateAvailable.set({ version });
    };
    window.addEventListener(DESKTOP_UPDATE_READY_EVENT, onReady);
    this.destroyRef.onDestroy(() => window.removeEventListener(DESKTOP_UPDATE_READY_EVENT, onReady));
  }

  dismiss(): void {
    this.updateAvailable.set(null);
  }

  async installUpdate(): Promise<void> {
    this.updateInstalling.set(true);
    this.updateError.set(null);
    const slots = updateSlots();
    if (!slots.pendingDesktopUpdate) {
      console.warn(TAG, 'No pending update; checking again');
      try {
        const found = await this.desktop.checkForUpdate();
        if (found) slots.pendingDesktopUpdate = found;
      } catch (error) {
        console.error(TAG, 'Re-check failed:', error);
      }
    }
    if (!slots.pendingDesktopUpdate) {
      this.updateError.set(UPDATE_NO_LONGER_AVAILABLE);
      this.updateInstalling.set(false);
      return;
    }

    console.log(TAG, 'Downloading and installing', slots.pendingDesktopUpdate.version);
    let downloaded = 0;
    try {
      await this.desktop.downloadAndInstall((event: DownloadEvent) => {
        if (event.event === 'Started') {
          const length = event.data?.contentLength;
          if (length) console.log(TAG, `Download size: ${(length / 1_048_576).toFixed(1)} MB`);
        } else if (event.event === 'Progress') {
          const chunk = event.data.chunkLength;
          downloaded += chunk;
          if (downloaded % HALF_MIB < chunk) console.log(TAG, `Downloaded ${(downloaded / 1_048_576).toFixed(1)} MB`);
        } else if (event.event === 'Finished') {
          console.log(TAG, 'Download finished; installing');
        }
      });
    } catch (error) {
      this.updateError.set(`Update failed: ${failureText(error)}. Click "Update & Restart" to try again.`);
      this.updateInstalling.set(false);
      return;
    }

    try {
      await this.desktop.restart();
    } catch (error) {
      console.error(TAG, 'Restart failed:', error);
    }
    await new Promise((resolve) => setTimeout(resolve, RESTART_GRACE_MS));
    console.warn(TAG, 'Still running after the restart request; exiting');
    try {
      await this.desktop.exit(0);
    } catch (error) {
      console.error(TAG, 'Exit failed:', error);
      this.updateError.set(UPDATE_INSTALLED_REOPEN);
      this.updateInstalling.set(false);
    }
  }
}

function failureText(error: unknown): string {
  if (error instanceof Error && error.message) return error.message;
  if (typeof error === 'string' && error) return error;
  return 'Unknown error';
}
