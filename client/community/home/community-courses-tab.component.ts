import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';
import { courseCoverGradient } from '../shared/course-cover';
import { CommunityCourseCard } from './community-home-records';

@Component({
  selector: 'app-community-courses-tab',
  template: `
    <div class="grid">
      @for (course of courses(); track course.id; let i = $index) {
        <button type="button" class="card nw-card" [class.locked]="course.isLocked" (click)="choose(course)">
          <div class="cover" [style.background]="course.thumbnailUrl ? null : cover(course, i)">
            @if (course.thumbnailUrl) {
              <img [src]="course.thumbnailUrl" alt="" loading="lazy" />
            }
            <span class="pill" [class.free]="course.isFree">{{ course.isFree ? 'Free' : 'Premium' }}</span>
            @if (course.isCompleted) {
              <span class="done" aria-label="Completed">✓</span>
            }
            @if (course.isLocked) {
              <span class="lock" aria-label="Locked">🔒</span>
            }
          </div>
          <div class="body">
            <span class="title">{{ course.title }}</span>
            @if (!course.isLocked && course.description) {
              <span class="description">{{ course.description }}</span>
            }
            <span class="muted">{{ course.lessonCount }} {{ course.lessonCount === 1 ? 'lesson' : 'lessons' }}</span>
            @if (progress(course); as percent) {
              <span class="progress" role="progressbar" [attr.aria-valuenow]="percent" aria-valuemin="0" aria-valuemax="100" aria-label="Progress">
                <span class="bar" [style.width.%]="percent"></span>
              </span>
            }
          </div>
        </button>
      }
    </div>
  `,
  styles: `
    .grid {
      display: grid;
      grid-template-columns: repeat(auto-fill, minmax(240px, 1fr));
      gap: 16px;
    }
    .card {
      display: flex;
      flex-direction: column;
      padding: 0;
      overflow: hidden;
      text-align: left;
      cursor: pointer;
      font: inherit;
      color: inherit;
    }
    .cover {
      position: relative;
      height: 130px;
    }
    .cover img {
      width: 100%;
      height: 100%;
      object-fit: cover;
    }
    .pill,
    .done,
    .lock {
      position: absolute;
      top: 8px;
      font-size: 12px;
      font-weight: 700;
      padding: 2px 10px;
      border-radius: 999px;
      background: rgba(0, 0, 0, 0.65);
      color: #fff;
    }
    .pill {
      left: 8px;
    }
    .done,
    .lock {
      right: 8px;
    }
    .body {
      display: flex;
      flex-direction: column;
      gap: 6px;
      padding: 12px 14px 14px;
    }
    .title {
      font-weight: 700;
    }
    .description,
    .muted {
      color: var(--text-secondary);
      font-size: 14px;
    }
    .progress {
      height: 6px;
      border-radius: 3px;
      background: var(--bg-input);
      overflow: hidden;
    }
    .bar {
      display: block;
      height: 100%;
      background: var(--accent-blue);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CommunityCoursesTabComponent {
  readonly courses = input.required<CommunityCourseCard[]>();
  readonly open = output<CommunityCourseCard>();
  readonly locked = output<void>();

  protected cover(course: CommunityCourseCard, position: number): string {
    return courseCoverGradient(course.heroColor, position);
  }

  protected progress(course: CommunityCourseCard): number | null {
    const done = course.completedLessonCount ?? 0;
    if (course.isLocked || done < 1 || course.lessonCount < 1) return null;
    return Math.min(100, Math.round((done / course.lessonCount) * 100));
  }

  protected choose(course: CommunityCourseCard): void {
    if (course.isLocked) this.locked.emit();
    else this.open.emit(course);
  }
}
