import { CdkDrag, CdkDragDrop, CdkDragHandle, CdkDragPlaceholder, CdkDropList } from '@angular/cdk/drag-drop';
import { ChangeDetectionStrategy, Component, computed, inject, input, linkedSignal, output, signal } from '@angular/core';
import { Router } from '@angular/router';
import { settle } from '../../core/api/request-state';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { OneAtATime } from '../../messaging/direct/one-at-a-time';
import { confirmedDelete } from '../shared/confirmed-delete';
import { CourseLessonRowComponent } from './course-lesson-row.component';
import { lessonCountText } from './course-editor-rules';
import { CourseStructure, LessonListKey, moveLesson, moveSection, removeLesson, removeSection, structureItems } from './course-structure';
import { LessonGroup, LessonSummary } from './creator-course-records';
import { CreatorCoursesApi } from './creator-courses.api';
import { SectionNameDialogComponent } from './section-name-dialog.component';

/** What is dragged: sections move only in the section list, lessons only between lesson lists. */
type Dragged = { kind: 'section'; id: string } | { kind: 'lesson'; id: string };

const UNGROUPED_LIST = 'lessons-ungrouped';

/** A course's sections and lessons with drag-and-drop ordering; every change is saved at once. */
@Component({
  selector: 'app-course-structure-panel',
  imports: [CdkDropList, CdkDrag, CdkDragHandle, CdkDragPlaceholder, CourseLessonRowComponent, SectionNameDialogComponent],
  template: `
    <section class="panel" aria-labelledby="structure-title">
      <header class="head">
        <h2 id="structure-title">Lessons</h2>
        <div class="head-actions">
          <button type="button" class="nw-button small" (click)="openSectionDialog(null)"> Add Section </button>
          <button type="button" class="nw-button small primary" (click)="addLesson(null)"> Add Lesson </button>
        </div>
      </header>

      @if (!structure().groups.length && !structure().ungrouped.length) {
        <p class="empty">No lessons yet. Add your first lesson to get started.</p>
      }

      <div class="sections" cdkDropList id="section-list" [cdkDropListEnterPredicate]="sectionsOnly" (cdkDropListDropped)="sectionDropped($event)">
        @for (group of structure().groups; track group.id) {
          <div class="section" cdkDrag [cdkDragData]="{ kind: 'section', id: group.id }">
            <div class="section-head">
              <span class="handle" cdkDragHandle [attr.aria-label]="'Drag section ' + group.title" title="Drag to reorder">⠿</span>
              <strong class="section-title">{{ group.title }}</strong>
              <span class="count">{{ count(group) }}</span>
              <div class="row-actions">
                <button type="button" class="icon-button" [attr.aria-label]="'Add a lesson to ' + group.title" title="Add lesson" (click)="addLesson(group.id)">+</button>
                <button type="button" class="icon-button" [attr.aria-label]="'Rename ' + group.title" title="Rename" (click)="openSectionDialog(group)">✎</button>
                <button type="button" class="icon-button danger" [attr.aria-label]="'Delete section ' + group.title" title="Delete" (click)="deleteSection(group)">🗑</button>
              </div>
            </div>
            <div
              class="lessons"
              cdkDropList
              [id]="listId(group.id)"
              [cdkDropListData]="keyOf(group.id)"
              [cdkDropListConnectedTo]="lessonListIds()"
              [cdkDropListEnterPredicate]="lessonsOnly"
              (cdkDropListDropped)="lessonDropped($event)"
            >
              @for (lesson of group.lessons; track lesson.id) {
                <app-course-lesson-row cdkDrag [cdkDragData]="{ kind: 'lesson', id: lesson.id }" [lesson]="lesson" (open)="openLesson(lesson)" (remove)="deleteLesson(lesson)" />
              } @empty {
                <p class="zone"> Drag lessons here </p>
              }
            </div>
            <div class="section-placeholder" *cdkDragPlaceholder></div>
          </div>
        }
      </div>

      @if (structure().groups.length || structure().ungrouped.length) {
        <div class="ungrouped">
          @if (structure().groups.length) {
            <h3>Ungrouped Lessons</h3>
          }
          <div
            class="lessons"
            cdkDropList
            [id]="ungroupedList"
            [cdkDropListData]="keyOf(null)"
            [cdkDropListConnectedTo]="lessonListIds()"
            [cdkDropListEnterPredicate]="lessonsOnly"
            (cdkDropListDropped)="lessonDropped($event)"
          >
            @for (lesson of structure().ungrouped; track lesson.id) {
              <app-course-lesson-row cdkDrag [cdkDragData]="{ kind: 'lesson', id: lesson.id }" [lesson]="lesson" (open)="openLesson(lesson)" (remove)="deleteLesson(lesson)" />
            } @empty {
              @if (structure().groups.length) {
                <p class="zone"> Drop here to ungroup </p>
              }
            }
          </div>
        </div>
      }
    </section>


    @if (sectionDialog(); as dialog) {
      <app-section-name-dialog [current]="dialog.group?.title ?? null" (save)="saveSection($event)" (cancel)="sectionDialog.set(null)" />
    }
  `,
  styleUrl: './course-structure-panel.component.css',
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CourseStructurePanelComponent {
  private readonly api = inject(CreatorCoursesApi);
  private readonly dialogs = inject(ShellDialogs);
  private readonly router = inject(Router);

  readonly communityId = input.required<string>();
  readonly courseId = input.required<string>();
  readonly initial = input.required<CourseStructure>();
  /** A failure the editor shows in its error bar. */
  readonly failed = output<string>();

  protected readonly structure = linkedSignal(() => this.initial());
  protected readonly sectionDialog = signal<{ group: LessonGroup | null } | null>(null);
  protected readonly ungroupedList = UNGROUPED_LIST;
  protected readonly lessonListIds = computed(() => [...this.structure().groups.map((group) => this.listId(group.id)), UNGROUPED_LIST]);

  protected readonly count = (group: LessonGroup) => lessonCountText(group.lessons.length);
  protected readonly sectionsOnly = (drag: CdkDrag<Dragged>) => drag.data.kind === 'section';
  protected readonly lessonsOnly = (drag: CdkDrag<Dragged>) => drag.data.kind === 'lesson';

  /** One reorder on the wire at a time; drops during it send the newest order once it ends. */
  private readonly saves = new OneAtATime(() => this.sendStructure());

  /** A lesson list's data: its section, or null for the ungrouped lessons. */
  protected keyOf(groupId: string | null): LessonListKey {
    return groupId;
  }

  protected listId(groupId: string): string {
    return `lessons-${groupId}`;
  }

  protected sectionDropped(event: CdkDragDrop<unknown, unknown, Dragged>): void {
    if (event.item.data.kind !== 'section' || event.previousIndex === event.currentIndex) return;
    this.apply(moveSection(this.structure(), event.previousIndex, event.currentIndex));
  }

  protected lessonDropped(event: CdkDragDrop<LessonListKey, LessonListKey, Dragged>): void {
    if (event.item.data.kind !== 'lesson') return;
    this.apply(moveLesson(this.structure(), event.previousContainer.data, event.previousIndex, event.container.data, event.currentIndex));
  }

  private apply(next: CourseStructure): void {
    if (next === this.structure()) return;
    this.structure.set(next);
    void this.saves.run();
  }

  private async sendStructure(): Promise<void> {
    const outcome = await settle(this.api.reorderCourseStructure(this.communityId(), this.courseId(), structureItems(this.structure())), () => true, {
      fallback: 'Failed to save lesson order',
    });
    if (!outcome.ok) this.failed.emit('Failed to save lesson order');
  }

  protected addLesson(groupId: string | null): void {
    void this.router.navigate(['/app/admin/courses/lesson/new', this.courseId()], groupId ? { queryParams: { groupId } } : {});
  }

  protected openLesson(lesson: LessonSummary): void {
    void this.router.navigate(['/app/admin/courses/lesson/edit', lesson.id]);
  }

  protected openSectionDialog(group: LessonGroup | null): void {
    this.sectionDialog.set({ group });
  }

  protected async saveSection(title: string): Promise<void> {
    const group = this.sectionDialog()?.group ?? null;
    this.sectionDialog.set(null);
    if (group) {
      const outcome = await settle(this.api.updateLessonGroup(this.communityId(), this.courseId(), group.id, title), () => true, { fallback: 'Failed to rename section' });
      if (!outcome.ok) {
        console.error('[Course structure] rename failed:', outcome.message);
        return;
      }
      this.structure.update((structure) => ({ ...structure, groups: structure.groups.map((entry) => (entry.id === group.id ? { ...entry, title } : entry)) }));
      return;
    }
    const outcome = await settle(this.api.createLessonGroup(this.communityId(), this.courseId(), title), (answer) => answer.group ?? null, {
      fallback: 'Failed to create section',
    });
    if (!outcome.ok || !outcome.value) {
      console.error('[Course structure] section not created:', outcome.ok ? 'no section in the answer' : outcome.message);
      return;
    }
    const created = outcome.value;
    this.structure.update((structure) => ({
      ...structure,
      groups: [...structure.groups, { id: created.id, title: created.title ?? title, lessons: (created.lessons ?? []).map((lesson) => ({ ...lesson, lessonGroupId: created.id })) }],
    }));
  }

  protected async deleteSection(group: LessonGroup): Promise<void> {
    const question = { title: 'Delete Section', message: 'Delete this section? Its lessons will become ungrouped.' };
    if (await confirmedDelete(this.dialogs, question, () => this.api.deleteLessonGroup(this.communityId(), this.courseId(), group.id), 'Course structure')) {
      this.structure.update((structure) => removeSection(structure, group.id));
    }
  }

  protected async deleteLesson(lesson: LessonSummary): Promise<void> {
    const question = { title: 'Delete Lesson', message: 'Are you sure you want to delete this lesson?' };
    if (await confirmedDelete(this.dialogs, question, () => this.api.deleteLesson(this.communityId(), lesson.id), 'Course structure')) {
      this.structure.update((structure) => removeLesson(structure, lesson.id));
    }
  }
}
