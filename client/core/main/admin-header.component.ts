import { ChangeDetectionStrategy, Component, computed, DestroyRef, inject, signal } from '@angular/core';
import { DesktopShellService } from '../desktop/desktop-shell.service';
import { PUBLIC_WEB_DOMAIN, PUBLIC_WEB_SITE } from '../platform/platform-hosts';
import { ShellState } from './shell-state.service';

export const COPIED_NOTICE_MS = 2000;

/** The administration header: mode, page title and the administered community's public address. */
@Component({
  selector: 'app-admin-header',
  template: `
    <div class="kind">{{ state.adminCommunities().length > 0 ? 'Backstage Admin' : 'Create A Community' }}</div>
    <h1>{{ state.adminPageTitle() }}</h1>
    @if (publicAddress(); as address) {
      <div class="address">
        <span class="url">{{ address }}</span>
        <button type="button" class="nw-button small copy" title="Copy URL" (click)="copy()">{{ copied() ? 'Copied!' : 'Copy' }}</button>
        <button type="button" class="nw-button small preview" (click)="preview()"> Preview </button>
      </div>
    }
  `,
  styles: `
    :host {
      display: flex;
      align-items: center;
      flex-wrap: wrap;
      gap: 8px 16px;
      padding: 12px 24px;
      border-bottom: 1px solid var(--border-color);
      background: var(--bg-primary);
    }
    .kind {
      font-size: 12px;
      font-weight: 700;
      color: var(--text-muted);
      text-transform: uppercase;
    }
    h1 {
      margin: 0;
      font-size: 20px;
    }
    .address {
      margin-left: auto;
      display: flex;
      align-items: center;
      gap: 8px;
      min-width: 0;
    }
    .url {
      color: var(--text-secondary);
      font-size: 13px;
      overflow: hidden;
      text-overflow: ellipsis;
      white-space: nowrap;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class AdminHeaderComponent {
  protected readonly state = inject(ShellState);
  private readonly destroyRef = inject(DestroyRef);

  protected readonly copied = signal(false);
  private readonly slug = computed(() => this.state.selectedAdminCommunity()?.slug ?? '');
  protected readonly publicAddress = computed(() => (this.slug() ? `${PUBLIC_WEB_DOMAIN}/c/${this.slug()}` : ''));
  private readonly fullAddress = computed(() => `${PUBLIC_WEB_SITE}/c/${encodeURIComponent(this.slug())}`);

  protected async copy(): Promise<void> {
    try {
      await navigator.clipboard.writeText(this.fullAddress());
    } catch {
      return; // Without clipboard access nothing was copied, so nothing is claimed.
    }
    this.copied.set(true);
    const timer = setTimeout(() => this.copied.set(false), COPIED_NOTICE_MS);
    this.destroyRef.onDestroy(() => clearTimeout(timer));
  }

  private readonly desktop = inject(DesktopShellService);

  /** Inside the desktop host new windows go to the system browser. */
  protected preview(): void {
    this.desktop.openUrl(`${this.fullAddress()}?preview=true`);
  }
}
