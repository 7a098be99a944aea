import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';

/** The course and lesson editors' sticky bar (back, "Saving...", Save Draft and Publish or Update) and the error bar under it. */
@Component({
  selector: 'app-editor-top-bar',
  template: `
    <header class="top-bar">
      <button type="button" class="nw-button back" [attr.title]="backTitle() || null" (click)="back.emit()">{{ backLabel() }}</button>
      <span class="save-state" role="status">
        @if (saving()) {
          Saving...
        }
      </span>
      <div class="actions">
        <button type="button" class="nw-button" [disabled]="blocked()" (click)="saveDraft.emit()"> Save Draft </button>
        <button type="button" class="nw-button primary" [disabled]="blocked()" (click)="publish.emit()">{{ publishLabel() }}</button>
      </div>
    </header>
    @if (error()) {
      <div class="error-bar" role="alert">
        <span>{{ error() }}</span>
        <button type="button" class="close" aria-label="Dismiss" (click)="dismiss.emit()">×</button>
      </div>
    }
  `,
  styles: `
    :host {
      display: block;
      position: sticky;
      top: 0;
      z-index: 5;
      background: var(--bg-primary);
    }
    .top-bar {
      display: flex;
      align-items: center;
      gap: 12px;
      padding: 12px 0;
      border-bottom: 1px solid var(--border-color);
      flex-wrap: wrap;
    }
    .save-state {
      color: var(--text-muted);
      font-size: 13px;
    }
    .actions {
      margin-left: auto;
      display: flex;
      gap: 8px;
    }
    .error-bar {
      display: flex;
      align-items: center;
      justify-content: space-between;
      gap: 12px;
      margin: 12px 0 4px;
      padding: 12px 16px;
      border-radius: 12px;
      background: rgba(237, 66, 69, 0.12);
      border: 1px solid rgba(237, 66, 69, 0.4);
      color: var(--error-text);
    }
    .close {
      border: none;
      background: none;
      color: inherit;
      font-size: 20px;
      line-height: 1;
      cursor: pointer;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class EditorTopBarComponent {
  readonly backLabel = input.required<string>();
  readonly backTitle = input('');
  readonly saving = input(false);
  /** Both save buttons off: saving, loading or no title yet. */
  readonly blocked = input(false);
  readonly publishLabel = input(' Publish ');
  readonly error = input('');
  readonly back = output<void>();
  readonly saveDraft = output<void>();
  readonly publish = output<void>();
  readonly dismiss = output<void>();
}
