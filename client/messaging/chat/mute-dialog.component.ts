import { CdkTrapFocus } from '@angular/cdk/a11y';
import { ChangeDetectionStrategy, Component, computed, input, output, signal } from '@angular/core';
import { inputValue } from '../../core/forms/input-value';
import { DEFAULT_MUTE_MINUTES, MUTE_DURATIONS, MUTE_REASON_MAX_LENGTH, MuteChoice, muteChoice } from './mute-choice';

/**
 * Muting a member in one channel: how long and why. The host sends the mute and closes the
 * dialog; while it sends, `submitting` keeps the choice and both buttons still.
 */
@Component({
  selector: 'app-mute-dialog',
  imports: [CdkTrapFocus],
  host: { '(document:keydown.escape)': 'cancelUnlessSubmitting()' },
  template: `
    <div class="nw-dialog-backdrop" (click)="backdropClicked($event)">
      <div class="dialog nw-card" role="dialog" aria-modal="true" aria-labelledby="mute-title" aria-describedby="mute-text" cdkTrapFocus [cdkTrapFocusAutoCapture]="true">
        <h2 id="mute-title">{{ title() }}</h2>
        <p id="mute-text" class="text">They won't be able to send messages in this channel for the selected duration.</p>
        <fieldset [disabled]="submitting()">
          <legend>Duration</legend>
          <div class="durations">
            @for (duration of durations; track duration.minutes) {
              <label class="duration" [class.chosen]="minutes() === duration.minutes">
                <input type="radio" name="mute-duration" [value]="duration.minutes" [checked]="minutes() === duration.minutes" (change)="minutes.set(duration.minutes)" />
                <span>{{ duration.label }}</span>
              </label>
            }
          </div>
        </fieldset>
        <label class="reason">
          <span>Reason (optional)</span>
          <textarea class="nw-input" rows="3" [attr.maxlength]="reasonMaxLength" [disabled]="submitting()" [value]="reason()" (input)="reason.set(inputValue($event))"></textarea>
        </label>
        @if (error()) {
          <p class="form-error" role="alert">{{ error() }}</p>
        }
        <div class="actions">
          <button type="button" class="nw-button outlined" [disabled]="submitting()" (click)="cancel.emit()">Cancel</button>
          <button type="button" class="nw-button danger" [disabled]="submitting()" (click)="submit()">{{ submitting() ? 'Muting…' : 'Mute' }}</button>
        </div>
      </div>
    </div>
  `,
  styles: `
    .dialog {
      width: min(440px, calc(100vw - 32px));
      max-height: calc(100vh - 32px);
      overflow-y: auto;
      padding: 24px;
    }
    h2 {
      margin: 0 0 6px;
      overflow-wrap: anywhere;
    }
    .text {
      margin: 0 0 16px;
      color: var(--text-secondary);
    }
    fieldset {
      border: none;
      margin: 0;
      padding: 0;
    }
    legend,
    .reason span {
      margin-bottom: 6px;
      font-size: 13px;
      font-weight: 600;
    }
    .durations {
      display: flex;
      flex-wrap: wrap;
      gap: 8px;
    }
    .duration {
      display: inline-flex;
      align-items: center;
      gap: 6px;
      padding: 6px 10px;
      border: 1px solid var(--border-color);
      border-radius: 8px;
      cursor: pointer;
    }
    .duration.chosen {
      border-color: var(--accent-blue);
    }
    .reason {
      display: flex;
      flex-direction: column;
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
export class MuteDialogComponent {
  /** The member's full name; empty or missing reads "this member". */
  readonly memberName = input<string | null | undefined>(null);
  readonly submitting = input(false);
  /** The host's failure text; the choice stays for another try. */
  readonly error = input('');
  readonly confirm = output<MuteChoice>();
  readonly cancel = output<void>();

  protected readonly durations = MUTE_DURATIONS;
  protected readonly reasonMaxLength = MUTE_REASON_MAX_LENGTH;
  protected readonly minutes = signal(DEFAULT_MUTE_MINUTES);
  protected readonly reason = signal('');
  protected readonly inputValue = inputValue;
  protected readonly title = computed(() => `Mute ${this.memberName()?.trim() || 'this member'}`);

  protected submit(): void {
    if (!this.submitting()) this.confirm.emit(muteChoice(this.minutes(), this.reason()));
  }

  protected cancelUnlessSubmitting(): void {
    if (!this.submitting()) this.cancel.emit();
  }

  /** Only a click on the backdrop itself closes, so the radios inside keep working. */
  protected backdropClicked(event: MouseEvent): void {
    if (event.target === event.currentTarget) this.cancelUnlessSubmitting();
  }
}
