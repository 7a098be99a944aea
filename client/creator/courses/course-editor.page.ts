import { ChangeDetectionStrategy, Component, computed, inject, signal } from '@angular/core';
import { ActivatedRoute, Router } from '@angular/router';
import { settle } from '../../core/api/request-state';
import { inputValue } from '../../core/forms/input-value';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { ShellState } from '../../core/main/shell-state.service';
import { openWithFirstAdminCommunity } from '../shared/first-admin-community';
import { CheckoutApi } from '../../community/checkout/checkout.api';
import { AccessPlan, AccessSelectorComponent } from '../shared/access-selector.component';
import { readAccessPlans } from '../shared/access-plans';
import { courseSaveProblem, DEFAULT_HERO_COLOUR, heroColourPickerValue, heroColourShown, HERO_COLOUR_PRESETS } from './course-editor-rules';
import { COURSE_EDITOR_STYLES } from './course-editor.styles';
import { EditorTopBarComponent } from './editor-top-bar.component';
import { CourseResourcesComponent } from './course-resources.component';
import { CourseStructurePanelComponent } from './course-structure-panel.component';
import { CourseStructure, readStructure } from './course-structure';
import { CourseBody, CourseResource, CourseStatus, CreatorCourse, Instructor } from './creator-course-records';
import { CreatorCoursesApi } from './creator-courses.api';
import { ResourceUploads } from './resource-uploads';

const DEFAULT_PRICE = 9.99;

