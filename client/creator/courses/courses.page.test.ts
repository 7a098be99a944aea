import { signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
import { Observable, of, Subject } from 'rxjs';
import { CheckoutApi } from '../../community/checkout/checkout.api';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { ShellState } from '../../core/main/shell-state.service';
import { CommunitySummary } from '../../core/records/community-summary';
import { CoursesPage } from './courses.page';
import { CreatorCourseListItem, CreatorCoursesAnswer, CreatorCoursesQuery, CreatorCoursesApi } from './creator-courses.api';

const community = (id: string): CommunitySummary => ({ id, name: id, slug: id, memberCount: 1, userRole: 3 });
const course = (id: string, fields: Partial<CreatorCourseListItem> = {}): CreatorCourseListItem => ({
  id,
  title: `Course ${id}`,
  isFree: false,
  planIds: ['p1'],
  status: 0,
  createdAt: '2026-12-03T10:00:00Z',
  lessonCount: 5,
  publishedLessonCount: 2,
  ...fields,
});

describe('CoursesPage', () => {
  let calls: { communityId: string; query: CreatorCoursesQuery; answer: Subject<CreatorCoursesAnswer> }[];
  let selected: ReturnType<typeof signal<CommunitySummary | null>>;

  function render() {
    localStorage.clear();
    calls = [];
    selected = signal<CommunitySummary | null>(community('c1'));
    TestBed.configureTestingModule({
      imports: [CoursesPage],
      providers: [
        provideRouter([]),
        { provide: ShellState, useValue: { selectedAdminCommunity: selected } },
        { provide: ShellDialogs, useValue: { openConfirm: () => Promise.resolve('delete') } },
        { provide: CheckoutApi, useValue: { getBillingPlans: () => of({ success: true, plans: [{ id: 'p1', name: 'Pro Investor' }] }) } },
        {
          provide: CreatorCoursesApi,
          useValue: {
            getCourses: (communityId: string, query: CreatorCoursesQuery): Observable<CreatorCoursesAnswer> => {
              const answer = new Subject<CreatorCoursesAnswer>();
              calls.push({ communityId, query, answer });
              return answer;
            },
            deleteCourse: () => of({ success: true }),
          },
        },
      ],
    });
    const fixture = TestBed.createComponent(CoursesPage);
    fixture.detectChanges();
    const element = fixture.nativeElement as HTMLElement;
    const text = () => {
      fixture.detectChanges();
      return element.textContent ?? '';
    };
    return { fixture, element, text };
  }

  const settle = () => new Promise((resolve) => setTimeout(resolve));
  const answer = (index: number, courses: CreatorCourseListItem[], totalCount = courses.length) => {
    calls[index]!.answer.next({ success: true, courses, totalCount });
    calls[index]!.answer.complete();
  };

  it('shows the loading line, then the empty page with its invitation', async () => {
    const { text } = render();
    expect(text()).toContain('Loading courses...');
    answer(0, []);
    await settle();
    expect(text()).toContain('No courses yet');
    expect(text()).toContain('Create your first learning course for your community members.');
    expect(text()).toContain('Create Your First Course');
  });

  it('drops a late answer for the community shown before; rows read lessons, access, status and day', async () => {
    const { text, fixture } = render();
    selected.set(community('c2'));
    fixture.detectChanges();
    answer(1, [course('new', { title: 'Options 101', isFree: true })]);
    answer(0, [course('old', { title: 'Stale course' })]);
    await settle();
    const shown = text();
    expect(calls.map((call) => call.communityId)).toEqual(['c1', 'c2']);
    expect(shown).toContain('Options 101');
    expect(shown).toContain('2/5');
    expect(shown).toContain('Free');
    expect(shown).toContain('Draft');
    expect(shown).toContain('Dec 3, 2026');
    expect(shown).not.toContain('Stale course');
  });

  it('a delete that empties a page goes back one page', async () => {
    const { element, text, fixture } = render();
    answer(0, [course('a')], 11);
    await settle();
    text();
    fixture.componentInstance['paging'].goTo(2);
    answer(1, [course('k', { title: 'Last one' })], 11);
    await settle();
    text();
    element.querySelector<HTMLButtonElement>('[aria-label="Delete Last one"]')!.click();
    await settle();
    expect(calls.at(-1)!.query).toEqual({ page: 1, pageSize: 10 });
    expect(text()).not.toContain('Last one');
  });
});
