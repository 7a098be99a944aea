import { signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { ActivatedRoute, convertToParamMap, provideRouter, Router } from '@angular/router';
import { Observable, of, Subject, throwError } from 'rxjs';
import { HttpErrorResponse } from '@angular/common/http';
import { CheckoutApi } from '../../community/checkout/checkout.api';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { ShellState } from '../../core/main/shell-state.service';
import { CommunitySummary } from '../../core/records/community-summary';
import { CourseEditorPage } from './course-editor.page';
import { CourseAnswer, CourseBody, CreatorCourse } from './creator-course-records';
import { CreatorCoursesApi } from './creator-courses.api';

const COMMUNITY: CommunitySummary = { id: 'c1', name: 'Market Minds', slug: 'market-minds', memberCount: 3, userRole: 3 };

const PUBLISHED: CreatorCourse = {
  id: 'k1',
  title: 'Options 101',
  description: 'Calls and puts',
  isFree: true,
  planIds: [],
  oneTimePurchasePrice: null,
  status: 1,
  heroColor: '#ec4899',
  instructorId: 'i2',
  instructorName: 'Dana Reyes',
  lessonGroups: [{ id: 'g1', title: 'Basics', lessons: [{ id: 'l1', title: 'Calls', status: 1 }] }],
  lessons: [],
  resources: [{ id: 'r1', fileName: 'sheet.pdf', contentType: 'application/pdf', fileSize: 2048 }],
};

describe('CourseEditorPage', () => {
  let api: {
    getCourse: ReturnType<typeof vi.fn>;
    getInstructors: ReturnType<typeof vi.fn>;
    createCourse: ReturnType<typeof vi.fn<(communityId: string, body: CourseBody) => Observable<CourseAnswer>>>;
    updateCourse: ReturnType<typeof vi.fn<(communityId: string, courseId: string, body: CourseBody) => Observable<unknown>>>;
    uploadCourseResource: ReturnType<typeof vi.fn>;
    reorderCourseStructure: ReturnType<typeof vi.fn>;
  };

  function render(courseId: string | null, community: CommunitySummary | null = COMMUNITY) {
    api = {
      getCourse: vi.fn(() => of({ success: true, course: PUBLISHED })),
      getInstructors: vi.fn(() => of({ success: true, instructors: [{ id: 'i1', name: 'Sam Ortiz' }, { id: 'i2', name: 'Dana Reyes' }] })),
      createCourse: vi.fn(() => of({ success: true, course: { id: 'k-new' } })),
      updateCourse: vi.fn(() => of({ success: true })),
      uploadCourseResource: vi.fn(),
      reorderCourseStructure: vi.fn(() => of({ success: true })),
    };
    const selected = signal<CommunitySummary | null>(community);
    TestBed.configureTestingModule({
      imports: [CourseEditorPage],
      providers: [
        provideRouter([]),
        { provide: ActivatedRoute, useValue: { snapshot: { paramMap: convertToParamMap(courseId ? { courseId } : {}), queryParamMap: convertToParamMap({}) } } },
        { provide: ShellState, useValue: { selectedAdminCommunity: selected } },
        { provide: ShellDialogs, useValue: { openConfirm: vi.fn(() => Promise.resolve('delete')) } },
        { provide: CreatorCoursesApi, useValue: api },
        { provide: CheckoutApi, useValue: { getBillingPlans: () => of({ success: true, plans: [{ id: 'pro', name: 'Pro', priceMonthly: 19, isFree: false }] }) } },
      ],
    });
    const router = TestBed.inject(Router);
    const navigate = vi.spyOn(router, 'navigate').mockResolvedValue(true);
    const navigateByUrl = vi.spyOn(router, 'navigateByUrl').mockResolvedValue(true);
    const fixture = TestBed.createComponent(CourseEditorPage);
    fixture.detectChanges();
    const element = fixture.nativeElement as HTMLElement;
    const text = () => {
      fixture.detectChanges();
      return element.textContent ?? '';
    };
    const button = (label: string) => [...element.querySelectorAll<HTMLButtonElement>('button')].find((candidate) => candidate.textContent?.trim() === label)!;
    const type = (selector: string, value: string) => {
      const field = element.querySelector<HTMLInputElement | HTMLTextAreaElement>(selector)!;
      field.value = value;
      field.dispatchEvent(new Event('input'));
      fixture.detectChanges();
    };
    const chooseFree = () => {
      [...element.querySelectorAll<HTMLButtonElement>('app-access-selector [role="radio"]')].find((radio) => radio.textContent?.includes('Free'))!.click();
      fixture.detectChanges();
    };
    return { fixture, element, text, button, type, chooseFree, navigate, navigateByUrl, selected };
  }

  const settle = () => new Promise((resolve) => setTimeout(resolve));
  /** The answers given and the page drawn with them. */
  const loaded = async (page: { text: () => string }) => {
    await settle();
    page.text();
  };

  it('waits for the selected community on a cold start, then reads the course, plans and instructors', async () => {
    const { selected, text, fixture } = render('k1', null);
    expect(api.getCourse).not.toHaveBeenCalled();
    selected.set(COMMUNITY);
    fixture.detectChanges();
    await settle();
    expect(api.getCourse).toHaveBeenCalledWith('c1', 'k1');
    expect(api.getInstructors).toHaveBeenCalledWith('c1');
    const shown = text();
    expect(shown).toContain('Course Resources');
    expect(shown).toContain('sheet.pdf');
    expect(shown).toContain('2.0 KB');
    expect(shown).toContain('Basics');
    expect(shown).toContain('1 lesson');
    expect(shown).toContain(' Update ');
  });

  it('creates a free course once for a double click, with the creator as instructor left out, and opens its edit route', async () => {
    const answer = new Subject<CourseAnswer>();
    const { type, button, chooseFree, navigate, fixture, text } = render(null);
    api.createCourse.mockReturnValue(answer);
    expect(text()).not.toContain('Course Resources');
    type('input[name="title"]', ' Options 101 ');
    type('textarea[name="description"]', 'Calls and puts');
    chooseFree();
    button('Publish').click();
    button('Publish').click();
    fixture.detectChanges();
    expect(api.createCourse).toHaveBeenCalledTimes(1);
    expect(api.createCourse.mock.calls[0]![1]).toEqual({
      title: ' Options 101 ',
      description: 'Calls and puts',
      heroColor: '#5865f2',
      isFree: true,
      planIds: [],
      oneTimePurchasePrice: null,
      status: 1,
    });
    expect(text()).toContain('Saving...');
    answer.next({ success: true, course: { id: 'k-new' } });
    answer.complete();
    await settle();
    expect(navigate).toHaveBeenCalledWith(['/app/admin/courses/edit', 'k-new']);
  });

  it('a draft save of a published course keeps it published and returns to the list', async () => {
    const page = render('k1');
    const { button, navigateByUrl } = page;
    await loaded(page);
    button('Save Draft').click();
    await settle();
    expect(api.updateCourse).toHaveBeenCalledTimes(1);
    expect(api.updateCourse.mock.calls[0]![2]).toMatchObject({ status: 1, heroColor: '#ec4899', instructorId: 'i2', instructorName: 'Dana Reyes' });
    expect(navigateByUrl).toHaveBeenCalledWith('/app/admin/courses');
  });

  it.each<[string, (page: ReturnType<typeof render>) => void, string]>([
    ['no access choice', () => undefined, 'Please select an access level'],
    ['a price below 50 cents', (page) => {
      page.chooseFree();
      page.element.querySelector<HTMLInputElement>('input[name="oneTimePurchase"]')!.click();
      page.fixture.detectChanges();
      page.type('input[name="price"]', '0.2');
    }, 'One-time purchase price must be at least $0.50'],
    ['a colour that is no hex colour', (page) => {
      page.chooseFree();
      page.type('input[name="heroColor"]', '#zzz');
    }, 'Hero color must be a hex color such as #5865f2'],
  ])('refuses %s', async (_name, prepare, message) => {
    const page = render(null);
    page.type('input[name="title"]', 'Options 101');
    prepare(page);
    page.button('Publish').click();
    await settle();
    expect(page.text()).toContain(message);
    expect(api.createCourse).not.toHaveBeenCalled();
  });

  it('keeps both save buttons off while the title is blank', () => {
    const { type, button } = render(null);
    type('input[name="title"]', '   ');
    expect(button('Save Draft').disabled).toBe(true);
    expect(button('Publish').disabled).toBe(true);
  });

  it.each([
    [{ success: false, message: 'Title must be at most 200 characters' }, 'Title must be at most 200 characters'],
    [new HttpErrorResponse({ status: 0 }), 'Failed to create course'],
  ])('shows why a create failed and keeps the form', async (failure, message) => {
    const { type, button, chooseFree, text, navigate } = render(null);
    api.createCourse.mockReturnValue(failure instanceof HttpErrorResponse ? throwError(() => failure) : of(failure));
    type('input[name="title"]', 'x'.repeat(300));
    chooseFree();
    button('Save Draft').click();
    await settle();
    expect(text()).toContain(message);
    expect(navigate).not.toHaveBeenCalled();
  });

  it("shows the server's words when a resource is refused", async () => {
    const { element, fixture, text } = render('k1');
    await settle();
    fixture.detectChanges();
    api.uploadCourseResource.mockReturnValue(throwError(() => new HttpErrorResponse({ status: 413, error: { success: false, message: 'File must be under 50 MB' } })));
    const input = element.querySelector<HTMLInputElement>('app-course-resources input[type="file"]')!;
    Object.defineProperty(input, 'files', { value: [new File(['x'], 'big.pdf', { type: 'application/pdf' })] });
    input.dispatchEvent(new Event('change'));
    await settle();
    expect(text()).toContain('File must be under 50 MB');
    expect(text()).not.toContain('big.pdf');
  });
});
