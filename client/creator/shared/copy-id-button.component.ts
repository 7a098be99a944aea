import { ChangeDetectionStrategy, Component, DestroyRef, inject, input, signal } from '@angular/core';

const COPIED_MS = 2000;

/** " ID " that copies a record's id (its tooltip) and says " Copied! " for two seconds. */
@Component({
  selector: 'app-copy-id-button',
  template: `
    <button type="button" class="copy" [title]="id()" [attr.aria-label]="label()" (click)="copy($event)">{{ copied() ? ' Copied! ' : ' ID ' }}</button>
  `,
  styles: `
    .copy {
      border: 1px solid var(--border-color);
      background: var(--bg-input);
      color: var(--text-secondary);
      border-radius: 6px;
      font-size: 11px;
      padding: 1px 6px;
      cursor: pointer;
      white-space: nowrap;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CopyIdButtonComponent {
  readonly id = input.required<string>();
  readonly label = input.required<string>();

  protected readonly copied = signal(false);
  private timer: ReturnType<typeof setTimeout> | undefined;

  constructor() {
    inject(DestroyRef).onDestroy(() => clearTimeout(this.timer));
  }

  protected async copy(event: Event): Promise<void> {
    // Inside a clickable row the copy must not also open the row.
    event.stopPropagation();
    try {
      await navigator.clipboard.writeText(this.id());
    } catch (error) {
      console.error('[Copy] the id could not be copied:', error);
      return;
    }
    this.copied.set(true);
    clearTimeout(this.timer);
    this.timer = setTimeout(() => this.copied.set(false), COPIED_MS);
  }
}
