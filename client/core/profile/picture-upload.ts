import { signal } from '@angular/core';
import { Observable } from 'rxjs';
import { ImageUploadAnswer } from '../api/platform-answers';
import { settle } from '../api/request-state';
import { imageFileProblem } from './image-file-check';

/**
 * One picture chooser with its upload: a chosen file is checked by type and size, previewed, and
 * sent once however often Upload is pressed. `uploaded` receives the stored picture's address.
 */
export class PictureUpload {
  readonly file = signal<File | null>(null);
  readonly preview = signal<string | null>(null);
  readonly error = signal('');
  readonly uploading = signal(false);

  constructor(
    private readonly maxBytes: number,
    private readonly send: (file: File) => Observable<ImageUploadAnswer>,
    private readonly failureText: string,
    private readonly uploaded: (url: string) => void,
  ) {}

  choose(file: File | null | undefined): void {
    if (!file || this.uploading()) return;
    this.error.set('');
    const problem = imageFileProblem(file, this.maxBytes);
    if (problem) {
      this.discard();
      this.error.set(problem);
      return;
    }
    this.discard();
    this.file.set(file);
    this.preview.set(typeof URL.createObjectURL === 'function' ? URL.createObjectURL(file) : null);
  }

  cancel(): void {
    if (this.uploading()) return;
    this.discard();
    this.error.set('');
  }

  async upload(): Promise<boolean> {
    const file = this.file();
    if (!file || this.uploading()) return false;
    this.uploading.set(true);
    this.error.set('');
    const outcome = await settle(this.send(file), (answer) => answer.url ?? '', { fallback: this.failureText, acceptCapitalised: true });
    this.uploading.set(false);
    if (!outcome.ok || !outcome.value) {
      this.error.set(outcome.ok ? this.failureText : outcome.message);
      return false;
    }
    this.discard();
    this.uploaded(outcome.value);
    return true;
  }

  /** When the page closes. */
  dispose(): void {
    this.discard();
  }

  private discard(): void {
    const preview = this.preview();
    if (preview && typeof URL.revokeObjectURL === 'function') URL.revokeObjectURL(preview);
    this.preview.set(null);
    this.file.set(null);
  }
}
