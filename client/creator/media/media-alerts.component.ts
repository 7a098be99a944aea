import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';

/** A media page's last success (green) and last error (red), each until closed or replaced. */
@Component({
  selector: 'app-media-alerts',
  template: `
    @if (success()) {
      <div class="alert ok" role="status">
        <span>{{ success() }}</span>
        <button type="button" aria-label="Close message" (click)="closeSuccess.emit()">×</button>
      </div>
    }
    @if (error()) {
      <div class="alert bad" role="alert">
        <span>{{ error() }}</span>
        <button type="button" aria-label="Close error" (click)="closeError.emit()">×</button>
      </div>
    }
  `,
  styles: `
    :host {
      display: contents;
    }
    .alert {
      display: flex;
      align-items: center;
      justify-content: space-between;
      gap: 12px;
      padding: 10px 14px;
      border-radius: 10px;
      margin-bottom: 12px;
    }
    .ok {
      background: rgba(59, 165, 93, 0.16);
      border: 1px solid rgba(59, 165, 93, 0.5);
    }
    .bad {
      background: rgba(237, 66, 69, 0.14);
      border: 1px solid rgba(237, 66, 69, 0.5);
      color: var(--error-text);
    }
    button {
      border: none;
      background: none;
      color: inherit;
      font-size: 18px;
      cursor: pointer;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class MediaAlertsComponent {
  readonly success = input('');
  readonly error = input('');
  readonly closeSuccess = output<void>();
  readonly closeError = output<void>();
}
