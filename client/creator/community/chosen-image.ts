import { signal } from '@angular/core';

/** A picture picked for upload with its on-screen preview, and whether it is on its way. */
export class ChosenImage {
  readonly file = signal<File | null>(null);
  readonly preview = signal<string | null>(null);
  readonly busy = signal(false);

  take(file: File): void {
    this.drop();
    this.file.set(file);
    this.preview.set(typeof URL.createObjectURL === 'function' ? URL.createObjectURL(file) : null);
  }

  /** Also frees the preview's object address, which would otherwise live as long as the window. */
  drop(): void {
    const preview = this.preview();
    if (preview && typeof URL.revokeObjectURL === 'function') URL.revokeObjectURL(preview);
    this.preview.set(null);
    this.file.set(null);
  }

  /** Another community became the administered one: its choice and its pending upload no longer apply. */
  reset(): void {
    this.drop();
    this.busy.set(false);
  }
}
