import { signal } from '@angular/core';
import { Observable } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { SecretAnswer } from './developer-records';

/**
 * A create dialog whose answer carries a secret shown once: the dialog's open, busy and error
 * states, and the secret with the name it was made for, kept only here until dismissed. An answer
 * for a community no longer shown is dropped.
 */
export class SecretCreation {
  readonly open = signal(false);
  readonly saving = signal(false);
  readonly error = signal('');
  readonly created = signal<{ name: string; secret: string } | null>(null);

  start(): void {
    this.error.set('');
    this.open.set(true);
  }

  /** Forgets everything, as for another community. */
  clear(): void {
    this.open.set(false);
    this.created.set(null);
  }

  async create(name: string, call: Observable<SecretAnswer>, fallback: string, stillShown: () => boolean): Promise<boolean> {
    if (this.saving()) return false;
    this.saving.set(true);
    this.error.set('');
    const outcome = await settle(call, (answer) => answer.secret ?? '', {
      fallback,
      accept: (answer) => typeof answer.secret === 'string' && answer.secret !== '',
    });
    this.saving.set(false);
    if (!stillShown()) return false;
    if (!outcome.ok) {
      this.error.set(outcome.message);
      return false;
    }
    this.open.set(false);
    this.created.set({ name, secret: outcome.value });
    return true;
  }
}

/** A copy of the set with the value in or out. */
export function toggledIn<T>(set: ReadonlySet<T>, value: T, on: boolean): ReadonlySet<T> {
  const next = new Set(set);
  if (on) next.add(value);
  else next.delete(value);
  return next;
}
