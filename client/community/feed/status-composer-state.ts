import { computed, signal } from '@angular/core';
import { Observable } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { STATUS_POST_MAX_IMAGES, StatusImageAnswer, StatusPost, StatusPostAnswer } from '../social/status-post';

export const STATUS_TEXT_MAX_LENGTH = 2000;
export const POST_FAILED = 'Failed to post';

/** The two status-post operations the composer needs. */
export interface StatusComposerService {
  create(content: string, imageUrls?: readonly string[]): Observable<StatusPostAnswer>;
  uploadImage(file: Blob): Observable<StatusImageAnswer>;
}

export function isImageFile(file: File): boolean {
  return file.type.startsWith('image/');
}

/**
 * A new status post being written: text, up to four uploaded pictures and the sending.
 *
 * "Post" waits for every running upload, so no picture is left out of the post it was chosen for.
 * Closing the composer starts a fresh one: uploads still on their way then belong to nothing and
 * are dropped rather than turning up in the next post.
 */
export class StatusComposerState {
  readonly open = signal(false);
  readonly text = signal('');
  readonly images = signal<readonly string[]>([]);
  readonly pendingUploads = signal(0);
  readonly posting = signal(false);
  readonly error = signal('');

  readonly uploading = computed(() => this.pendingUploads() > 0);
  readonly canUpload = computed(() => !this.uploading() && !this.posting() && this.images().length < STATUS_POST_MAX_IMAGES);
  readonly canPost = computed(() => this.text().trim() !== '' && !this.posting() && !this.uploading());
  /** Raised whenever the composer is cleared. */
  private draft = 0;

  constructor(private readonly service: StatusComposerService) {}

  expand(): void {
    this.open.set(true);
  }

  cancel(): void {
    this.clear();
  }

  /** Images only, and only as many as free places remain; each is uploaded at once. */
  chooseFiles(files: readonly File[]): void {
    if (!this.canUpload()) return;
    const free = STATUS_POST_MAX_IMAGES - this.images().length - this.pendingUploads();
    for (const file of files.filter(isImageFile).slice(0, Math.max(0, free))) void this.upload(file);
  }

  removeImage(index: number): void {
    this.images.update((images) => images.filter((_, position) => position !== index));
  }

  /** The new post on success (the composer is then closed and cleared); null otherwise, text kept. */
  async post(): Promise<StatusPost | null> {
    if (!this.canPost()) return null;
    const draft = this.draft;
    this.posting.set(true);
    this.error.set('');
    const outcome = await settle(this.service.create(this.text().trim(), this.images()), (answer) => answer.data ?? null, { fallback: POST_FAILED });
    this.posting.set(false);
    if (!outcome.ok || !outcome.value) {
      if (draft === this.draft) this.error.set(outcome.ok ? POST_FAILED : outcome.message);
      return null;
    }
    if (draft === this.draft) this.clear();
    return outcome.value;
  }

  private async upload(file: File): Promise<void> {
    const draft = this.draft;
    this.pendingUploads.update((count) => count + 1);
    const outcome = await settle(this.service.uploadImage(file), (answer) => answer.imageUrl ?? null, { fallback: '' });
    if (draft !== this.draft) return;
    this.pendingUploads.update((count) => Math.max(0, count - 1));
    const imageUrl = outcome.ok ? outcome.value : null;
    if (imageUrl) this.images.update((images) => [...images, imageUrl].slice(0, STATUS_POST_MAX_IMAGES));
  }

  private clear(): void {
    this.draft++;
    this.open.set(false);
    this.text.set('');
    this.images.set([]);
    this.pendingUploads.set(0);
    this.error.set('');
  }
}
