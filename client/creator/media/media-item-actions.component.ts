import { ChangeDetectionStrategy, Component, input, output, signal } from '@angular/core';

/**
 * An item's buttons on a media page: for videos and episodes " Upload " (no media or failed) and a
 * reset (failed, or an upload left unfinished); edit; delete, asked in place with a tick or a cross.
 */
@Component({
  selector: 'app-media-item-actions',
  template: `
    @if (media()) {
      @if (status() === 0 || status() === 4 || status() == null) {
        <button
          type="button"
          class="nw-button small"
          [disabled]="uploadDisabled()"
          (click)="upload.emit()"
        >
          Upload
        </button>
      }
      @if (status() === 4 || interrupted()) {
        <button
          type="button"
          class="icon-button"
          [attr.aria-label]="'Reset ' + name()"
          title="Reset"
          (click)="reset.emit()"
        >
          ↺
        </button>
      }
    }
    @if (confirming()) {
      <button
        type="button"
        class="icon-button"
        [attr.aria-label]="'Confirm delete ' + name()"
        (click)="confirmRemove()"
      >
        ✓
      </button>
      <button
        type="button"
        class="icon-button"
        [attr.aria-label]="'Cancel delete ' + name()"
        (click)="confirming.set(false)"
      >
        ✕
      </button>
    } @else {
      @if (editable()) {
        <button
          type="button"
          class="icon-button"
          [attr.aria-label]="'Edit ' + name()"
          title="Edit"
          (click)="edit.emit()"
        >
          ✏️
        </button>
      }
      <button
        type="button"
        class="icon-button"
        [attr.aria-label]="'Delete ' + name()"
        title="Delete"
        (click)="confirming.set(true)"
      >
        🗑️
      </button>
    }
  `,
  styles: `
    :host {
      display: flex;
      align-items: center;
      justify-content: flex-end;
      gap: 6px;
    }
    .icon-button {
      border: none;
      background: none;
      color: var(--text-secondary);
      cursor: pointer;
      padding: 4px 6px;
      font-size: 14px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class MediaItemActionsComponent {
  readonly name = input.required<string>();
  /** Videos and episodes: their media status drives Upload and reset. */
  readonly media = input(false);
  readonly status = input<number | null | undefined>(null);
  readonly interrupted = input(false);
  readonly uploadDisabled = input(false);
  readonly editable = input(true);
  readonly upload = output<void>();
  readonly reset = output<void>();
  readonly edit = output<void>();
  readonly remove = output<void>();

  protected readonly confirming = signal(false);

  protected confirmRemove(): void {
    this.confirming.set(false);
    this.remove.emit();
  }
}
