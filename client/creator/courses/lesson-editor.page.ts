import { ChangeDetectionStrategy, Component, computed, DestroyRef, effect, inject, signal, untracked } from '@angular/core';
import { ActivatedRoute, Router } from '@angular/router';
import { firstValueFrom } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { inputValue } from '../../core/forms/input-value';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { ShellState } from '../../core/main/shell-state.service';
import { openWithFirstAdminCommunity } from '../shared/first-admin-community';
import { RichEditorComponent } from '../shared/rich-editor.component';
import { VideoUploadComponent } from '../shared/video-upload.component';
import { LESSON_VIDEO_TEXTS, VideoUploadFlow } from '../shared/video-upload-flow';
import { LESSON_VIDEO_POLLING } from '../shared/video-status-poller';
import { lessonSaveProblem } from './course-editor-rules';
import { COURSE_EDITOR_STYLES } from './course-editor.styles';
import { EditorTopBarComponent } from './editor-top-bar.component';
import { CourseResourcesComponent } from './course-resources.component';
import { CourseResource, CourseStatus, CreatorLesson, LessonBody } from './creator-course-records';
import { CreatorCoursesApi } from './creator-courses.api';
import { ResourceUploads } from './resource-uploads';

interface SectionChoice {
  id: string;
  title: string;
}

