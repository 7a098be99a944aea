import { NgTemplateOutlet } from '@angular/common';
import { ChangeDetectionStrategy, Component, computed, DestroyRef, inject, signal } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { ActivatedRoute, Router } from '@angular/router';
import { settle } from '../../core/api/request-state';
import { DesktopShellService } from '../../core/desktop/desktop-shell.service';
import { ShellState } from '../../core/main/shell-state.service';
import { MEDIA_PAGE_STYLES } from '../media/media-page-styles';
import { SCROLLING_PAGE_STYLES } from '../shared/scrolling-page-styles';
import { CertificateSaving } from './certificate-saving';
import { CourseLessonItem, MemberCourse, readMemberCourse } from './course-records';
import {
  certificateDate,
  certificateMemberName,
  completedPostText,
  continueLesson,
  HERO_ACTION_LABELS,
  heroAction,
  isVideoReady,
  lessonCount,
  lessonDurationText,
  plural,
  publicAddress,
  sectionsWithLessons,
  shareOnLinkedInAddress,
  shareOnXAddress,
  startLesson,
  totalDurationText,
  totalVideoSeconds,
  videoCount,
} from './course-rules';
import { COURSE_PAGE_STYLES } from './course-page-styles';
import { CoursesApi } from './courses.api';
import { CourseRefusalComponent } from './course-refusal.component';
import { LessonResourcesComponent } from './lesson-resources.component';

const DEFAULT_HERO_COLOR = '#5865f2';

