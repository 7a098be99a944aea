import { computed, signal } from '@angular/core';
import { Observable } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { mediaFileProblem } from './media-item-rules';

export interface FileUploadTarget {
  /** null when no collection is selected. */
  upload(file: File): Observable<ResultEnvelope> | null;
  succeeded(text: string): void;
  failed(text: string): void;
  /** After each success: the items and the counts. */
  reload(): void;
}

/**
 * An album's or folder's uploads: each file on its own, several at once, checked before it is
 * sent. A counter of running uploads drives the page's uploading state.
 */
export class MediaFileUploads {
  private readonly running = signal(0);
  readonly uploading = computed(() => this.running() > 0);

  constructor(
    private readonly target: FileUploadTarget,
    private readonly imagesOnly: boolean,
  ) {}

  /** Chosen files: each refused one gives its error. */
  chosen(files: readonly File[]): Promise<void> {
    return this.send(files);
  }

  /** Dropped files: on an album, the ones that are not images are left out without a word. */
  dropped(files: readonly File[]): Promise<void> {
    return this.send(
      this.imagesOnly ? files.filter((file) => file.type.startsWith('image/')) : files,
    );
  }

  private async send(files: readonly File[]): Promise<void> {
    await Promise.all(files.map((file) => this.sendOne(file)));
  }

  private async sendOne(file: File): Promise<void> {
    const problem = mediaFileProblem(file, this.imagesOnly);
    if (problem) {
      this.target.failed(problem);
      return;
    }
    const call = this.target.upload(file);
    if (!call) return;
    this.running.update((count) => count + 1);
    const outcome = await settle(call, () => true, { fallback: `Failed to upload "${file.name}"` });
    this.running.update((count) => count - 1);
    if (!outcome.ok) {
      this.target.failed(outcome.message);
      return;
    }
    this.target.succeeded(`Uploaded "${file.name}"`);
    this.target.reload();
  }
}
