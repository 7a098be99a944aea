import { AfterViewInit, ChangeDetectionStrategy, Component, ElementRef, input, output, viewChild } from '@angular/core';

/**
 * A panel that slides in at the right edge, modal over the page: a native dialog in the top
 * layer, so that no bar of the shell covers it. The heading and its "×", the scrolling body
 * (projected) and the footer (`[panel-footer]`). "×", the backdrop and Escape report `closed`;
 * the host removes the panel.
 */
@Component({
  selector: 'app-side-panel',
  template: `
    <dialog #dialog class="side-panel" [attr.aria-labelledby]="titleId()" (click)="backdrop($event)" (cancel)="cancel($event)">
      <div class="frame">
        <header>
          <h2 [id]="titleId()">{{ heading() }}</h2>
          <button type="button" class="close" aria-label="Close" (click)="closed.emit()">×</button>
        </header>
        <div class="body"><ng-content /></div>
        <footer><ng-content select="[panel-footer]" /></footer>
      </div>
    </dialog>
  `,
  styles: `
    .side-panel {
      position: fixed;
      inset: 0 0 0 auto;
      margin: 0;
      padding: 0;
      width: min(480px, 100vw);
      max-width: 100vw;
      height: 100%;
      max-height: 100%;
      border: none;
      border-left: 1px solid var(--border-color);
      background: var(--bg-elevated);
      color: var(--text-primary);
      box-shadow: -12px 0 32px rgba(0, 0, 0, 0.35);
    }
    .side-panel::backdrop {
      background: rgba(0, 0, 0, 0.6);
    }
    .frame {
      height: 100%;
      display: flex;
      flex-direction: column;
    }
    header,
    footer {
      display: flex;
      align-items: center;
      justify-content: space-between;
      gap: 12px;
      padding: 16px 20px;
    }
    header {
      border-bottom: 1px solid var(--border-color);
    }
    footer {
      border-top: 1px solid var(--border-color);
    }
    footer:empty {
      display: none;
    }
    h2 {
      margin: 0;
      font-size: 18px;
      overflow-wrap: anywhere;
    }
    .close {
      border: none;
      background: none;
      color: inherit;
      font-size: 22px;
      line-height: 1;
      cursor: pointer;
      padding: 2px 6px;
    }
    .body {
      flex: 1;
      overflow-y: auto;
      padding: 16px 20px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class SidePanelComponent implements AfterViewInit {
  readonly heading = input.required<string>();
  /** The heading's id, for the dialog's name. */
  readonly titleId = input('side-panel-title');
  readonly closed = output<void>();

  private readonly dialog = viewChild.required<ElementRef<HTMLDialogElement>>('dialog');

  ngAfterViewInit(): void {
    const dialog = this.dialog().nativeElement;
    if (typeof dialog.showModal === 'function') dialog.showModal();
    else dialog.setAttribute('open', '');
  }

  /** Escape: the host decides, so the dialog does not close by itself. */
  protected cancel(event: Event): void {
    event.preventDefault();
    this.closed.emit();
  }

  /** A click on the dialog itself, outside its frame, is a click on the backdrop. */
  protected backdrop(event: MouseEvent): void {
    if (event.target === event.currentTarget) this.closed.emit();
  }
}
