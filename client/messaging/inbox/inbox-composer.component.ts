import { ChangeDetectionStrategy, Component, input, model, output } from '@angular/core';

/**
 * The text field and send button under a thread: Enter without Shift sends, Shift+Enter breaks
 * the line. The host sends and clears the text once the message is stored; while sending, a
 * second Enter does nothing.
 */
@Component({
  selector: 'app-inbox-composer',
  template: `
    <div class="composer">
      <textarea
        class="nw-input"
        rows="2"
        maxlength="4000"
        [attr.aria-label]="placeholder()"
        [placeholder]="placeholder()"
        [disabled]="disabled()"
        [value]="text()"
        (input)="text.set($any($event.target).value)"
        (keydown.enter)="enter($any($event))"
      ></textarea>
      <button type="button" class="nw-button primary" [disabled]="disabled() || sending() || text().trim() === ''" (click)="submit()">
        {{ sending() ? 'Sending...' : 'Send' }}
      </button>
    </div>
    @if (error()) {
      <p class="error" role="alert">{{ error() }}</p>
    }
  `,
  styles: `
    .composer {
      display: flex;
      gap: 8px;
      align-items: flex-end;
    }
    textarea {
      flex: 1;
      resize: none;
      min-height: 44px;
      max-height: 160px;
    }
    .error {
      margin: 6px 0 0;
      color: var(--error-text);
      font-size: 13px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class InboxComposerComponent {
  readonly placeholder = input('');
  readonly sending = input(false);
  readonly disabled = input(false);
  readonly error = input('');
  readonly text = model('');
  readonly send = output<string>();

  protected enter(event: KeyboardEvent): void {
    if (event.shiftKey || event.isComposing) return;
    event.preventDefault();
    this.submit();
  }

  protected submit(): void {
    const content = this.text().trim();
    if (!content || this.sending() || this.disabled()) return;
    this.send.emit(content);
  }
}
