import { CdkTrapFocus } from '@angular/cdk/a11y';
import { ChangeDetectionStrategy, Component, computed, input, linkedSignal, output } from '@angular/core';
import { inputValue } from '../../core/forms/input-value';

/** The small dialog that names a new section or renames one; the host does the saving. */
@Component({
  selector: 'app-section-name-dialog',
  imports: [CdkTrapFocus],
  host: { '(document:keydown.escape)': 'cancel.emit()' },
  template: `
    <div class="nw-dialog-backdrop" (click)="backdrop($event)">
      <form class="dialog nw-card" role="dialog" aria-modal="true" aria-labelledby="section-dialog-title" cdkTrapFocus [cdkTrapFocusAutoCapture]="true" (submit)="submit($event)">
        <h2 id="section-dialog-title">{{ renaming() ? 'Rename Section' : 'Add Section' }}</h2>
        <label>
          <span>Section Name</span>
          <input class="nw-input" name="sectionName" cdkFocusInitial [value]="name()" (input)="name.set(value($event))" />
        </label>
        <div class="actions">
          <button type="button" class="nw-button outlined" (click)="cancel.emit()">Cancel</button>
          <button type="submit" class="nw-button primary" [disabled]="!trimmed()">{{ renaming() ? 'Save' : 'Create Section' }}</button>
        </div>
      </form>
    </div>
  `,
  styles: `
    .dialog {
      width: min(400px, calc(100vw - 32px));
      padding: 20px;
      text-align: left;
      display: flex;
      flex-direction: column;
      gap: 14px;
    }
    h2 {
      margin: 0;
      font-size: 18px;
    }
    label {
      display: flex;
      flex-direction: column;
      gap: 6px;
      font-size: 13px;
      font-weight: 600;
    }
    .actions {
      display: flex;
      justify-content: flex-end;
      gap: 8px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class SectionNameDialogComponent {
  /** The section's current title when renaming; null for a new section. */
  readonly current = input<string | null>(null);
  readonly save = output<string>();
  readonly cancel = output<void>();

  protected readonly value = inputValue;
  protected readonly renaming = computed(() => this.current() !== null);
  protected readonly name = linkedSignal(() => this.current() ?? '');
  protected readonly trimmed = computed(() => this.name().trim());

  protected submit(event: Event): void {
    event.preventDefault();
    if (this.trimmed()) this.save.emit(this.trimmed());
  }

  protected backdrop(event: MouseEvent): void {
    if (event.target === event.currentTarget) this.cancel.emit();
  }
}