/** A course's overview: hero with progress, lessons by section, resources and the certificate. */
@Component({
  selector: 'app-course-view',
  imports: [NgTemplateOutlet, CourseRefusalComponent, LessonResourcesComponent],
  template: `
    <div class="page">
      <button type="button" class="back" (click)="back()">← Back to Courses</button>

      @if (loading()) {
        <p class="state" aria-busy="true"><span class="spinner" aria-hidden="true"></span> Loading course...</p>
      } @else if (error()) {
        <app-course-refusal [message]="error()" [membershipCommunityId]="forbidden() ? communityId() : null" />
      } @else if (course(); as course) {
        <header class="hero" [style.background-color]="course.heroColor || defaultHeroColor" [style.background-image]="heroImage(course)">
          <div class="hero-text">
            <h1>{{ course.title }}</h1>
            @if (course.description) {
              <p class="hero-description">{{ course.description }}</p>
            }
            @if (action(); as action) {
              <button type="button" class="hero-button" [class.done]="action === 'completed'" [disabled]="action === 'completed'" (click)="heroClick()">
                {{ actionLabels[action] }}
              </button>
            }
          </div>
        </header>

        <div class="stats">
          <span>📚{{ ' ' + plural(total(), 'lesson', 'lessons') }}</span>
          @if (sections().length > 0) {
            <span>🗂️{{ ' ' + plural(sections().length, 'section', 'sections') }}</span>
          }
          @if (videos() > 0) {
            <span>🎬{{ ' ' + plural(videos(), 'video', 'videos') }}</span>
          }
          @if (duration()) {
            <span>⏱️ {{ duration() }}</span>
          }
          @if (course.createdByName) {
            <span class="author">By {{ course.createdByName }}</span>
          }
        </div>
        @if (progress() > 0) {
          <div class="progress-row">
            <span class="progress" role="progressbar" aria-label="Course progress" aria-valuemin="0" aria-valuemax="100" [attr.aria-valuenow]="progress()">
              <span class="bar" [style.width.%]="progress()"></span>
            </span>
            <span class="progress-text">{{ progress() }}% complete </span>
          </div>
        }

        <div class="layout" [class.with-sidebar]="!!course.description">
          <main class="main" aria-labelledby="lessons-heading">
            <h2 id="lessons-heading">Lessons</h2>
            @if (total() === 0) {
              <p class="empty">No lessons available yet.</p>
            } @else {
              @for (section of sections(); track section.id) {
                <section class="group">
                  <button type="button" class="group-head" [attr.aria-expanded]="!collapsed().has(section.id)" (click)="toggleSection(section.id)">
                    <span class="accent" aria-hidden="true"></span>
                    <span class="group-title">{{ section.title }}</span>
                    <span class="group-count">{{ plural(section.lessons.length, 'lesson', 'lessons') }}</span>
                    <span class="chevron" aria-hidden="true">{{ collapsed().has(section.id) ? '▸' : '▾' }}</span>
                  </button>
                  @if (!collapsed().has(section.id)) {
                    <ol class="rows">
                      @for (lesson of section.lessons; track lesson.id; let i = $index) {
                        <li [style.animation-delay.ms]="i * 50">
                          <ng-container *ngTemplateOutlet="row; context: { $implicit: lesson, position: i + 1 }" />
                        </li>
                      }
                    </ol>
                  }
                </section>
              }
              @if (course.lessons.length > 0) {
                <ol class="rows loose">
                  @for (lesson of course.lessons; track lesson.id; let i = $index) {
                    <li [style.animation-delay.ms]="i * 50">
                      <ng-container *ngTemplateOutlet="row; context: { $implicit: lesson, position: i + 1 }" />
                    </li>
                  }
                </ol>
              }
            }

            @if (course.isCompleted) {
              <section class="certificate nw-card" aria-labelledby="certificate-heading">
                <div class="medal" aria-hidden="true">🎓</div>
                <h2 id="certificate-heading">Certificate Earned!</h2>
                <p>You've completed all lessons in this course.</p>
                <div class="certificate-actions">
                  <button type="button" class="nw-button primary" [disabled]="saving.busy()" (click)="downloadCertificate()"> Download Certificate </button>
                  <button type="button" class="nw-button" (click)="shareOnX()"> Share on X </button>
                  <button type="button" class="nw-button" (click)="shareOnLinkedIn()"> Share on LinkedIn </button>
                </div>
                @if (saving.notice.text(); as notice) {
                  <p class="notice" [class.error]="saving.failed()" role="status">{{ notice }}</p>
                }
              </section>
            }
          </main>

          @if (course.description) {
            <aside class="sidebar" aria-labelledby="about-heading">
              <div class="side-card">
                <h2 id="about-heading">About This Course</h2>
                <p class="about">{{ course.description }}</p>
                @if (course.createdByName) {
                  <p class="muted">By {{ course.createdByName }}</p>
                }
                <p class="muted">{{ total() }} lessons</p>
                @if (duration()) {
                  <p class="muted">{{ duration() }}</p>
                }
              </div>
              @if (course.resources.length > 0) {
                <div class="side-card">
                  <h2>Course Resources</h2>
                  <app-lesson-resources [resources]="course.resources" />
                </div>
              }
            </aside>
          }
        </div>
      }
    </div>

    <ng-template #row let-lesson let-position="position">
      <button type="button" class="row" (click)="openLesson(lesson)">
        <span class="circle" [class.done]="isDone(lesson)" [attr.aria-label]="isDone(lesson) ? 'Completed' : null">{{ isDone(lesson) ? '✓' : position }}</span>
        <span class="row-title">{{ lesson.title }}</span>
        @if (videoReady(lesson)) {
          <span class="tag"> Video </span>
        }
        @if (lesson.videoDuration) {
          <span class="row-duration">{{ rowDuration(lesson.videoDuration) }}</span>
        }
        <span class="arrow" aria-hidden="true">›</span>
      </button>
    </ng-template>
  `,
  styles: `
    ${SCROLLING_PAGE_STYLES}
    ${MEDIA_PAGE_STYLES}
    ${COURSE_PAGE_STYLES}
    .page {
      max-width: 1100px;
      text-align: left;
    }
    .hero {
      margin-top: 12px;
      border-radius: 14px;
      background-size: cover;
      background-position: center;
      overflow: hidden;
    }
    .hero-text {
      padding: 36px 32px;
      background: linear-gradient(90deg, rgba(0, 0, 0, 0.55), rgba(0, 0, 0, 0.15));
      color: #fff;
    }
    .hero h1 {
      margin: 0 0 8px;
      font-size: 30px;
      overflow-wrap: anywhere;
    }
    .hero-description {
      margin: 0 0 18px;
      max-width: 640px;
      opacity: 0.92;
      overflow-wrap: anywhere;
    }
    .hero-button {
      border: none;
      border-radius: 8px;
      padding: 10px 20px;
      font-weight: 700;
      font-size: 15px;
      background: #fff;
      color: #1a1a2e;
      cursor: pointer;
    }
    .hero-button.done {
      background: var(--success-green);
      color: #fff;
      cursor: default;
    }
    .stats {
      display: flex;
      flex-wrap: wrap;
      gap: 8px 18px;
      margin: 16px 0 8px;
      color: var(--text-secondary);
      font-size: 14px;
    }
    .progress-row {
      display: flex;
      align-items: center;
      gap: 12px;
      margin-bottom: 8px;
    }
    .progress-row .progress {
      flex: 1 1 auto;
      max-width: 420px;
    }
    .progress-text {
      font-size: 14px;
      font-weight: 600;
    }
    .layout {
      display: grid;
      grid-template-columns: minmax(0, 1fr);
      gap: 24px;
      margin-top: 16px;
    }
    .layout.with-sidebar {
      grid-template-columns: minmax(0, 1fr) 300px;
    }
    @media (max-width: 900px) {
      .layout.with-sidebar {
        grid-template-columns: minmax(0, 1fr);
      }
    }
    h2 {
      font-size: 18px;
      margin: 0 0 12px;
    }
    .empty {
      color: var(--text-secondary);
    }
    .group {
      margin-bottom: 14px;
    }
    .group-head {
      display: flex;
      align-items: center;
      gap: 10px;
      width: 100%;
      padding: 10px 12px;
      border: none;
      border-radius: 8px;
      background: var(--bg-secondary);
      color: var(--text-primary);
      font: inherit;
      cursor: pointer;
      text-align: left;
    }
    .accent {
      width: 4px;
      align-self: stretch;
      border-radius: 2px;
      background: var(--accent-blue);
    }
    .group-title {
      flex: 1 1 auto;
      font-weight: 700;
      overflow-wrap: anywhere;
    }
    .group-count {
      color: var(--text-secondary);
      font-size: 13px;
    }
    .rows {
      list-style: none;
      margin: 8px 0 0;
      padding: 0;
      display: flex;
      flex-direction: column;
      gap: 6px;
    }
    .rows li {
      animation: row-in 240ms ease-out both;
    }
    @keyframes row-in {
      from {
        opacity: 0;
        transform: translateY(6px);
      }
    }
    @media (prefers-reduced-motion: reduce) {
      .rows li {
        animation: none;
      }
    }
    .certificate {
      margin-top: 20px;
      padding: 24px;
    }
    .medal {
      font-size: 40px;
    }
    .certificate-actions {
      display: flex;
      justify-content: center;
      flex-wrap: wrap;
      gap: 10px;
      margin-top: 12px;
    }
    .sidebar {
      display: flex;
      flex-direction: column;
      gap: 16px;
    }
    .side-card {
      border: 1px solid var(--border-color);
      background: var(--bg-elevated);
      border-radius: 12px;
      padding: 16px;
    }
    .about {
      white-space: pre-wrap;
      overflow-wrap: anywhere;
      margin: 0 0 10px;
    }
    .muted {
      color: var(--text-secondary);
      font-size: 14px;
      margin: 4px 0;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CourseViewPage {
  private readonly courses = inject(CoursesApi);
  private readonly router = inject(Router);
  private readonly shell = inject(ShellState);
  private readonly desktop = inject(DesktopShellService);

  protected readonly communityId = signal('');
  protected readonly course = signal<MemberCourse | null>(null);
  protected readonly loading = signal(true);
  protected readonly error = signal('');
  protected readonly forbidden = signal(false);
  protected readonly collapsed = signal<ReadonlySet<string>>(new Set());
  protected readonly saving = new CertificateSaving();

  protected readonly defaultHeroColor = DEFAULT_HERO_COLOR;
  protected readonly actionLabels = HERO_ACTION_LABELS;
  protected readonly plural = plural;
  protected readonly rowDuration = lessonDurationText;
  protected readonly videoReady = isVideoReady;

  protected readonly sections = computed(() => sectionsWithLessons(this.course()?.lessonGroups ?? []));
  protected readonly total = computed(() => {
    const course = this.course();
    return course ? lessonCount(course) : 0;
  });
  protected readonly videos = computed(() => {
    const course = this.course();
    return course ? videoCount(course) : 0;
  });
  protected readonly duration = computed(() => {
    const course = this.course();
    return course ? totalDurationText(totalVideoSeconds(course)) : '';
  });
  protected readonly progress = computed(() => Math.max(0, Math.min(100, Math.round(this.course()?.progressPercent ?? 0))));
  protected readonly action = computed(() => {
    const course = this.course();
    return course ? heroAction(course) : null;
  });
  private readonly completed = computed(() => new Set(this.course()?.completedLessonIds ?? []));

  /** Bumped per load: answers for a course no longer shown are dropped. */
  private loadGeneration = 0;

  constructor() {
    inject(ActivatedRoute)
      .paramMap.pipe(takeUntilDestroyed())
      .subscribe((params) => {
        const communityId = params.get('id');
        const courseId = params.get('courseId');
        if (communityId && courseId) void this.load(communityId, courseId);
      });
    inject(DestroyRef).onDestroy(() => this.saving.dispose());
  }

  private async load(communityId: string, courseId: string): Promise<void> {
    const generation = ++this.loadGeneration;
    this.communityId.set(communityId);
    this.loading.set(true);
    this.error.set('');
    this.forbidden.set(false);
    this.course.set(null);
    this.collapsed.set(new Set());
    const outcome = await settle(this.courses.getMemberCourse(communityId, courseId), (answer) => answer.course ?? null, {
      fallback: 'Course not found',
      errorFallback: 'Failed to load course',
    });
    if (generation !== this.loadGeneration) return;
    this.loading.set(false);
    if (!outcome.ok) {
      this.error.set(outcome.message);
      this.forbidden.set(outcome.kind === 'forbidden');
      return;
    }
    if (!outcome.value) {
      this.error.set('Course not found');
      return;
    }
    this.course.set(readMemberCourse(outcome.value));
  }

  protected heroImage(course: MemberCourse): string | null {
    return course.thumbnailUrl ? `url("${encodeURI(course.thumbnailUrl).replace(/"/g, '%22')}")` : null;
  }

  protected isDone(lesson: CourseLessonItem): boolean {
    return this.completed().has(lesson.id);
  }

  protected toggleSection(sectionId: string): void {
    const next = new Set(this.collapsed());
    if (!next.delete(sectionId)) next.add(sectionId);
    this.collapsed.set(next);
  }

  protected heroClick(): void {
    const course = this.course();
    const action = this.action();
    if (!course || !action || action === 'completed') return;
    const lesson = action === 'start' ? startLesson(course) : continueLesson(course);
    if (lesson) this.openLesson(lesson);
  }

  protected openLesson(lesson: CourseLessonItem): void {
    const course = this.course();
    if (!course) return;
    void this.router.navigate(['/app/community', this.communityId(), 'course', course.id, 'lesson', lesson.id]);
  }

  protected back(): void {
    void this.router.navigate(['/app/community', this.communityId()], { queryParams: { tab: 'courses' } });
  }

  protected downloadCertificate(): void {
    const course = this.course();
    if (!course) return;
    const instructor = course.instructorName || course.createdByName || undefined;
    void this.saving.save({
      memberName: certificateMemberName(this.shell.user()),
      courseTitle: course.title,
      communityName: course.createdByName ?? '',
      instructorName: instructor,
      completionDate: certificateDate(course.completedAt),
    });
  }

  protected shareOnX(): void {
    const course = this.course();
    if (course) this.desktop.openUrl(shareOnXAddress(completedPostText(course.title)));
  }

  protected shareOnLinkedIn(): void {
    this.desktop.openUrl(shareOnLinkedInAddress(publicAddress(this.router.url)));
  }
}
