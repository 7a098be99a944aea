import { ChangeDetectionStrategy, Component, input } from '@angular/core';
import { LessonResource } from './course-records';
import { resourceIcon, resourceSizeText } from './course-rules';

/**
 * Download links of a course or a lesson. They open beside the app: a new window in a browser,
 * the system's handler inside the desktop host (the app's link rule hands them over).
 */
@Component({
  selector: 'app-lesson-resources',
  template: `
    <ul class="resources">
      @for (resource of resources(); track $index) {
        <li>
          <a [href]="resource.fileUrl" target="_blank" rel="noopener noreferrer" [attr.download]="resource.fileName">
            <span class="icon" aria-hidden="true">{{ icon(resource.contentType) }}</span>
            <span class="name">{{ resource.fileName }}</span>
            <span class="size">{{ size(resource.fileSize) }}</span>
          </a>
        </li>
      }
    </ul>
  `,
  styles: `
    .resources {
      list-style: none;
      margin: 0;
      padding: 0;
      display: flex;
      flex-direction: column;
      gap: 8px;
    }
    a {
      display: flex;
      align-items: center;
      gap: 10px;
      padding: 10px 12px;
      border-radius: 8px;
      border: 1px solid var(--border-color);
      background: var(--bg-input);
      color: var(--text-primary);
      text-decoration: none;
    }
    a:hover {
      border-color: var(--accent-blue);
    }
    .icon {
      font-size: 20px;
    }
    .name {
      flex: 1 1 auto;
      min-width: 0;
      overflow-wrap: anywhere;
      font-weight: 600;
      font-size: 14px;
    }
    .size {
      color: var(--text-secondary);
      font-size: 13px;
      white-space: nowrap;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class LessonResourcesComponent {
  readonly resources = input.required<LessonResource[]>();
  protected readonly icon = resourceIcon;
  protected readonly size = resourceSizeText;
}
