import { Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
import { RouterTestingHarness } from '@angular/router/testing';
import { Observable, of, Subject, throwError } from 'rxjs';
import { HttpErrorResponse } from '@angular/common/http';
import { ShellState } from '../../core/main/shell-state.service';
import { storeSession, testUser } from '../../test-support/session-fixtures';
import { MUX_PLAYER_LOADER } from '../shared/mux-player-loader';
import { CourseLessonItem, MemberCourse, MemberCourseAnswer, MemberLessonAnswer } from './course-records';
import { CoursesApi } from './courses.api';
import { LessonViewPage } from './lesson-view.page';

@Component({ template: '<p>elsewhere</p>' })
class BlankPage {}

const item = (id: string, sortOrder: number, isCompleted = false): CourseLessonItem => ({ id, title: `Lesson ${id}`, sortOrder, isCompleted });

function course(completed: string[]): MemberCourse {
  return {
    id: 'k',
    title: 'Investing Basics',
    createdByName: 'Caleb Stone',
    lessonGroups: [{ id: 's', title: 'Accounts', lessons: [item('a3', 3), item('a1', 1), item('a2', 2)] }],
    lessons: [item('loose', 1)],
    completedLessonIds: completed,
    resources: [],
  };
}

const flush = () => new Promise((resolve) => setTimeout(resolve));

describe('lesson page', () => {
  let api: Record<string, ReturnType<typeof vi.fn>>;
  let completed: string[];

  async function open(path: string) {
    localStorage.clear();
    storeSession(testUser());
    TestBed.configureTestingModule({
      providers: [
        provideRouter([{ path: 'app/community/:id/course/:courseId/lesson/:lessonId', component: LessonViewPage }, { path: '**', component: BlankPage }]),
        { provide: ShellState, useValue: { user: signal(testUser()), communityHomeData: signal(null) } },
        { provide: CoursesApi, useValue: api },
        { provide: MUX_PLAYER_LOADER, useValue: () => Promise.resolve() },
      ],
    });
    const harness = await RouterTestingHarness.create();
    await harness.navigateByUrl(path);
    await flush();
    harness.detectChanges();
    const element = () => harness.routeNativeElement as HTMLElement;
    const refresh = async () => {
      await flush();
      harness.detectChanges();
    };
    const button = (text: string) => [...element().querySelectorAll('button')].find((b) => b.textContent?.includes(text)) as HTMLButtonElement | undefined;
    return { harness, element, refresh, button };
  }

  beforeEach(() => {
    completed = ['a1', 'a2', 'a3'];
    api = {
      getMemberLesson: vi.fn((_c: string, id: string): Observable<MemberLessonAnswer> =>
        of({ success: true, lesson: { id, title: `Lesson ${id}`, content: '<p>Body</p>', resources: [], isCompleted: completed.includes(id) } }),
      ),
      getMemberCourse: vi.fn((): Observable<MemberCourseAnswer> => of({ success: true, course: course([...completed]) })),
      markLessonComplete: vi.fn((_c: string, id: string) => {
        completed.push(id);
        return of({ success: true });
      }),
      unmarkLessonComplete: vi.fn((_c: string, id: string) => {
        completed = completed.filter((done) => done !== id);
        return of({ success: true });
      }),
    };
  });

  it('walks the course by sortOrder: counter, previous and next', async () => {
    const page = await open('/app/community/c/course/k/lesson/a2');
    expect(page.element().querySelector('.counter')?.textContent).toContain('2 / 4');
    const steps = [...page.element().querySelectorAll('.step')].map((step) => [...step.querySelectorAll('span')].map((part) => part.textContent?.trim()).join(' '));
    expect(steps).toEqual(['Previous Lesson 1 Lesson a1', 'Next Lesson 3 Lesson a3']);
  });

  it('opens the completed dialog for the last open lesson, again after unmarking and marking it', async () => {
    const page = await open('/app/community/c/course/k/lesson/loose');
    page.button('Mark as Complete')!.click();
    await page.refresh();
    expect(page.element().querySelector('[role="dialog"]')?.textContent).toContain('Course Completed!');
    page.button('Continue Browsing')!.click();
    await page.refresh();
    expect(page.element().querySelector('[role="dialog"]')).toBeNull();

    page.button('Completed')!.click();
    await page.refresh();
    expect(page.element().querySelector('[role="dialog"]')).toBeNull();
    page.button('Mark as Complete')!.click();
    await page.refresh();
    expect(page.element().querySelector('[role="dialog"]')).not.toBeNull();
  });

  it('sends one toggle while one runs, and a refused toggle leaves the state', async () => {
    const answer = new Subject<{ success: boolean }>();
    api['markLessonComplete'] = vi.fn(() => answer);
    completed = [];
    const page = await open('/app/community/c/course/k/lesson/a1');
    page.button('Mark as Complete')!.click();
    page.button('Mark as Complete')!.click();
    await page.refresh();
    expect(api['markLessonComplete']).toHaveBeenCalledTimes(1);
    answer.next({ success: false });
    answer.complete();
    await page.refresh();
    expect(page.button('Mark as Complete')?.disabled).toBe(false);
    expect(page.element().querySelector('[role="dialog"]')).toBeNull();
  });

  it('keeps the lesson usable when the course fails to load', async () => {
    api['getMemberCourse'] = vi.fn(() => throwError(() => new HttpErrorResponse({ status: 500 })));
    const page = await open('/app/community/c/course/k/lesson/a1');
    expect(page.element().querySelector('h1')?.textContent).toContain('Lesson a1');
    expect(page.element().querySelector('.counter')).toBeNull();
    expect(page.element().querySelector('.steps')).toBeNull();
    page.button('Completed')!.click();
    await page.refresh();
    expect(api['unmarkLessonComplete']).toHaveBeenCalledWith('c', 'a1');
  });

  it('shows only the last lesson asked for when answers cross', async () => {
    const slow = new Subject<MemberLessonAnswer>();
    api['getMemberLesson'] = vi.fn((_c: string, id: string) =>
      id === 'a1' ? slow : of({ success: true, lesson: { id, title: `Lesson ${id}`, resources: [], isCompleted: false } }),
    );
    const page = await open('/app/community/c/course/k/lesson/a1');
    await page.harness.navigateByUrl('/app/community/c/course/k/lesson/a2');
    await page.refresh();
    slow.next({ success: true, lesson: { id: 'a1', title: 'Lesson a1', resources: [], isCompleted: true } });
    slow.complete();
    await page.refresh();
    expect(page.element().querySelector('h1')?.textContent).toContain('Lesson a2');
  });

  it.each([
    [new HttpErrorResponse({ status: 404, error: { success: false, message: 'Lesson not found' } }), 'Lesson not found', false],
    [new HttpErrorResponse({ status: 403, error: { success: false, message: 'Upgrade to access this course' } }), 'Upgrade to access this course', true],
    [new HttpErrorResponse({ status: 0 }), 'Failed to load lesson', false],
  ])('shows the refusal %#', async (failure, text, membershipLink) => {
    api['getMemberLesson'] = vi.fn(() => throwError(() => failure));
    const page = await open('/app/community/c/course/k/lesson/a1');
    expect(page.element().querySelector('[role="alert"]')?.textContent).toContain(text);
    expect(!!page.element().querySelector('a[href="/app/community/c?tab=membership"]')).toBe(membershipLink);
  });
});