@Component({
  selector: 'app-course-editor',
  imports: [EditorTopBarComponent, AccessSelectorComponent, CourseResourcesComponent, CourseStructurePanelComponent],
  template: `
    <div class="editor-page">
      <app-editor-top-bar
        backLabel=" Courses "
        [saving]="saving()"
        [blocked]="blocked()"
        [publishLabel]="publishLabel()"
        [error]="error()"
        (back)="backToList()"
        (saveDraft)="save(false)"
        (publish)="save(true)"
        (dismiss)="error.set('')"
      />

      @if (loading()) {
        <p class="state" role="status"><span class="spinner" aria-hidden="true"></span> Loading course...</p>
      } @else {
        <div class="columns">
          <div class="column">
            <section class="card" aria-labelledby="details-title">
              <h2 id="details-title">Course Details</h2>
              <label class="field">
                <span>Title</span>
                <input class="nw-input" name="title" placeholder="Course title..." [value]="title()" (input)="title.set(value($event))" />
              </label>
              <label class="field">
                <span>Description</span>
                <textarea class="nw-input" name="description" rows="3" placeholder="Brief description of the course..." [value]="description()" (input)="description.set(value($event))"></textarea>
              </label>
              <div class="field">
                <span class="field-label">Access</span>
                <app-access-selector [plans]="plans()" [(isFree)]="isFree" [(selectedPlanIds)]="planIds" [showValidation]="showAccessValidation()" />
              </div>
              <div class="field">
                <span class="field-label">One-Time Purchase</span>
                <label class="toggle-row">
                  <input type="checkbox" name="oneTimePurchase" [checked]="price() !== null" (change)="toggleShop($event)" />
                  <span>Also offer this content as a one-time purchase in the shop</span>
                </label>
                @if (price() !== null) {
                  <label class="field">
                    <span>Purchase Price ($)</span>
                    <input class="nw-input" type="number" name="price" min="0.50" step="0.01" placeholder="9.99" [value]="price()" (input)="editPrice($event)" />
                  </label>
                }
              </div>
              <label class="field">
                <span>Instructor</span>
                <select class="nw-input" name="instructor" (change)="instructorId.set(value($event))">
                  <option value="" [selected]="!instructorId()">Course Creator (default)</option>
                  @for (instructor of instructorChoices(); track instructor.id) {
                    <option [value]="instructor.id" [selected]="instructorId() === instructor.id">{{ instructor.name }}</option>
                  }
                </select>
              </label>
              <label class="field">
                <span>Status</span>
                <select class="nw-input" name="status" (change)="status.set(+value($event))">
                  <option value="0" [selected]="status() === 0">Draft</option>
                  <option value="1" [selected]="status() === 1">Published</option>
                  <option value="2" [selected]="status() === 2">Archived</option>
                </select>
              </label>
            </section>

            <section class="card" aria-labelledby="header-title">
              <h2 id="header-title">Course Header</h2>
              <p class="hint">Recommended: 1500×500px (3:1 ratio). JPG, PNG, or WEBP.</p>
              @if (thumbnailUrl(); as image) {
                <div class="header-image">
                  <img [src]="image" alt="Course header" />
                  <button type="button" class="nw-button small" (click)="thumbnailUrl.set('')">Remove</button>
                </div>
              } @else {
                <label class="nw-drop-zone" (dragover)="$event.preventDefault()" (drop)="dropThumbnail($event)">
                  <input type="file" name="headerImage" accept="image/jpeg,image/png,image/webp" aria-label="Choose a course header image" (change)="chooseThumbnail($event)" />
                  @if (thumbnailUploading()) {
                    <strong>Uploading...</strong>
                  } @else {
                    <strong>Drop an image or click to upload</strong>
                  }
                </label>
              }
            </section>

            <section class="card" aria-labelledby="colour-title">
              <h2 id="colour-title">Hero Color</h2>
              <p class="hint">Fallback color when no course header image is set.</p>
              <div class="colour-preview" [style.background]="colourShown()" aria-hidden="true"></div>
              <div class="swatches" role="group" aria-label="Preset colors">
                @for (preset of presets; track preset) {
                  <button
                    type="button"
                    class="swatch"
                    [class.chosen]="heroColor() === preset"
                    [style.background]="preset"
                    [attr.aria-label]="preset"
                    [attr.aria-pressed]="heroColor() === preset"
                    (click)="heroColor.set(preset)"
                  ></button>
                }
              </div>
              <div class="colour-inputs">
                <input type="color" name="heroColorPicker" aria-label="Pick a color" [value]="pickerValue()" (input)="heroColor.set(value($event))" />
                <input class="nw-input hex" name="heroColor" aria-label="Hex color" maxlength="7" placeholder="#5865f2" [value]="heroColor()" (input)="heroColor.set(value($event))" />
              </div>
            </section>
          </div>

          @if (courseId(); as id) {
            <div class="column">
              <app-course-resources
                heading="Course Resources"
                description="Attach files for the entire course (PDFs, worksheets, templates)"
                [resources]="resources.list()"
                [uploading]="resources.uploading()"
                (fileChosen)="uploadResource($event)"
                (deleteResource)="deleteResource($event)"
              />
              @if (structure(); as initial) {
                <app-course-structure-panel [communityId]="communityId()!" [courseId]="id" [initial]="initial" (failed)="error.set($event)" />
              }
            </div>
          }
        </div>
      }
    </div>
  `,
  styles: [
    COURSE_EDITOR_STYLES,
    `
      .header-image {
        display: flex;
        flex-direction: column;
        gap: 8px;
        align-items: flex-start;
      }
      .header-image img {
        width: 100%;
        aspect-ratio: 3 / 1;
        object-fit: cover;
        border-radius: 10px;
      }
      .colour-preview {
        height: 56px;
        border-radius: 10px;
        border: 1px solid var(--border-color);
      }
      .swatches {
        display: flex;
        flex-wrap: wrap;
        gap: 8px;
      }
      .swatch {
        width: 28px;
        height: 28px;
        border-radius: 50%;
        border: 2px solid transparent;
        cursor: pointer;
        padding: 0;
      }
      .swatch.chosen {
        border-color: var(--text-primary);
        box-shadow: 0 0 0 2px var(--bg-elevated) inset;
      }
      .colour-inputs {
        display: flex;
        align-items: center;
        gap: 10px;
      }
      .colour-inputs input[type='color'] {
        width: 44px;
        height: 36px;
        padding: 0;
        border: 1px solid var(--border-color);
        border-radius: 8px;
        background: none;
        cursor: pointer;
      }
      .hex {
        width: 120px;
        font-family: monospace;
      }
    `,
  ],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CourseEditorPage {
  private readonly api = inject(CreatorCoursesApi);
  private readonly plansApi = inject(CheckoutApi);
  private readonly shell = inject(ShellState);
  private readonly dialogs = inject(ShellDialogs);
  private readonly route = inject(ActivatedRoute);
  private readonly router = inject(Router);

  protected readonly value = inputValue;
  protected readonly presets = HERO_COLOUR_PRESETS;

  protected readonly communityId = signal<string | null>(null);
  protected readonly courseId = signal<string | null>(null);
  protected readonly title = signal('');
  protected readonly description = signal('');
  protected readonly thumbnailUrl = signal('');
  protected readonly heroColor = signal(DEFAULT_HERO_COLOUR);
  protected readonly isFree = signal<boolean | null>(null);
  protected readonly planIds = signal<string[]>([]);
  protected readonly price = signal<number | null>(null);
  protected readonly status = signal<number>(CourseStatus.Draft);
  private readonly savedStatus = signal<number>(CourseStatus.Draft);
  protected readonly instructorId = signal('');
  private readonly instructorName = signal('');
  private readonly instructors = signal<Instructor[]>([]);
  protected readonly structure = signal<CourseStructure | null>(null);
  protected readonly resources = new ResourceUploads();

  protected readonly plans = signal<AccessPlan[]>([]);
  protected readonly loading = signal(false);
  protected readonly saving = signal(false);
  protected readonly thumbnailUploading = signal(false);
  protected readonly error = signal('');
  protected readonly showAccessValidation = signal(false);

  protected readonly blocked = computed(() => this.saving() || this.loading() || this.title().trim() === '');
  protected readonly publishLabel = computed(() => (this.courseId() && this.savedStatus() === CourseStatus.Published ? ' Update ' : ' Publish '));
  protected readonly colourShown = computed(() => heroColourShown(this.heroColor()));
  protected readonly pickerValue = computed(() => heroColourPickerValue(this.heroColor()));
  /** An instructor no longer listed still shows under its stored name. */
  protected readonly instructorChoices = computed(() => {
    const listed = this.instructors();
    const id = this.instructorId();
    return id && !listed.some((entry) => entry.id === id) ? [...listed, { id, name: this.instructorName() || id }] : listed;
  });

  constructor() {
    openWithFirstAdminCommunity(this.shell, (communityId) => this.open(communityId));
  }

  private open(communityId: string): void {
    this.communityId.set(communityId);
    const courseId = this.route.snapshot.paramMap.get('courseId');
    this.courseId.set(courseId);
    void this.loadPlans(communityId);
    void this.loadInstructors(communityId);
    if (courseId) void this.loadCourse(communityId, courseId);
  }

  private async loadCourse(communityId: string, courseId: string): Promise<void> {
    this.loading.set(true);
    const outcome = await settle(this.api.getCourse(communityId, courseId), (answer) => answer.course ?? null, { fallback: 'Failed to load course' });
    this.loading.set(false);
    if (!outcome.ok || !outcome.value) {
      this.error.set('Failed to load course');
      return;
    }
    this.fill(outcome.value);
  }

  private fill(course: CreatorCourse): void {
    this.title.set(course.title ?? '');
    this.description.set(course.description ?? '');
    this.thumbnailUrl.set(course.thumbnailUrl ?? '');
    this.heroColor.set(course.heroColor ?? DEFAULT_HERO_COLOUR);
    this.isFree.set(typeof course.isFree === 'boolean' ? course.isFree : null);
    this.planIds.set(Array.isArray(course.planIds) ? [...course.planIds] : []);
    this.price.set(typeof course.oneTimePurchasePrice === 'number' ? course.oneTimePurchasePrice : null);
    const status = typeof course.status === 'number' ? course.status : CourseStatus.Draft;
    this.status.set(status);
    this.savedStatus.set(status);
    this.instructorId.set(course.instructorId ?? '');
    this.instructorName.set(course.instructorName ?? '');
    this.resources.list.set(Array.isArray(course.resources) ? course.resources : []);
    this.structure.set(readStructure(course.lessonGroups, course.lessons));
  }

  private async loadPlans(communityId: string): Promise<void> {
    const plans = await readAccessPlans(this.plansApi, communityId);
    if (plans) this.plans.set(plans);
  }

  private async loadInstructors(communityId: string): Promise<void> {
    const outcome = await settle(this.api.getInstructors(communityId), (answer) => answer.instructors ?? [], { fallback: '' });
    if (outcome.ok) this.instructors.set(outcome.value);
    else console.error('[Course editor] instructors could not be read:', outcome.message);
  }

  protected toggleShop(event: Event): void {
    this.price.set((event.target as HTMLInputElement).checked ? DEFAULT_PRICE : null);
  }

  protected editPrice(event: Event): void {
    // An emptied field counts as 0, which the save refuses.
    const entered = Number.parseFloat(inputValue(event));
    this.price.set(Number.isFinite(entered) ? entered : 0);
  }

  protected backToList(): void {
    void this.router.navigateByUrl('/app/admin/courses');
  }

  protected chooseThumbnail(event: Event): void {
    const field = event.target as HTMLInputElement;
    const file = field.files?.[0];
    field.value = '';
    if (file) void this.uploadThumbnail(file);
  }

  protected dropThumbnail(event: DragEvent): void {
    event.preventDefault();
    const file = event.dataTransfer?.files?.[0];
    if (file && file.type.startsWith('image/')) void this.uploadThumbnail(file);
  }

  private async uploadThumbnail(file: File): Promise<void> {
    const communityId = this.communityId();
    if (!communityId || this.thumbnailUploading()) return;
    this.thumbnailUploading.set(true);
    const outcome = await settle(this.api.uploadCourseThumbnail(communityId, file), (answer) => answer.url ?? '', {
      fallback: 'Failed to upload thumbnail',
    });
    this.thumbnailUploading.set(false);
    if (!outcome.ok || !outcome.value) {
      this.error.set(outcome.ok ? 'Failed to upload thumbnail' : outcome.message);
      return;
    }
    this.thumbnailUrl.set(outcome.value);
  }

  protected uploadResource(file: File): void {
    const communityId = this.communityId();
    const courseId = this.courseId();
    if (!communityId || !courseId) return;
    void this.resources.upload(this.api.uploadCourseResource(communityId, courseId, file), (message) => this.error.set(message));
  }

  protected async deleteResource(resource: CourseResource): Promise<void> {
    const communityId = this.communityId();
    const courseId = this.courseId();
    if (!communityId || !courseId) return;
    await this.resources.remove(this.dialogs, () => this.api.deleteCourseResource(communityId, courseId, resource.id), resource);
  }

  protected async save(publish: boolean): Promise<void> {
    const communityId = this.communityId();
    if (this.saving() || this.loading() || !communityId) return;
    const problem = courseSaveProblem(this.title(), this.isFree(), this.price(), this.heroColor());
    if (problem) {
      if (problem === 'Please select an access level') this.showAccessValidation.set(true);
      this.error.set(problem);
      return;
    }
    if (publish) this.status.set(CourseStatus.Published);
    const body = this.body();
    const courseId = this.courseId();
    this.saving.set(true);
    this.error.set('');
    if (courseId) {
      const outcome = await settle(this.api.updateCourse(communityId, courseId, body), () => true, { fallback: 'Failed to save course' });
      this.saving.set(false);
      if (!outcome.ok) {
        this.error.set(outcome.message);
        return;
      }
      void this.router.navigateByUrl('/app/admin/courses');
      return;
    }
    const outcome = await settle(this.api.createCourse(communityId, body), (answer) => answer.course?.id ?? '', { fallback: 'Failed to create course' });
    this.saving.set(false);
    if (!outcome.ok || !outcome.value) {
      this.error.set(outcome.ok ? 'Failed to create course' : outcome.message);
      return;
    }
    // A plain navigation: the edit route opens afresh with the course's resources and structure.
    void this.router.navigate(['/app/admin/courses/edit', outcome.value]);
  }

  private body(): CourseBody {
    const isFree = this.isFree() === true;
    const body: CourseBody = {
      title: this.title(),
      description: this.description(),
      isFree,
      planIds: isFree ? [] : [...this.planIds()],
      oneTimePurchasePrice: this.price(),
      status: this.status(),
    };
    if (this.thumbnailUrl()) body.thumbnailUrl = this.thumbnailUrl();
    const colour = this.heroColor().trim();
    if (colour) body.heroColor = colour;
    const instructor = this.instructorChoices().find((entry) => entry.id === this.instructorId());
    if (instructor) {
      body.instructorId = instructor.id;
      body.instructorName = instructor.name;
    }
    return body;
  }
}
