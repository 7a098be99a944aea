import { ChangeDetectionStrategy, Component, computed, DestroyRef, ElementRef, inject, signal } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { ActivatedRoute, Router } from '@angular/router';
import { settle } from '../../core/api/request-state';
import { DesktopShellService } from '../../core/desktop/desktop-shell.service';
import { SafeHtmlPipe } from '../../core/html/safe-html.pipe';
import { ShellState } from '../../core/main/shell-state.service';
import { MEDIA_PAGE_STYLES } from '../media/media-page-styles';
import { MuxPlayerComponent } from '../shared/mux-player.component';
import { SCROLLING_PAGE_STYLES } from '../shared/scrolling-page-styles';
import { CertificateSaving } from './certificate-saving';
import { COURSE_PAGE_STYLES } from './course-page-styles';
import { CourseLessonItem, MemberLesson, readMemberCourse, readMemberLesson } from './course-records';
import {
  certificateDate,
  certificateMemberName,
  completedPostText,
  completesCourse,
  flatLessons,
  isVideoReady,
  publicAddress,
  shareOnLinkedInAddress,
  shareOnXAddress,
} from './course-rules';
import { CoursesApi } from './courses.api';
import { CourseRefusalComponent } from './course-refusal.component';
import { LessonResourcesComponent } from './lesson-resources.component';

/** Who presents a certificate made here when the community's name is not at hand. */
const FALLBACK_COMMUNITY_NAME = 'Nestwick Community';

interface LessonStep {
  lesson: CourseLessonItem;
  number: number;
}

