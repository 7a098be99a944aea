import { signal } from '@angular/core';
import { Observable, Subscription } from 'rxjs';
import { UsernameAnswer } from '../api/platform-answers';

export type UsernameMark = 'checking' | 'available' | 'taken' | null;

export const USERNAME_CHECK_DELAY_MS = 500;

/** The rule of a username being typed; null when it may be asked about. */
export function usernameTypingProblem(trimmed: string): string | null {
  if (trimmed.length < 3) return 'Username must be at least 3 characters';
  if (trimmed.length > 30) return 'Username must be 30 characters or less';
  if (!/^[A-Za-z0-9_]+$/.test(trimmed)) return 'Only letters, numbers, and underscores';
  return null;
}

/**
 * The availability mark beside the username field. Each keystroke clears the mark and cancels the
 * check on its way; a name that follows the rules is asked about 500 ms after the last keystroke.
 * An answer counts only while the field still holds the text it was asked for.
 */
export class UsernameAvailability {
  readonly mark = signal<UsernameMark>(null);
  readonly error = signal('');

  private timer: ReturnType<typeof setTimeout> | undefined;
  private request: Subscription | undefined;
  private fieldText = '';

  constructor(
    private readonly check: (username: string) => Observable<UsernameAnswer>,
    private readonly ownUsername: () => string | null | undefined,
  ) {}

  /** The field's whole text after a keystroke. */
  typed(text: string): void {
    this.cancel();
    this.fieldText = text;
    this.mark.set(null);
    this.error.set('');
    const username = text.trim();
    if (!username) return;
    const problem = usernameTypingProblem(username);
    if (problem) {
      this.error.set(problem);
      return;
    }
    if (username.toLowerCase() === (this.ownUsername() ?? '').toLowerCase()) {
      this.mark.set('available');
      return;
    }
    this.timer = setTimeout(() => this.ask(text, username), USERNAME_CHECK_DELAY_MS);
  }

  /** The last answer for the text in the field said taken. */
  isTaken(): boolean {
    return this.mark() === 'taken';
  }

  /** After a save, or when the form is filled anew. */
  reset(text = ''): void {
    this.cancel();
    this.fieldText = text;
    this.mark.set(null);
    this.error.set('');
  }

  /** When the page closes. */
  dispose(): void {
    this.cancel();
  }

  private ask(askedText: string, username: string): void {
    this.mark.set('checking');
    this.request = this.check(username).subscribe({
      next: (answer) => {
        if (askedText !== this.fieldText) return;
        if (answer?.success === true && typeof answer.available === 'boolean') {
          this.mark.set(answer.available ? 'available' : 'taken');
          if (!answer.available) this.error.set('Username is already taken');
        } else {
          this.mark.set(null);
        }
      },
      error: () => {
        if (askedText === this.fieldText) this.mark.set(null);
      },
    });
  }

  private cancel(): void {
    clearTimeout(this.timer);
    this.timer = undefined;
    this.request?.unsubscribe();
    this.request = undefined;
  }
}
