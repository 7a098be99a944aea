import { ChangeDetectionStrategy, Component, input, OnInit, output, signal } from '@angular/core';
import { inputValue } from '../../core/forms/input-value';

export const HEADER_COLOURS: readonly string[] = [
  '#5865f2', '#ed4245', '#57f287', '#fee75c', '#eb459e', '#3498db',
  '#e67e22', '#9b59b6', '#1abc9c', '#e74c3c', '#2ecc71', '#f39c12',
];

const FULL_HEX = /^#[0-9a-f]{6}$/i;

/** "Pick a color" for the header of one's own profile: a preset, the colour field or typed hex. */
@Component({
  selector: 'app-profile-colour-picker',
  host: { '(document:keydown.escape)': 'closed.emit()' },
  template: `
    <div class="picker nw-card" role="dialog" aria-labelledby="colour-title">
      <h3 id="colour-title">Pick a color</h3>
      <div class="swatches">
        @for (colour of presets; track colour) {
          <button type="button" class="swatch" [class.chosen]="chosen() === colour" [style.background]="colour" [attr.aria-label]="colour" (click)="pick(colour)"></button>
        }
      </div>
      <div class="custom">
        <input type="color" aria-label="Color" [value]="validChosen() ? chosen() : '#5865f2'" (input)="pick(inputValue($event))" />
        <input class="nw-input" aria-label="Hex color" maxlength="7" [value]="chosen()" (input)="pick(inputValue($event))" />
      </div>
      <div class="actions">
        <button type="button" class="nw-button small" (click)="closed.emit()">Cancel</button>
        <button type="button" class="nw-button primary small apply" [disabled]="!validChosen() || saving()" (click)="applied.emit(chosen())">Apply Color</button>
      </div>
    </div>
  `,
  styles: `
    .picker {
      width: 260px;
      padding: 16px;
      text-align: left;
      box-shadow: 0 8px 24px rgba(0, 0, 0, 0.35);
    }
    h3 {
      margin: 0 0 10px;
      font-size: 15px;
    }
    .swatches {
      display: grid;
      grid-template-columns: repeat(6, 1fr);
      gap: 8px;
    }
    .swatch {
      width: 30px;
      height: 30px;
      border-radius: 50%;
      border: 3px solid transparent;
      cursor: pointer;
    }
    .swatch.chosen {
      border-color: var(--text-primary);
    }
    .custom {
      display: flex;
      gap: 8px;
      margin: 12px 0;
    }
    .custom input[type='color'] {
      width: 44px;
      height: 40px;
      padding: 0;
      border: none;
      background: none;
    }
    .custom .nw-input {
      flex: 1 1 auto;
      min-width: 0;
    }
    .actions {
      display: flex;
      justify-content: flex-end;
      gap: 8px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ProfileColourPickerComponent implements OnInit {
  readonly colour = input('#5865f2');
  readonly saving = input(false);
  /** Every valid colour picked, for the header to show at once. */
  readonly previewed = output<string>();
  readonly applied = output<string>();
  readonly closed = output<void>();

  protected readonly presets = HEADER_COLOURS;
  protected readonly chosen = signal('');
  protected readonly inputValue = inputValue;

  ngOnInit(): void {
    this.chosen.set(this.colour());
  }

  protected validChosen(): boolean {
    return FULL_HEX.test(this.chosen());
  }

  protected pick(colour: string): void {
    this.chosen.set(colour.trim());
    if (this.validChosen()) this.previewed.emit(this.chosen());
  }
}
