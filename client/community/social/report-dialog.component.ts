import { CdkTrapFocus } from '@angular/cdk/a11y';
import { ChangeDetectionStrategy, Component, computed, input, output, signal } from '@angular/core';
import { inputValue } from '../../core/forms/input-value';
import { REPORT_REASONS, ReportChoice, ReportContentType } from './report';

/**
 * Why an item is being reported. The host sends the report and closes the dialog; while it
 * is sending the dialog shows "Submitting...", and a failure comes back as `error`.
 */
@Component({
  selector: 'app-report-dialog',
  imports: [CdkTrapFocus],
  host: { '(document:keydown.escape)': 'cancelUnlessSubmitting()' },
  template: `
    <div class="nw-dialog-backdrop" (click)="backdropClicked($event)">
      <div class="dialog nw-card" role="dialog" aria-modal="true" aria-labelledby="report-title" cdkTrapFocus [cdkTrapFocusAutoCapture]="true">
        <button type="button" class="close" aria-label="Close" [disabled]="submitting()" (click)="cancel.emit()">×</button>
        <h2 id="report-title">Report {{ titleType() }}</h2>
        <p class="subtitle">Why are you reporting this {{ contentType() }}?</p>
        <fieldset>
          <legend class="visually-hidden">Reason</legend>
          @for (choice of reasons; track choice.value) {
            <label class="reason">
              <input type="radio" name="report-reason" [value]="choice.value" [checked]="reason() === choice.value" (change)="reason.set(choice.value)" />
              <span>{{ choice.label }}</span>
            </label>
          }
        </fieldset>
        <label class="details">
          <span>Additional details (optional)</span>
          <textarea class="nw-input" rows="3" maxlength="1000" placeholder="Provide more context about this report..." [value]="details()" (input)="details.set(inputValue($event))"></textarea>
        </label>
        @if (error()) {
          <p class="form-error" role="alert">{{ error() }}</p>
        }
        <div class="actions">
          <button type="button" class="nw-button outlined" [disabled]="submitting()" (click)="cancel.emit()">Cancel</button>
          <button type="button" class="nw-button danger" [disabled]="!reason() || submitting()" (click)="submit()">
            {{ submitting() ? 'Submitting...' : 'Submit Report' }}
          </button>
        </div>
      </div>
    </div>
  `,
  styles: `
    .dialog {
      position: relative;
      width: min(460px, calc(100vw - 32px));
      max-height: calc(100vh - 32px);
      overflow-y: auto;
      padding: 24px;
    }
    .close {
      position: absolute;
      top: 10px;
      right: 10px;
      border: none;
      background: transparent;
      color: var(--text-secondary);
      font-size: 24px;
      cursor: pointer;
    }
    h2 {
      margin: 0 0 4px;
    }
    .subtitle {
      margin: 0 0 16px;
      color: var(--text-secondary);
    }
    fieldset {
      border: none;
      margin: 0;
      padding: 0;
      display: flex;
      flex-direction: column;
      gap: 8px;
    }
    .reason {
      display: flex;
      gap: 10px;
      align-items: center;
      cursor: pointer;
    }
    .details {
      display: flex;
      flex-direction: column;
      gap: 6px;
      margin-top: 16px;
    }
    textarea {
      resize: vertical;
    }
    .actions {
      display: flex;
      gap: 10px;
      justify-content: flex-end;
      margin-top: 20px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ReportDialogComponent {
  readonly contentType = input.required<ReportContentType>();
  readonly contentId = input.required<string>();
  readonly communityId = input<string | null>(null);
  /** Set by the host while its request runs. */
  readonly submitting = input(false);
  /** The host's failure text; the choice stays so the user can try again. */
  readonly error = input('');
  readonly reported = output<ReportChoice>();
  readonly cancel = output<void>();

  protected readonly reasons = REPORT_REASONS;
  protected readonly reason = signal('');
  protected readonly details = signal('');
  protected readonly inputValue = inputValue;
  protected readonly titleType = computed(() => {
    const type = this.contentType();
    return type.charAt(0).toUpperCase() + type.slice(1);
  });

  protected submit(): void {
    if (!this.reason() || this.submitting()) return;
    this.reported.emit({ reason: this.reason(), details: this.details(), communityId: this.communityId() });
  }

  protected cancelUnlessSubmitting(): void {
    if (!this.submitting()) this.cancel.emit();
  }

  /**
   * Only a click on the backdrop itself closes. (A template handler that evaluates to false
   * would cancel the click's default action, so radios and links inside would stop working.)
   */
  protected backdropClicked(event: MouseEvent): void {
    if (event.target === event.currentTarget) this.cancelUnlessSubmitting();
  }
}
