import { ChangeDetectionStrategy, Component, DestroyRef, OnInit, inject, signal } from '@angular/core';
import { DesktopShellService } from './desktop-shell.service';

export const MAXIMIZED_RECHECK_MS = 100;

/** Minimise, maximise or restore, and close (which hides the window to the tray). */
@Component({
  selector: 'app-window-buttons',
  template: `
    <button type="button" class="window-button" title="Minimize" aria-label="Minimize" (click)="minimize()">
      <svg viewBox="0 0 10 10" aria-hidden="true"><path d="M0 5h10" /></svg>
    </button>
    <button type="button" class="window-button" [title]="maximized() ? 'Restore' : 'Maximize'"
            [attr.aria-label]="maximized() ? 'Restore' : 'Maximize'" (click)="toggleMaximize()">
      @if (maximized()) {
        <svg viewBox="0 0 10 10" aria-hidden="true"><path d="M2 0h8v8M0 2h8v8H0z" /></svg>
      } @else {
        <svg viewBox="0 0 10 10" aria-hidden="true"><path d="M0 0h10v10H0z" /></svg>
      }
    </button>
    <button type="button" class="window-button close" title="Close" aria-label="Close" (click)="close()">
      <svg viewBox="0 0 10 10" aria-hidden="true"><path d="M0 0l10 10M10 0L0 10" /></svg>
    </button>
  `,
  styles: `
    :host { display: flex; height: 36px; }
    .window-button {
      width: 36px;
      height: 36px;
      display: inline-flex;
      align-items: center;
      justify-content: center;
      border: 0;
      padding: 0;
      background: transparent;
      color: var(--text-secondary, #b5bac1);
      cursor: pointer;
    }
    .window-button:hover { background: rgba(255, 255, 255, 0.08); color: var(--text-primary, #fff); }
    .window-button.close:hover { background: #e81123; color: #fff; }
    svg { width: 10px; height: 10px; fill: none; stroke: currentColor; stroke-width: 1; }
  `,
  host: { 'data-window-no-drag': '' },
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class WindowButtonsComponent implements OnInit {
  private readonly desktop = inject(DesktopShellService);
  private readonly destroyRef = inject(DestroyRef);
  readonly maximized = signal(false);

  ngOnInit(): void {
    void this.readMaximized();
    let stop: (() => void) | undefined;
    let destroyed = false;
    this.desktop
      .onWindowResized(() => void this.readMaximized())
      .then((unlisten) => (destroyed ? unlisten() : (stop = unlisten)))
      .catch((error) => console.error('[WindowControls] Resize events unavailable:', error));
    this.destroyRef.onDestroy(() => {
      destroyed = true;
      stop?.();
    });
  }

  minimize(): void {
    this.desktop.minimizeWindow().catch((error) => console.error('[WindowControls] Minimize failed:', error));
  }

  async toggleMaximize(): Promise<void> {
    try {
      if (await this.desktop.isWindowMaximized()) await this.desktop.unmaximizeWindow();
      else await this.desktop.maximizeWindow();
    } catch (error) {
      console.error('[WindowControls] Maximize failed:', error);
    }
    setTimeout(() => void this.readMaximized(), MAXIMIZED_RECHECK_MS);
  }

  close(): void {
    this.desktop.hideWindow().catch((error) => console.error('[WindowControls] Hide failed:', error));
  }

  private async readMaximized(): Promise<void> {
    try {
      this.maximized.set(await this.desktop.isWindowMaximized());
    } catch (error) {
      console.error('[WindowControls] Could not read the window state:', error);
    }
  }
}
