import { CdkTrapFocus } from '@angular/cdk/a11y';
import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';

export interface ConfirmAction {
  label: string;
  value: string;
  /** "danger", "primary", or anything else for an outlined button. */
  style?: string;
}

/** A centred confirmation over a dimmed backdrop; the host page shows and hides it. */
@Component({
  selector: 'app-confirm-dialog',
  // Focus stays inside while it is open and goes back to the control that opened it.
  imports: [CdkTrapFocus],
  host: { '(document:keydown.escape)': 'cancel.emit()' },
  template: `
    <div class="nw-dialog-backdrop" (click)="backdropClicked($event)">
      <div class="dialog nw-card" role="alertdialog" aria-modal="true" aria-labelledby="confirm-title" aria-describedby="confirm-message" cdkTrapFocus [cdkTrapFocusAutoCapture]="true">
        <div class="icon" [class]="'icon ' + iconKind()" aria-hidden="true">
          {{ iconKind() === 'delete' ? '🗑' : iconKind() === 'warning' ? '⚠' : 'ℹ' }}
        </div>
        <h2 id="confirm-title">{{ title() }}</h2>
        <p id="confirm-message">{{ message() }}</p>
        <div class="actions">
          <button type="button" class="nw-button outlined" (click)="cancel.emit()">Cancel</button>
          @for (entry of actions(); track entry.value) {
            <button type="button" [class]="'nw-button ' + buttonClass(entry)" (click)="action.emit(entry.value)">{{ entry.label }}</button>
          }
        </div>
      </div>
    </div>
  `,
  styles: `
    .dialog {
      width: min(420px, calc(100vw - 32px));
      padding: 24px;
    }
    .icon {
      font-size: 28px;
    }
    .icon.delete {
      color: var(--error-red);
    }
    p {
      color: var(--text-secondary);
    }
    .actions {
      display: flex;
      gap: 10px;
      justify-content: center;
      margin-top: 20px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ConfirmDialogComponent {
  readonly title = input('Confirm');
  readonly message = input('Are you sure?');
  readonly icon = input('warning');
  readonly actions = input<readonly ConfirmAction[]>([]);
  readonly action = output<string>();
  readonly cancel = output<void>();

  protected iconKind(): string {
    const icon = this.icon();
    return icon === 'delete' || icon === 'warning' ? icon : 'info';
  }

  protected buttonClass(entry: ConfirmAction): string {
    return entry.style === 'danger' || entry.style === 'primary' ? entry.style : 'outlined';
  }

  /**
   * Only a click on the backdrop itself closes. (A template handler that evaluates to false
   * would cancel the click's default action, so radios and links inside would stop working.)
   */
  protected backdropClicked(event: MouseEvent): void {
    if (event.target === event.currentTarget) this.cancel.emit();
  }
}
