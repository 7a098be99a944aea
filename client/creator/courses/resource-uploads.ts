import { signal } from '@angular/core';
import { Observable } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { confirmedDelete } from '../shared/confirmed-delete';
import { CourseResource, ResourceAnswer } from './creator-course-records';

/** A course's or a lesson's downloadable files: the list, one upload at a time, and deletes after a confirmation. */
export class ResourceUploads {
  readonly list = signal<CourseResource[]>([]);
  readonly uploading = signal(false);

  /** Appends the stored file; a refusal shows the platform's words (a file too large, a type it does not take). */
  async upload(call: Observable<ResourceAnswer>, showError: (message: string) => void): Promise<void> {
    if (this.uploading()) return;
    this.uploading.set(true);
    const outcome = await settle(call, (answer) => answer.resource ?? null, { fallback: 'Failed to upload resource' });
    this.uploading.set(false);
    if (!outcome.ok || !outcome.value) {
      showError(outcome.ok ? 'Failed to upload resource' : outcome.message);
      return;
    }
    const stored = outcome.value;
    this.list.update((list) => [...list, stored]);
  }

  async remove(dialogs: ShellDialogs, call: () => Observable<ResultEnvelope>, resource: CourseResource): Promise<void> {
    if (!(await confirmedDelete(dialogs, { title: 'Delete Resource', message: 'Delete this resource?' }, call, 'Resources'))) return;
    this.list.update((list) => list.filter((entry) => entry.id !== resource.id));
  }
}
