import { CdkDropList } from '@angular/cdk/drag-drop';
import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { By } from '@angular/platform-browser';
import { provideRouter } from '@angular/router';
import { Observable, of, Subject } from 'rxjs';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { CourseStructurePanelComponent } from './course-structure-panel.component';
import { CourseStructure, readStructure } from './course-structure';
import { StructureItem } from './creator-course-records';
import { CreatorCoursesApi } from './creator-courses.api';

@Component({
  imports: [CourseStructurePanelComponent],
  template: `<app-course-structure-panel communityId="c1" courseId="k1" [initial]="initial" (failed)="failures.push($event)" />`,
})
class Host {
  readonly initial: CourseStructure = readStructure(
    [
      { id: 'A', title: 'Basics', lessons: [{ id: 'a1', title: 'Calls', status: 1 }, { id: 'a2', title: 'Puts', status: 0, videoStatus: 3, videoDuration: 95 }] },
      { id: 'B', title: 'Spreads', lessons: [] },
    ],
    [],
  );
  readonly failures: string[] = [];
}

describe('CourseStructurePanelComponent', () => {
  let answers: Subject<ResultEnvelope>[];
  let reorder: ReturnType<typeof vi.fn<(communityId: string, courseId: string, items: StructureItem[]) => Observable<ResultEnvelope>>>;

  function render() {
    answers = [];
    reorder = vi.fn(() => {
      const answer = new Subject<ResultEnvelope>();
      answers.push(answer);
      return answer;
    });
    TestBed.configureTestingModule({
      imports: [Host],
      providers: [
        provideRouter([]),
        { provide: ShellDialogs, useValue: { openConfirm: vi.fn(() => Promise.resolve('delete')) } },
        { provide: CreatorCoursesApi, useValue: { reorderCourseStructure: reorder, deleteLessonGroup: () => of({ success: true }) } },
      ],
    });
    const fixture = TestBed.createComponent(Host);
    fixture.detectChanges();
    const lists = () => fixture.debugElement.queryAll(By.directive(CdkDropList)).map((node) => node.injector.get(CdkDropList));
    const list = (id: string) => lists().find((entry) => entry.id === id)!;
    /** What CDK reports when a lesson is let go over a list at its placeholder's index. */
    const drop = (lessonId: string, from: string, previousIndex: number, to: string, currentIndex: number) => {
      const container = list(to);
      container.dropped.emit({
        item: { data: { kind: 'lesson', id: lessonId } },
        container,
        previousContainer: list(from),
        previousIndex,
        currentIndex,
      } as never);
      fixture.detectChanges();
    };
    const text = () => {
      fixture.detectChanges();
      return (fixture.nativeElement as HTMLElement).textContent ?? '';
    };
    return { fixture, drop, list, text, host: fixture.componentInstance };
  }

  const settle = () => new Promise((resolve) => setTimeout(resolve));

  it('shows the zones, counts and lesson states', () => {
    const { text } = render();
    const shown = text();
    expect(shown).toContain('2 lessons');
    expect(shown).toContain(' Drag lessons here ');
    expect(shown).toContain('Ungrouped Lessons');
    expect(shown).toContain(' Drop here to ungroup ');
    expect(shown).toContain('✓ Ready');
    expect(shown).toContain('1:35');
  });

  it('lets sections into the section list only, and lessons only into lesson lists', () => {
    const { list } = render();
    const section = { data: { kind: 'section', id: 'A' } } as never;
    const lesson = { data: { kind: 'lesson', id: 'a1' } } as never;
    expect(list('section-list').enterPredicate(section, list('section-list'))).toBe(true);
    expect(list('section-list').enterPredicate(lesson, list('section-list'))).toBe(false);
    expect(list('lessons-B').enterPredicate(lesson, list('lessons-B'))).toBe(true);
    expect(list('lessons-B').enterPredicate(section, list('lessons-B'))).toBe(false);
    expect(list('lessons-A').connectedTo).toEqual(['lessons-A', 'lessons-B', 'lessons-ungrouped']);
  });

  it('sends one reorder at a time; drops during a save go out once, with the newest order', async () => {
    const { drop } = render();
    drop('a1', 'lessons-A', 0, 'lessons-B', 0);
    expect(reorder).toHaveBeenCalledTimes(1);
    expect(reorder.mock.calls[0]![2]).toEqual([
      { type: 'group', id: 'A', lessonIds: ['a2'] },
      { type: 'group', id: 'B', lessonIds: ['a1'] },
    ]);
    drop('a2', 'lessons-A', 0, 'lessons-ungrouped', 0);
    drop('a1', 'lessons-B', 0, 'lessons-ungrouped', 1);
    await settle();
    expect(reorder).toHaveBeenCalledTimes(1);
    answers[0]!.next({ success: true });
    answers[0]!.complete();
    await settle();
    expect(reorder).toHaveBeenCalledTimes(2);
    expect(reorder.mock.calls[1]![2]).toEqual([
      { type: 'group', id: 'A', lessonIds: [] },
      { type: 'group', id: 'B', lessonIds: [] },
      { type: 'lesson', id: 'a2' },
      { type: 'lesson', id: 'a1' },
    ]);
    answers[1]!.next({ success: true });
    answers[1]!.complete();
    await settle();
    expect(reorder).toHaveBeenCalledTimes(2);
  });

  it('keeps the local order when a save fails and says so', async () => {
    const { drop, host, text } = render();
    drop('a1', 'lessons-A', 0, 'lessons-ungrouped', 0);
    answers[0]!.next({ success: false });
    answers[0]!.complete();
    await settle();
    expect(host.failures).toEqual(['Failed to save lesson order']);
    expect(text()).not.toContain(' Drop here to ungroup ');
  });

  it("a deleted section's lessons end the ungrouped list", async () => {
    const { fixture, text } = render();
    (fixture.nativeElement as HTMLElement).querySelector<HTMLButtonElement>('[aria-label="Delete section Basics"]')!.click();
    await settle();
    const shown = text();
    expect(shown).not.toContain('Basics');
    expect(shown.indexOf('Ungrouped Lessons')).toBeLessThan(shown.indexOf('Calls'));
    expect(shown.indexOf('Calls')).toBeLessThan(shown.indexOf('Puts'));
    expect(reorder).not.toHaveBeenCalled();
  });
});
