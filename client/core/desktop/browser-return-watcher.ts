import { DestroyRef, inject, Injectable } from '@angular/core';

/**
 * After a checkout or an account setup went on in the user's browser (the desktop host), the page learns the outcome
 * when the user comes back: the first time the window is focused or shown again, or the page is
 * restored from the back-forward cache, `onReturn` runs once.
 */
@Injectable()
export class BrowserReturnWatcher {
  private stop: (() => void) | null = null;

  constructor() {
    inject(DestroyRef).onDestroy(() => this.cancel());
  }

  watch(onReturn: () => void): void {
    if (typeof window === 'undefined' || this.stop) return;
    const returned = () => {
      if (document.visibilityState === 'hidden') return;
      this.cancel();
      onReturn();
    };
    const restored = (event: PageTransitionEvent) => {
      if (event.persisted) returned();
    };
    window.addEventListener('focus', returned);
    document.addEventListener('visibilitychange', returned);
    window.addEventListener('pageshow', restored);
    this.stop = () => {
      window.removeEventListener('focus', returned);
      document.removeEventListener('visibilitychange', returned);
      window.removeEventListener('pageshow', restored);
    };
  }

  cancel(): void {
    this.stop?.();
    this.stop = null;
  }
}
