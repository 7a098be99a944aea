import { signal } from '@angular/core';
import { MediaStatus } from './media-item-rules';

/**
 * The one media upload a video or podcast page runs at a time: which item the file chooser was
 * opened for, which item is uploading and how far it got.
 */
export class MediaItemTransfer {
  readonly uploading = signal(false);
  readonly uploadingId = signal<string | null>(null);
  readonly progress = signal(0);
  /** The item the chooser's next file goes to. */
  private target: string | null = null;

  aim(itemId: string): void {
    this.target = itemId;
  }

  /** The chosen file and the item it is for, each taken once; the chooser is cleared for the next. */
  takeChosen(event: Event): { file: File | undefined; itemId: string | null } {
    const input = event.target as HTMLInputElement;
    const file = input.files?.[0];
    input.value = '';
    const itemId = this.target;
    this.target = null;
    return { file, itemId };
  }

  start(itemId: string): void {
    this.uploading.set(true);
    this.uploadingId.set(itemId);
    this.progress.set(0);
  }

  finish(): void {
    this.uploading.set(false);
    this.uploadingId.set(null);
  }

  /** Left at "uploading" by an upload this page is not running: only a reset brings it back. */
  interrupted(status: number | null | undefined, itemId: string): boolean {
    return status === MediaStatus.Uploading && this.uploadingId() !== itemId;
  }
}
