import { CdkDragHandle } from '@angular/cdk/drag-drop';
import { ChangeDetectionStrategy, Component, computed, input, output } from '@angular/core';
import { statusBadge } from '../content/content-list-rules';
import { CopyIdButtonComponent } from '../shared/copy-id-button.component';
import { lessonDurationText, lessonVideoText } from './course-editor-rules';
import { LessonSummary } from './creator-course-records';

/** One lesson of the structure panel; the host makes it draggable and opens or deletes it. */
@Component({
  selector: 'app-course-lesson-row',
  imports: [CdkDragHandle, CopyIdButtonComponent],
  host: { '(click)': 'open.emit()' },
  template: `
    <span class="handle" cdkDragHandle [attr.aria-label]="'Drag lesson ' + lesson().title" title="Drag to reorder" (click)="$event.stopPropagation()">⠿</span>
    <span class="title">{{ lesson().title }}</span>
    <app-copy-id-button [id]="lesson().id" [label]="'Copy the id of ' + lesson().title" />
    @if (video(); as state) {
      <span class="video" [class.ready]="lesson().videoStatus === 3" [class.failed]="lesson().videoStatus === 4">{{ state }}</span>
    }
    @if (duration(); as length) {
      <span class="duration">{{ length }}</span>
    }
    <span [class]="'nw-tone-badge ' + badge().tone">{{ badge().label }}</span>
    <button type="button" class="delete" [attr.aria-label]="'Delete lesson ' + lesson().title" title="Delete" (click)="remove.emit(); $event.stopPropagation()">🗑</button>
  `,
  styles: `
    :host {
      display: flex;
      align-items: center;
      gap: 8px;
      padding: 8px 10px;
      border: 1px solid var(--border-color);
      border-radius: 8px;
      background: var(--bg-input);
      cursor: pointer;
      min-width: 0;
    }
    :host(:hover) {
      border-color: var(--accent-blue);
    }
    .handle {
      cursor: grab;
      color: var(--text-muted);
      padding: 0 2px;
      touch-action: none;
    }
    .title {
      flex: 1;
      min-width: 0;
      overflow: hidden;
      text-overflow: ellipsis;
      white-space: nowrap;
    }
    .video,
    .duration {
      font-size: 12px;
      color: var(--text-secondary);
      white-space: nowrap;
    }
    .video.ready {
      color: var(--success-text);
    }
    .video.failed {
      color: var(--error-text);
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
    @media (max-width: 700px) {
      app-copy-id-button,
      .duration {
        display: none;
      }
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CourseLessonRowComponent {
  readonly lesson = input.required<LessonSummary>();
  readonly open = output<void>();
  readonly remove = output<void>();

  protected readonly video = computed(() => lessonVideoText(this.lesson().videoStatus));
  protected readonly duration = computed(() => lessonDurationText(this.lesson().videoDuration));
  protected readonly badge = computed(() => statusBadge({ status: this.lesson().status, publishedAt: null }));
}