/** One lesson of a course: video, content, resources, completion, the way on, and the course's end. */
@Component({
  selector: 'app-lesson-view',
  imports: [MuxPlayerComponent, SafeHtmlPipe, CourseRefusalComponent, LessonResourcesComponent],
  template: `
    <div class="page">
      <header class="top">
        <button type="button" class="icon-button" aria-label="Back to the course" (click)="backToCourse()">←</button>
        <div class="titles">
          @if (courseTitle()) {
            <button type="button" class="course-link" (click)="backToCourse()">{{ courseTitle() }}</button>
          }
          <span class="lesson-title">{{ lesson()?.title }}</span>
        </div>
        @if (flat().length > 0) {
          <span class="counter">{{ index() + 1 }} / {{ flat().length }}</span>
        }
        <button type="button" class="icon-button" aria-label="All lessons" [attr.aria-expanded]="drawerOpen()" (click)="drawerOpen.set(!drawerOpen())">☰</button>
      </header>
      @if (flat().length > 0) {
        <span class="strip" role="progressbar" aria-label="Position in the course" aria-valuemin="0" aria-valuemax="100" [attr.aria-valuenow]="stripPercent()">
          <span class="strip-fill" [style.width.%]="stripPercent()"></span>
        </span>
      }

      @if (loading()) {
        <p class="state" aria-busy="true"><span class="spinner" aria-hidden="true"></span> Loading lesson...</p>
      } @else if (error()) {
        <app-course-refusal [message]="error()" [membershipCommunityId]="forbidden() ? communityId() : null" />
      } @else if (lesson(); as lesson) {
        <article class="lesson">
          <h1>{{ lesson.title }}</h1>
          @if (lesson.muxPlaybackId && videoReady(lesson)) {
            <app-mux-player [playbackId]="lesson.muxPlaybackId" [title]="lesson.title" />
          }
          @if (lesson.content) {
            <div class="rich-content content" [innerHTML]="lesson.content | safeHtml"></div>
          }
          @if (lesson.resources.length > 0) {
            <section class="resources" aria-labelledby="lesson-resources-heading">
              <h2 id="lesson-resources-heading">Lesson Resources</h2>
              <app-lesson-resources [resources]="lesson.resources" />
            </section>
          }
          <button type="button" class="complete" [class.done]="completed()" [attr.aria-pressed]="completed()" [disabled]="toggling()" (click)="toggleComplete()">
            {{ completed() ? ' Completed ' : ' Mark as Complete ' }}
          </button>
          @if (previous() || next()) {
            <nav class="steps" aria-label="Lessons">
              @if (previous(); as step) {
                <button type="button" class="step previous" (click)="open(step.lesson)">
                  <span class="step-kind">Previous</span>
                  <span class="step-number">Lesson {{ step.number }}</span>
                  <span class="step-title">{{ step.lesson.title }}</span>
                </button>
              } @else {
                <span></span>
              }
              @if (next(); as step) {
                <button type="button" class="step next" (click)="open(step.lesson)">
                  <span class="step-kind">Next</span>
                  <span class="step-number">Lesson {{ step.number }}</span>
                  <span class="step-title">{{ step.lesson.title }}</span>
                </button>
              }
            </nav>
          }
        </article>
      }
    </div>

    @if (drawerOpen()) {
      <div class="drawer-backdrop" (click)="drawerOpen.set(false)"></div>
      <aside class="drawer" aria-labelledby="drawer-heading">
        <div class="drawer-head">
          <h2 id="drawer-heading">{{ courseTitle() }}</h2>
          <button type="button" class="icon-button" aria-label="Close" (click)="drawerOpen.set(false)">×</button>
        </div>
        <ol class="drawer-list">
          @for (item of flat(); track item.id; let i = $index) {
            <li>
              <button type="button" class="row" [class.active]="i === index()" [attr.aria-current]="i === index() ? 'step' : null" (click)="chooseFromDrawer(item)">
                <span class="circle" [class.done]="item.isCompleted">{{ item.isCompleted ? '✓' : i + 1 }}</span>
                <span class="row-title">{{ item.title }}</span>
              </button>
            </li>
          }
        </ol>
      </aside>
    }

    @if (dialogOpen()) {
      <div class="nw-dialog-backdrop" (click)="closeDialog()">
        <div class="dialog nw-card" role="dialog" aria-modal="true" aria-labelledby="completed-heading" (click)="$event.stopPropagation()">
          <button type="button" class="icon-button close" aria-label="Close" (click)="closeDialog()">×</button>
          <div class="celebrate" aria-hidden="true">🎉</div>
          <h2 id="completed-heading">Course Completed!</h2>
          <p>Congratulations! You've completed all lessons in</p>
          <p class="dialog-course">{{ courseTitle() }}</p>
          <p class="muted">Download your certificate or share your achievement.</p>
          <div class="dialog-actions">
            <button type="button" class="nw-button primary" [disabled]="saving.busy()" (click)="downloadCertificate()"> Download Certificate </button>
            <button type="button" class="nw-button" (click)="shareOnX()"> Share on X </button>
            <button type="button" class="nw-button" (click)="shareOnLinkedIn()"> Share on LinkedIn </button>
          </div>
          @if (saving.notice.text(); as notice) {
            <p class="notice" [class.error]="saving.failed()" role="status">{{ notice }}</p>
          }
          <button type="button" class="nw-button continue" (click)="closeDialog()">Continue Browsing</button>
        </div>
      </div>
    }
  `,
  styles: `
    ${SCROLLING_PAGE_STYLES}
    ${MEDIA_PAGE_STYLES}
    ${COURSE_PAGE_STYLES}
    .page {
      max-width: 900px;
      text-align: left;
      padding-top: 12px;
    }
    .top {
      display: flex;
      align-items: center;
      gap: 12px;
    }
    .icon-button {
      border: 1px solid var(--border-color);
      background: var(--bg-input);
      color: var(--text-primary);
      border-radius: 8px;
      width: 36px;
      height: 36px;
      font-size: 18px;
      cursor: pointer;
      flex: 0 0 auto;
    }
    .titles {
      flex: 1 1 auto;
      min-width: 0;
      display: flex;
      flex-direction: column;
    }
    .course-link {
      border: none;
      background: none;
      padding: 0;
      color: var(--text-secondary);
      font-size: 13px;
      cursor: pointer;
      text-align: left;
      overflow-wrap: anywhere;
    }
    .course-link:hover {
      color: var(--text-primary);
    }
    .lesson-title {
      font-weight: 700;
      overflow: hidden;
      text-overflow: ellipsis;
      white-space: nowrap;
    }
    .counter {
      color: var(--text-secondary);
      font-size: 14px;
      font-variant-numeric: tabular-nums;
    }
    .strip {
      display: block;
      height: 4px;
      margin: 10px 0 0;
      border-radius: 2px;
      background: var(--bg-input);
      overflow: hidden;
    }
    .strip-fill {
      display: block;
      height: 100%;
      background: var(--accent-blue);
    }
    .lesson h1 {
      font-size: 26px;
      margin: 20px 0 14px;
      overflow-wrap: anywhere;
    }
    .content {
      margin-top: 16px;
    }
    .resources {
      margin-top: 24px;
    }
    .resources h2 {
      font-size: 17px;
      margin: 0 0 10px;
    }
    .complete {
      margin-top: 24px;
      border: 1px solid var(--accent-blue);
      background: var(--accent-blue);
      color: #fff;
      border-radius: 8px;
      padding: 10px 20px;
      font-weight: 700;
      font-size: 15px;
      cursor: pointer;
    }
    .complete.done {
      background: var(--success-green);
      border-color: var(--success-green);
    }
    .complete:disabled {
      opacity: 0.7;
      cursor: progress;
    }
    .steps {
      display: flex;
      justify-content: space-between;
      gap: 12px;
      margin-top: 28px;
      padding-top: 16px;
      border-top: 1px solid var(--border-color);
    }
    .step {
      display: flex;
      flex-direction: column;
      gap: 2px;
      max-width: 48%;
      padding: 10px 14px;
      border: 1px solid var(--border-color);
      border-radius: 8px;
      background: var(--bg-elevated);
      color: var(--text-primary);
      font: inherit;
      cursor: pointer;
      text-align: left;
    }
    .step.next {
      margin-left: auto;
      text-align: right;
    }
    .step:hover {
      border-color: var(--accent-blue);
    }
    .step-kind {
      font-size: 12px;
      color: var(--text-secondary);
      text-transform: uppercase;
      letter-spacing: 0.04em;
    }
    .step-number {
      font-size: 13px;
      color: var(--accent-blue);
      font-weight: 700;
    }
    .step-title {
      overflow-wrap: anywhere;
    }
    .drawer-backdrop {
      position: fixed;
      inset: 0;
      background: rgba(0, 0, 0, 0.4);
      /* Above the shell's bars, as the app's dialogs are. */
      z-index: 1000;
    }
    .drawer {
      position: fixed;
      top: 0;
      right: 0;
      bottom: 0;
      width: min(360px, 90vw);
      z-index: 1001;
      background: var(--bg-secondary);
      border-left: 1px solid var(--border-color);
      display: flex;
      flex-direction: column;
      padding: 16px;
      box-sizing: border-box;
    }
    .drawer-head {
      display: flex;
      align-items: center;
      gap: 8px;
      margin-bottom: 12px;
    }
    .drawer-head h2 {
      flex: 1 1 auto;
      margin: 0;
      font-size: 17px;
      overflow-wrap: anywhere;
    }
    .drawer-list {
      list-style: none;
      margin: 0;
      padding: 0;
      overflow-y: auto;
      display: flex;
      flex-direction: column;
      gap: 6px;
    }
    .dialog {
      position: relative;
      width: min(540px, 92vw);
      padding: 28px 24px;
      box-sizing: border-box;
    }
    .dialog .close {
      position: absolute;
      top: 12px;
      right: 12px;
    }
    .celebrate {
      font-size: 44px;
    }
    .dialog h2 {
      margin: 8px 0;
    }
    .dialog p {
      margin: 6px 0;
    }
    .dialog-course {
      font-weight: 700;
      font-size: 18px;
      overflow-wrap: anywhere;
    }
    .muted {
      color: var(--text-secondary);
      font-size: 14px;
    }
    .dialog-actions {
      display: flex;
      flex-wrap: wrap;
      justify-content: center;
      gap: 8px;
      margin-top: 14px;
    }
    .continue {
      margin-top: 14px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class LessonViewPage {
  private readonly courses = inject(CoursesApi);
  private readonly router = inject(Router);
  private readonly shell = inject(ShellState);
  private readonly desktop = inject(DesktopShellService);
  private readonly host: ElementRef<HTMLElement> = inject(ElementRef);

  protected readonly communityId = signal('');
  protected readonly courseId = signal('');
  protected readonly lesson = signal<MemberLesson | null>(null);
  protected readonly loading = signal(true);
  protected readonly error = signal('');
  protected readonly forbidden = signal(false);
  protected readonly completed = signal(false);
  protected readonly toggling = signal(false);
  protected readonly courseTitle = signal('');
  protected readonly instructor = signal<string | undefined>(undefined);
  protected readonly flat = signal<CourseLessonItem[]>([]);
  protected readonly index = signal(0);
  protected readonly previous = signal<LessonStep | null>(null);
  protected readonly next = signal<LessonStep | null>(null);
  protected readonly drawerOpen = signal(false);
  protected readonly dialogOpen = signal(false);
  protected readonly saving = new CertificateSaving();
  protected readonly videoReady = isVideoReady;
  protected readonly stripPercent = computed(() => {
    const total = this.flat().length;
    return total > 0 ? Math.round(((this.index() + 1) / total) * 100) : 0;
  });

  /** Bumped per load: answers for a lesson no longer shown are dropped. */
  private loadGeneration = 0;

  constructor() {
    inject(ActivatedRoute)
      .paramMap.pipe(takeUntilDestroyed())
      .subscribe((params) => {
        const communityId = params.get('id');
        const courseId = params.get('courseId');
        const lessonId = params.get('lessonId');
        if (communityId && courseId && lessonId) void this.load(communityId, courseId, lessonId);
      });
    inject(DestroyRef).onDestroy(() => this.saving.dispose());
  }

  private async load(communityId: string, courseId: string, lessonId: string): Promise<void> {
    const generation = ++this.loadGeneration;
    this.communityId.set(communityId);
    this.courseId.set(courseId);
    this.loading.set(true);
    this.error.set('');
    this.forbidden.set(false);
    this.lesson.set(null);
    this.completed.set(false);
    this.toggling.set(false);
    this.courseTitle.set('');
    this.instructor.set(undefined);
    this.flat.set([]);
    this.index.set(0);
    this.previous.set(null);
    this.next.set(null);
    this.drawerOpen.set(false);
    this.dialogOpen.set(false);

    const [lessonOutcome, courseOutcome] = await Promise.all([
      settle(this.courses.getMemberLesson(communityId, lessonId), (answer) => answer.lesson ?? null, {
        fallback: 'Lesson not found',
        errorFallback: 'Failed to load lesson',
      }),
      // Without the course the lesson still works, only without its place in the course.
      settle(this.courses.getMemberCourse(communityId, courseId), (answer) => answer.course ?? null, { fallback: '' }),
    ]);
    if (generation !== this.loadGeneration) return;
    this.loading.set(false);

    if (!lessonOutcome.ok || !lessonOutcome.value) {
      this.error.set(lessonOutcome.ok ? 'Lesson not found' : lessonOutcome.message);
      this.forbidden.set(!lessonOutcome.ok && lessonOutcome.kind === 'forbidden');
    } else {
      const lesson = readMemberLesson(lessonOutcome.value);
      this.lesson.set(lesson);
      this.completed.set(lesson.isCompleted === true);
    }

    if (courseOutcome.ok && courseOutcome.value) {
      const course = readMemberCourse(courseOutcome.value);
      const completedIds = new Set(course.completedLessonIds);
      this.courseTitle.set(course.title);
      this.instructor.set(course.instructorName || course.createdByName || undefined);
      const flat = flatLessons(course).map((item) => ({ ...item, isCompleted: item.isCompleted === true || completedIds.has(item.id) }));
      this.flat.set(flat);
      const found = flat.findIndex((item) => item.id === lessonId);
      const index = found < 0 ? 0 : found;
      this.index.set(index);
      this.previous.set(index > 0 ? { lesson: flat[index - 1]!, number: index } : null);
      this.next.set(index + 1 < flat.length ? { lesson: flat[index + 1]!, number: index + 2 } : null);
    }
    this.host.nativeElement.scrollTo?.({ top: 0 });
  }

  protected async toggleComplete(): Promise<void> {
    const lesson = this.lesson();
    if (!lesson || this.toggling()) return;
    const marking = !this.completed();
    const generation = this.loadGeneration;
    this.toggling.set(true);
    const call = marking ? this.courses.markLessonComplete(this.communityId(), lesson.id) : this.courses.unmarkLessonComplete(this.communityId(), lesson.id);
    const outcome = await settle(call, () => true, { fallback: '' });
    if (generation !== this.loadGeneration) return;
    this.toggling.set(false);
    if (!outcome.ok) return;
    const endsCourse = marking && completesCourse(this.flat(), lesson.id);
    this.completed.set(marking);
    this.flat.update((flat) => flat.map((item) => (item.id === lesson.id ? { ...item, isCompleted: marking } : item)));
    if (endsCourse) this.dialogOpen.set(true);
  }

  protected open(item: CourseLessonItem): void {
    void this.router.navigate(['/app/community', this.communityId(), 'course', this.courseId(), 'lesson', item.id]);
  }

  protected chooseFromDrawer(item: CourseLessonItem): void {
    this.drawerOpen.set(false);
    this.open(item);
  }

  protected backToCourse(): void {
    void this.router.navigate(['/app/community', this.communityId(), 'course', this.courseId()]);
  }

  protected closeDialog(): void {
    this.dialogOpen.set(false);
  }

  protected downloadCertificate(): void {
    void this.saving.save({
      memberName: certificateMemberName(this.shell.user()),
      courseTitle: this.courseTitle(),
      communityName: this.communityName(),
      instructorName: this.instructor(),
      completionDate: certificateDate(null),
    });
  }

  protected shareOnX(): void {
    this.desktop.openUrl(shareOnXAddress(`${completedPostText(this.courseTitle())} 🎓`, publicAddress()));
  }

  protected shareOnLinkedIn(): void {
    this.desktop.openUrl(shareOnLinkedInAddress(publicAddress()));
  }

  /** The shell's open community names the presenter when it is this lesson's community. */
  private communityName(): string {
    const home = this.shell.communityHomeData();
    return home && home.id === this.communityId() && home.name ? home.name : FALLBACK_COMMUNITY_NAME;
  }
}
