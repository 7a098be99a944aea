import { Injectable, signal } from '@angular/core';

export interface ConsoleConfirmRequest {
  title: string;
  message: string;
  actionLabel: string;
  resolve: (confirmed: boolean) => void;
}

/**
 * The console frame's confirmation: pages ask, the frame draws `app-confirm-dialog` above them.
 * Provided by the frame, since the member shell and its dialogs are not around the console.
 */
@Injectable()
export class ConsoleConfirm {
  readonly open = signal<ConsoleConfirmRequest | null>(null);

  /** Resolves true for the danger action, false for Cancel, Escape or the backdrop. */
  ask(title: string, message: string, actionLabel: string): Promise<boolean> {
    this.open()?.resolve(false);
    return new Promise((resolve) => this.open.set({ title, message, actionLabel, resolve }));
  }

  answer(confirmed: boolean): void {
    const request = this.open();
    this.open.set(null);
    request?.resolve(confirmed);
  }
}
