import { ChangeDetectionStrategy, Component, input, output, signal } from '@angular/core';

/**
 * A secret the platform showed once. It lives only in the page's memory: dismissing drops it for
 * good, and nothing else keeps it.
 */
@Component({
  selector: 'app-secret-banner',
  template: `
    <div class="secret-banner" role="region" [attr.aria-label]="heading()">
      <strong class="title">{{ heading() }}</strong>
      <p class="for">{{ lead() }}{{ name() }}:</p>
      <div class="secret-row">
        <code class="secret">{{ secret() }}</code>
        <button type="button" class="nw-button small copy" (click)="copy()">{{ copied() ? ' Copied ' : ' Copy ' }}</button>
      </div>
      <ng-content />
      <button type="button" class="nw-button small dismiss" (click)="dismissed.emit()">I've saved it — dismiss</button>
    </div>
  `,
  styles: `
    .secret-banner {
      display: flex;
      flex-direction: column;
      gap: 8px;
      padding: 14px 16px;
      border-radius: 10px;
      border: 1px solid var(--warning, #d97706);
      background: color-mix(in srgb, var(--warning, #d97706) 12%, transparent);
    }
    .title {
      font-size: 15px;
    }
    .for {
      margin: 0;
      color: var(--text-secondary);
    }
    .secret-row {
      display: flex;
      gap: 8px;
      align-items: center;
      flex-wrap: wrap;
    }
    .secret {
      font-family: ui-monospace, monospace;
      padding: 6px 10px;
      border-radius: 6px;
      background: var(--bg-tertiary, rgba(0, 0, 0, 0.2));
      word-break: break-all;
      user-select: all;
    }
    .dismiss {
      align-self: flex-start;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class SecretBannerComponent {
  readonly heading = input.required<string>();
  readonly lead = input.required<string>();
  readonly name = input.required<string>();
  readonly secret = input.required<string>();
  readonly dismissed = output<void>();
  protected readonly copied = signal(false);

  protected async copy(): Promise<void> {
    const clipboard = typeof navigator === 'undefined' ? undefined : navigator.clipboard;
    if (typeof clipboard?.writeText !== 'function') return;
    try {
      await clipboard.writeText(this.secret());
      this.copied.set(true);
    } catch {
      // Without clipboard access nothing was copied, so nothing is claimed.
    }
  }
}
