import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';
import { CourseResource } from './creator-course-records';
import { resourceIcon, resourceSizeText } from './resource-file-rules';

/** Downloadable files of a course or a lesson: the drop zone and the list; the host uploads and deletes. */
@Component({
  selector: 'app-course-resources',
  template: `
    <section [attr.aria-label]="heading()">
      <h2>{{ heading() }}</h2>
      <p class="hint">{{ description() }}</p>
      <label class="nw-drop-zone" (dragover)="$event.preventDefault()" (drop)="dropped($event)">
        <input type="file" [attr.aria-label]="'Upload a file to ' + heading()" (change)="chosen($event)" />
        @if (uploading()) {
          <strong>Uploading...</strong>
        } @else {
          <strong>Drop a file or click to upload</strong>
          <small>PDFs, worksheets, templates (max 50 MB)</small>
        }
      </label>
      @if (resources().length) {
        <ul class="files">
          @for (resource of resources(); track resource.id) {
            <li>
              <span class="icon" aria-hidden="true">{{ icon(resource) }}</span>
              <span class="name">{{ resource.fileName }}</span>
              <span class="size">{{ size(resource) }}</span>
              <button type="button" class="delete" [attr.aria-label]="'Delete ' + resource.fileName" (click)="deleteResource.emit(resource)">🗑</button>
            </li>
          }
        </ul>
      }
    </section>
  `,
  styles: `
    :host {
      display: block;
      padding: 16px;
      border: 1px solid var(--border-color);
      border-radius: 12px;
      background: var(--bg-elevated);
    }
    h2 {
      margin: 0 0 4px;
      font-size: 16px;
    }
    .hint {
      margin: 0 0 12px;
      color: var(--text-secondary);
      font-size: 13px;
    }
    .files {
      list-style: none;
      margin: 12px 0 0;
      padding: 0;
      display: flex;
      flex-direction: column;
      gap: 6px;
    }
    .files li {
      display: flex;
      align-items: center;
      gap: 8px;
      padding: 8px 10px;
      border: 1px solid var(--border-color);
      border-radius: 8px;
      background: var(--bg-input);
    }
    .name {
      flex: 1;
      min-width: 0;
      overflow: hidden;
      text-overflow: ellipsis;
      white-space: nowrap;
    }
    .size {
      color: var(--text-muted);
      font-size: 12px;
      white-space: nowrap;
    }
    .delete {
      border: none;
      background: none;
      cursor: pointer;
      padding: 2px 6px;
      border-radius: 6px;
    }
    .delete:hover {
      background: rgba(237, 66, 69, 0.15);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CourseResourcesComponent {
  readonly heading = input.required<string>();
  readonly description = input.required<string>();
  readonly resources = input<readonly CourseResource[]>([]);
  readonly uploading = input(false);
  readonly fileChosen = output<File>();
  readonly deleteResource = output<CourseResource>();

  protected readonly icon = (resource: CourseResource) => resourceIcon(resource.contentType);
  protected readonly size = (resource: CourseResource) => resourceSizeText(resource.fileSize);

  protected chosen(event: Event): void {
    const field = event.target as HTMLInputElement;
    const file = field.files?.[0];
    field.value = '';
    if (file) this.fileChosen.emit(file);
  }

  protected dropped(event: DragEvent): void {
    event.preventDefault();
    const file = event.dataTransfer?.files?.[0];
    if (file) this.fileChosen.emit(file);
  }
}
