import { Injectable, signal } from '@angular/core';
import { ConfirmAction } from '../components/confirm-dialog.component';

export interface ConfirmRequest {
  title: string;
  message: string;
  icon: string;
  actions: ConfirmAction[];
}

/**
 * The shell's shared overlays for its chat and direct-message views. `openConfirm` resolves to
 * the chosen action's value, or null when cancelled.
 */
@Injectable()
export class ShellDialogs {
  readonly confirm = signal<ConfirmRequest | null>(null);
  private resolveConfirm: ((value: string | null) => void) | null = null;

  /** Deleting asks with the "delete" icon and a danger "Delete"; blocking passes "warning" and "Block". */
  openConfirm(title: string, message: string, options: { icon?: string; actionLabel?: string } = {}): Promise<string | null> {
    this.settleConfirm(null);
    const label = options.actionLabel ?? 'Delete';
    this.confirm.set({ title, message, icon: options.icon ?? 'delete', actions: [{ label, value: label.toLowerCase(), style: 'danger' }] });
    return new Promise((resolve) => (this.resolveConfirm = resolve));
  }

  settleConfirm(value: string | null): void {
    const resolve = this.resolveConfirm;
    this.resolveConfirm = null;
    this.confirm.set(null);
    resolve?.(value);
  }
}
