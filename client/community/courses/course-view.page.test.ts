import { HttpErrorResponse } from '@angular/common/http';
import { Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter, Router } from '@angular/router';
import { RouterTestingHarness } from '@angular/router/testing';
import { of, throwError } from 'rxjs';
import { ShellState } from '../../core/main/shell-state.service';
import { storeSession, testUser } from '../../test-support/session-fixtures';
import { MemberCourse } from './course-records';
import { CourseViewPage } from './course-view.page';
import { CoursesApi } from './courses.api';

@Component({ template: '<p>elsewhere</p>' })
class BlankPage {}

const flush = () => new Promise((resolve) => setTimeout(resolve));

const investing: MemberCourse = {
  id: 'k',
  title: 'Investing Basics',
  description: 'Accounts and funds.',
  createdByName: 'Caleb Stone',
  lessonGroups: [
    { id: 'none', title: 'Later', lessons: [] },
    {
      id: 's',
      title: 'Accounts',
      lessons: [
        { id: 'a3', title: 'Third', sortOrder: 3, videoDuration: 59.6 },
        { id: 'a1', title: 'First', sortOrder: 1, videoStatus: 3, videoDuration: 3000 },
        { id: 'a2', title: 'Second', sortOrder: 2, videoDuration: 665.4 },
      ],
    },
  ],
  lessons: [{ id: 'l1', title: 'Loose', sortOrder: 1 }],
  completedLessonIds: ['a1'],
  progressPercent: 25,
  resources: [{ fileName: 'sheet.csv', fileUrl: 'http://127.0.0.1:5080/media/sheet.csv', fileSize: 1536, contentType: 'text/csv' }],
};

describe('course page', () => {
  async function open(answer: () => ReturnType<CoursesApi['getMemberCourse']>) {
    localStorage.clear();
    storeSession(testUser());
    TestBed.configureTestingModule({
      providers: [
        provideRouter([{ path: 'app/community/:id/course/:courseId', component: CourseViewPage }, { path: '**', component: BlankPage }]),
        { provide: ShellState, useValue: { user: signal(testUser()), communityHomeData: signal(null) } },
        { provide: CoursesApi, useValue: { getMemberCourse: vi.fn(answer) } },
      ],
    });
    const harness = await RouterTestingHarness.create();
    await harness.navigateByUrl('/app/community/c/course/k');
    await flush();
    harness.detectChanges();
    return { harness, element: () => harness.routeNativeElement as HTMLElement };
  }

  it('lists lessons as delivered, numbered within their group, and continues by sortOrder', async () => {
    const page = await open(() => of({ success: true, course: investing }));
    const rows = [...page.element().querySelectorAll('.row')].map((row) => [...row.querySelectorAll('span')].map((part) => part.textContent?.trim()).join(' '));
    expect(rows).toEqual(['1 Third 1:00 ›', '✓ First Video 50:00 ›', '3 Second 11:05 ›', '1 Loose ›']);
    expect(page.element().querySelectorAll('.group').length).toBe(1);
    expect(page.element().querySelector('.stats')?.textContent).toContain('4 lessons');
    expect(page.element().querySelector('.stats')?.textContent).toContain('1 section');
    expect(page.element().querySelector('.stats')?.textContent).toContain('1 video');
    expect(page.element().querySelector('.stats')?.textContent).toContain('1h 3m');
    expect(page.element().querySelector('.resources')?.textContent).toContain('1.5 KB');

    const router = TestBed.inject(Router);
    const hero = page.element().querySelector('.hero-button') as HTMLButtonElement;
    expect(hero.textContent).toContain('Continue Course');
    hero.click();
    await flush();
    expect(router.url).toBe('/app/community/c/course/k/lesson/a2');
  });

  it('offers the membership tab with the server\'s words for a paid course', async () => {
    const refusal = new HttpErrorResponse({ status: 403, error: { success: false, message: 'Upgrade to access this course' } });
    const page = await open(() => throwError(() => refusal));
    expect(page.element().querySelector('[role="alert"]')?.textContent).toContain('Upgrade to access this course');
    expect(page.element().querySelector('a[href="/app/community/c?tab=membership"]')).not.toBeNull();
  });

  it('says there are no lessons yet', async () => {
    const page = await open(() => of({ success: true, course: { ...investing, lessonGroups: [], lessons: [], completedLessonIds: [] } }));
    expect(page.element().textContent).toContain('No lessons available yet.');
    expect(page.element().querySelector('.hero-button')).toBeNull();
  });
});