@Component({
  selector: 'app-lesson-editor',
  imports: [EditorTopBarComponent, CourseResourcesComponent, RichEditorComponent, VideoUploadComponent],
  template: `
    <div class="editor-page">
      <app-editor-top-bar
        backLabel="Course"
        backTitle="Back to course"
        [saving]="saving()"
        [blocked]="blocked()"
        [publishLabel]="publishLabel()"
        [error]="error()"
        (back)="back()"
        (saveDraft)="save(false)"
        (publish)="save(true)"
        (dismiss)="error.set('')"
      />

      @if (loading()) {
        <p class="state" role="status"><span class="spinner" aria-hidden="true"></span> Loading lesson...</p>
      } @else {
        <div class="layout" [class.with-side]="!!lessonId()">
          <div class="column">
            <div class="title-row">
              <input class="nw-input title" name="title" aria-label="Lesson title" placeholder="Lesson title..." [value]="title()" (input)="title.set(value($event))" />
              <select class="nw-input status" name="status" aria-label="Status" (change)="status.set(+value($event))">
                <option value="0" [selected]="status() === 0">Draft</option>
                <option value="1" [selected]="status() === 1">Published</option>
                <option value="2" [selected]="status() === 2">Archived</option>
              </select>
            </div>
            @if (sections().length) {
              <label class="field">
                <span>Section</span>
                <select class="nw-input" name="section" (change)="groupId.set(value($event))">
                  <option value="" [selected]="!groupId()">No section</option>
                  @for (section of sections(); track section.id) {
                    <option [value]="section.id" [selected]="groupId() === section.id">{{ section.title }}</option>
                  }
                </select>
              </label>
            }
            <section class="video-area" aria-label="Lesson video">
              @if (lessonId()) {
                <app-video-upload [flow]="video" [recordHasId]="true" (fileChosen)="chooseVideo($event)" />
              } @else {
                <p class="save-first">Save the lesson first, then upload a video</p>
              }
            </section>
            <app-rich-editor
              [content]="content()"
              placeholder="Write your lesson content..."
              [enableImages]="true"
              [communityId]="communityId()"
              (contentChange)="content.set($event)"
            />
          </div>
          @if (lessonId()) {
            <div class="column">
              <app-course-resources
                heading="Lesson Resources"
                description="Attach downloadable files for this lesson"
                [resources]="resources.list()"
                [uploading]="resources.uploading()"
                (fileChosen)="uploadResource($event)"
                (deleteResource)="deleteResource($event)"
              />
            </div>
          }
        </div>
      }
    </div>
  `,
  styles: [
    COURSE_EDITOR_STYLES,
    `
      .layout {
        display: grid;
        grid-template-columns: minmax(0, 1fr);
        gap: 20px;
        margin-top: 20px;
        align-items: start;
      }
      .layout.with-side {
        grid-template-columns: minmax(0, 1fr) 320px;
      }
      .title-row {
        display: flex;
        gap: 10px;
        flex-wrap: wrap;
      }
      .title {
        flex: 1 1 180px;
        font-size: 18px;
        font-weight: 600;
      }
      .status {
        flex: 0 0 150px;
      }
      .save-first {
        margin: 0;
        padding: 24px 16px;
        text-align: center;
        border: 2px dashed var(--border-color);
        border-radius: 12px;
        color: var(--text-secondary);
      }
      @media (max-width: 900px) {
        .layout.with-side {
          grid-template-columns: minmax(0, 1fr);
        }
      }
    `,
  ],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class LessonEditorPage {
  private readonly api = inject(CreatorCoursesApi);
  private readonly shell = inject(ShellState);
  private readonly dialogs = inject(ShellDialogs);
  private readonly route = inject(ActivatedRoute);
  private readonly router = inject(Router);

  protected readonly value = inputValue;

  protected readonly communityId = signal<string | null>(null);
  protected readonly courseId = signal<string | null>(null);
  protected readonly lessonId = signal<string | null>(null);
  protected readonly title = signal('');
  protected readonly content = signal('');
  protected readonly status = signal<number>(CourseStatus.Draft);
  private readonly savedStatus = signal<number>(CourseStatus.Draft);
  protected readonly groupId = signal('');
  protected readonly sections = signal<SectionChoice[]>([]);
  protected readonly resources = new ResourceUploads();

  protected readonly loading = signal(false);
  protected readonly saving = signal(false);
  protected readonly error = signal('');

  protected readonly video = new VideoUploadFlow(LESSON_VIDEO_POLLING, LESSON_VIDEO_TEXTS);

  protected readonly blocked = computed(() => this.saving() || this.loading() || this.title().trim() === '');
  protected readonly publishLabel = computed(() => (this.lessonId() && this.savedStatus() === CourseStatus.Published ? ' Update ' : ' Publish '));

  constructor() {
    openWithFirstAdminCommunity(this.shell, (communityId) => this.open(communityId));
    effect(() => {
      const message = this.video.error();
      if (message) untracked(() => this.error.set(message));
    });
    inject(DestroyRef).onDestroy(() => this.video.destroy());
  }

  private open(communityId: string): void {
    this.communityId.set(communityId);
    const params = this.route.snapshot.paramMap;
    const lessonId = params.get('lessonId');
    const courseId = params.get('courseId');
    if (courseId) {
      this.courseId.set(courseId);
      this.groupId.set(this.route.snapshot.queryParamMap.get('groupId') ?? '');
      void this.loadSections(communityId, courseId);
    } else if (lessonId) {
      this.lessonId.set(lessonId);
      this.bindVideo();
      void this.loadLesson(communityId, lessonId);
    }
  }

  private async loadLesson(communityId: string, lessonId: string): Promise<void> {
    this.loading.set(true);
    const outcome = await settle(this.api.getLesson(communityId, lessonId), (answer) => answer.lesson ?? null, { fallback: 'Failed to load lesson' });
    this.loading.set(false);
    if (!outcome.ok || !outcome.value) {
      this.error.set('Failed to load lesson');
      return;
    }
    this.fill(outcome.value);
    const courseId = outcome.value.courseId;
    if (courseId) void this.loadSections(communityId, courseId);
  }

  private fill(lesson: CreatorLesson): void {
    this.title.set(lesson.title ?? '');
    this.content.set(lesson.content ?? '');
    const status = typeof lesson.status === 'number' ? lesson.status : CourseStatus.Draft;
    this.status.set(status);
    this.savedStatus.set(status);
    this.courseId.set(lesson.courseId ?? null);
    this.groupId.set(lesson.lessonGroupId ?? '');
    this.resources.list.set(Array.isArray(lesson.resources) ? lesson.resources : []);
    this.video.load(lesson);
  }

  private async loadSections(communityId: string, courseId: string): Promise<void> {
    const outcome = await settle(this.api.getCourse(communityId, courseId), (answer) => answer.course?.lessonGroups ?? [], { fallback: '' });
    if (!outcome.ok) {
      console.error('[Lesson editor] the course sections could not be read:', outcome.message);
      return;
    }
    this.sections.set(outcome.value.map((group) => ({ id: group.id, title: group.title })));
  }

  protected back(): void {
    const courseId = this.courseId();
    void (courseId ? this.router.navigate(['/app/admin/courses/edit', courseId]) : this.router.navigateByUrl('/app/admin/courses'));
  }

  protected async chooseVideo(file: File): Promise<void> {
    const verdict = this.video.accept(file);
    if (verdict === 'ignored' || this.video.uploading()) return;
    if (verdict) {
      this.error.set(verdict);
      return;
    }
    if (!this.lessonId()) {
      this.error.set('Save the lesson first before uploading a video');
      return;
    }
    await this.video.start(file);
  }

  protected uploadResource(file: File): void {
    const communityId = this.communityId();
    const courseId = this.courseId();
    const lessonId = this.lessonId();
    if (!lessonId) {
      this.error.set('Save the lesson first before uploading resources');
      return;
    }
    if (!communityId || !courseId) return;
    void this.resources.upload(this.api.uploadLessonResource(communityId, courseId, lessonId, file), (message) => this.error.set(message));
  }

  protected async deleteResource(resource: CourseResource): Promise<void> {
    const communityId = this.communityId();
    const courseId = this.courseId();
    if (!communityId || !courseId) return;
    await this.resources.remove(this.dialogs, () => this.api.deleteCourseResource(communityId, courseId, resource.id), resource);
  }

  protected async save(publish: boolean): Promise<void> {
    const communityId = this.communityId();
    const courseId = this.courseId();
    if (this.saving() || this.loading() || !communityId || !courseId) return;
    const problem = lessonSaveProblem(this.title());
    if (problem) {
      this.error.set(problem);
      return;
    }
    if (publish) this.status.set(CourseStatus.Published);
    const body: LessonBody = { title: this.title(), content: this.content(), status: this.status() };
    if (this.groupId()) body.lessonGroupId = this.groupId();
    const lessonId = this.lessonId();
    this.saving.set(true);
    this.error.set('');
    if (lessonId) {
      const outcome = await settle(this.api.updateLesson(communityId, courseId, lessonId, body), () => true, { fallback: 'Failed to save lesson' });
      this.saving.set(false);
      if (!outcome.ok) this.error.set(outcome.message);
      else this.savedStatus.set(body.status);
      return;
    }
    const outcome = await settle(this.api.createLesson(communityId, courseId, body), (answer) => answer.lesson?.id ?? '', { fallback: 'Failed to create lesson' });
    this.saving.set(false);
    if (!outcome.ok || !outcome.value) {
      this.error.set(outcome.ok ? 'Failed to create lesson' : outcome.message);
      return;
    }
    this.savedStatus.set(body.status);
    this.lessonId.set(outcome.value);
    this.bindVideo();
    // The address names the lesson without a new history entry, and the page stays.
    void this.router.navigate(['/app/admin/courses/lesson/edit', outcome.value], { replaceUrl: true });
  }

  private bindVideo(): void {
    const communityId = this.communityId();
    const lessonId = this.lessonId();
    if (!communityId || !lessonId) return;
    this.video.bind({
      uploadUrl: async () => {
        const outcome = await settle(this.api.getMuxUploadUrl(communityId, lessonId), (answer) => answer.uploadUrl ?? '', { fallback: 'Failed to get upload URL' });
        return outcome.ok && outcome.value ? { ok: true, url: outcome.value } : { ok: false, message: outcome.ok ? 'Failed to get upload URL' : outcome.message };
      },
      markComplete: () => {
        this.api.markUploadComplete(communityId, lessonId).subscribe({
          next: (answer) => console.info('[Lesson editor] upload complete told:', answer?.success),
          error: (error: unknown) => console.error('[Lesson editor] upload complete not told:', error),
        });
      },
      resetStatus: () => {
        this.api.resetVideoStatus(communityId, lessonId).subscribe({
          error: () => this.error.set('Failed to reset video on server, but you can try uploading again'),
        });
      },
      readStatus: async () => {
        try {
          const answer = await firstValueFrom(this.api.getLesson(communityId, lessonId));
          return answer?.success === true && answer.lesson ? answer.lesson : null;
        } catch (error) {
          console.error('[Lesson editor] a video status check failed:', error);
          return null;
        }
      },
    });
  }
}
