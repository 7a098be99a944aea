import { Component, input, output, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { ActivatedRoute, convertToParamMap, provideRouter, Router } from '@angular/router';
import { HttpErrorResponse } from '@angular/common/http';
import { Observable, of, throwError } from 'rxjs';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { ShellState } from '../../core/main/shell-state.service';
import { CommunitySummary } from '../../core/records/community-summary';
import { RichEditorComponent } from '../shared/rich-editor.component';
import { CreatorCourse, LessonAnswer, LessonBody } from './creator-course-records';
import { CreatorCoursesApi } from './creator-courses.api';
import { LessonEditorPage } from './lesson-editor.page';

@Component({ selector: 'app-rich-editor', template: '' })
class EditorStub {
  readonly content = input<string | null | undefined>('');
  readonly placeholder = input('');
  readonly enableImages = input(true);
  readonly communityId = input<string | null | undefined>(null);
  readonly contentChange = output<string>();
}

const COMMUNITY: CommunitySummary = { id: 'c1', name: 'Market Minds', slug: 'market-minds', memberCount: 3, userRole: 3 };
const WITH_SECTIONS: CreatorCourse = { lessonGroups: [{ id: 'g1', title: 'Basics', lessons: [] }, { id: 'g2', title: 'Charts', lessons: [] }] };

describe('LessonEditorPage', () => {
  let api: {
    getCourse: ReturnType<typeof vi.fn>;
    getLesson: ReturnType<typeof vi.fn>;
    createLesson: ReturnType<typeof vi.fn<(communityId: string, courseId: string, body: LessonBody) => Observable<LessonAnswer>>>;
    updateLesson: ReturnType<typeof vi.fn>;
    getMuxUploadUrl: ReturnType<typeof vi.fn>;
    resetVideoStatus: ReturnType<typeof vi.fn>;
  };

  function render(params: Record<string, string>, query: Record<string, string> = {}, options: { course?: CreatorCourse; community?: CommunitySummary | null } = {}) {
    api = {
      getCourse: vi.fn(() => of({ success: true, course: options.course ?? WITH_SECTIONS })),
      getLesson: vi.fn(() => of({ success: true, lesson: { title: 'Calls', content: '<p>x</p>', status: 1, courseId: 'k1', lessonGroupId: 'g2', videoStatus: 1 } })),
      createLesson: vi.fn(() => of({ success: true, lesson: { id: 'l-new' } })),
      updateLesson: vi.fn(() => of({ success: true })),
      getMuxUploadUrl: vi.fn(),
      resetVideoStatus: vi.fn(() => of({ success: true })),
    };
    const selected = signal<CommunitySummary | null>(options.community === undefined ? COMMUNITY : options.community);
    TestBed.configureTestingModule({
      imports: [LessonEditorPage],
      providers: [
        provideRouter([]),
        { provide: ActivatedRoute, useValue: { snapshot: { paramMap: convertToParamMap(params), queryParamMap: convertToParamMap(query) } } },
        { provide: ShellState, useValue: { selectedAdminCommunity: selected } },
        { provide: ShellDialogs, useValue: { openConfirm: vi.fn() } },
        { provide: CreatorCoursesApi, useValue: api },
      ],
    });
    TestBed.overrideComponent(LessonEditorPage, { remove: { imports: [RichEditorComponent] }, add: { imports: [EditorStub] } });
    const navigate = vi.spyOn(TestBed.inject(Router), 'navigate').mockResolvedValue(true);
    const fixture = TestBed.createComponent(LessonEditorPage);
    fixture.detectChanges();
    const element = fixture.nativeElement as HTMLElement;
    const text = () => {
      fixture.detectChanges();
      return element.textContent ?? '';
    };
    const button = (label: string) => [...element.querySelectorAll<HTMLButtonElement>('button')].find((candidate) => candidate.textContent?.trim() === label)!;
    const type = (selector: string, value: string) => {
      const field = element.querySelector<HTMLInputElement>(selector)!;
      field.value = value;
      field.dispatchEvent(new Event('input'));
      fixture.detectChanges();
    };
    const editor = () => fixture.debugElement.query((node) => node.componentInstance instanceof EditorStub).componentInstance as EditorStub;
    return { fixture, element, text, button, type, editor, navigate, selected };
  }

  const settle = () => new Promise((resolve) => setTimeout(resolve));
  /** The answers given and the page drawn with them. */
  const loaded = async (page: { text: () => string }) => {
    await settle();
    page.text();
  };

  it("a new lesson from a section's button is pre-set to it, asks to be saved before a video, and names itself after the first save", async () => {
    const page = render({ courseId: 'k1' }, { groupId: 'g2' });
    const { element, text, type, button, editor, navigate } = page;
    await loaded(page);
    expect(element.querySelector<HTMLSelectElement>('select[name="section"]')!.value).toBe('g2');
    expect(text()).toContain('Save the lesson first, then upload a video');
    expect(text()).not.toContain('Lesson Resources');
    type('input[name="title"]', 'Reading candles ');
    editor().contentChange.emit('<p>Wicks</p>');
    button('Publish').click();
    button('Publish').click();
    await settle();
    expect(api.createLesson).toHaveBeenCalledTimes(1);
    expect(api.createLesson.mock.calls[0]!.slice(1)).toEqual(['k1', { title: 'Reading candles ', content: '<p>Wicks</p>', status: 1, lessonGroupId: 'g2' }]);
    expect(navigate).toHaveBeenCalledWith(['/app/admin/courses/lesson/edit', 'l-new'], { replaceUrl: true });
    expect(text()).toContain('Lesson Resources');
    expect(text()).toContain('Drop a video file or click to upload');
    expect(text()).toContain(' Update ');
  });

  it('hides the section field for a course without sections and leaves the section out', async () => {
    const { text, type, button } = render({ courseId: 'k1' }, {}, { course: { lessonGroups: [] } });
    await settle();
    expect(text()).not.toContain('No section');
    type('input[name="title"]', 'Intro');
    button('Save Draft').click();
    await settle();
    expect(api.createLesson.mock.calls[0]![2]).toEqual({ title: 'Intro', content: '', status: 0 });
  });

  it('waits for the selected community, then opens an interrupted upload where it stopped', async () => {
    const { selected, fixture, text } = render({ lessonId: 'l1' }, {}, { community: null });
    expect(api.getLesson).not.toHaveBeenCalled();
    selected.set(COMMUNITY);
    fixture.detectChanges();
    await settle();
    expect(api.getLesson).toHaveBeenCalledWith('c1', 'l1');
    expect(api.getCourse).toHaveBeenCalledWith('c1', 'k1');
    expect(text()).toContain('Upload was interrupted');
  });

  it('refuses a blank title and a video over 500 MB', async () => {
    const page = render({ lessonId: 'l1' });
    const { element, text, button, type, fixture } = page;
    await loaded(page);
    type('input[name="title"]', ' ');
    expect(button('Save Draft').disabled).toBe(true);
    type('input[name="title"]', 'Calls');
    button('Restart Upload').click();
    fixture.detectChanges();
    const chooser = element.querySelector<HTMLInputElement>('app-video-upload input[type="file"]')!;
    const huge = new File(['x'], 'huge.mp4', { type: 'video/mp4' });
    Object.defineProperty(huge, 'size', { value: 600 * 1024 * 1024 });
    Object.defineProperty(chooser, 'files', { value: [huge] });
    chooser.dispatchEvent(new Event('change'));
    await settle();
    expect(text()).toContain('Video file must be under 500MB');
    expect(api.resetVideoStatus).toHaveBeenCalledWith('c1', 'l1');
    expect(api.getMuxUploadUrl).not.toHaveBeenCalled();
  });

  it('a reset the platform did not take still lets the creator upload again', async () => {
    const page = render({ lessonId: 'l1' });
    await loaded(page);
    api.resetVideoStatus.mockReturnValue(throwError(() => new HttpErrorResponse({ status: 500 })));
    page.button('Restart Upload').click();
    expect(page.text()).toContain('Failed to reset video on server, but you can try uploading again');
    expect(page.text()).toContain('Drop a video file or click to upload');
  });

  it('an update stays in the editor', async () => {
    const page = render({ lessonId: 'l1' });
    const { button, navigate } = page;
    await loaded(page);
    button('Update').click();
    await settle();
    expect(api.updateLesson).toHaveBeenCalledWith('c1', 'k1', 'l1', { title: 'Calls', content: '<p>x</p>', status: 1, lessonGroupId: 'g2' });
    expect(navigate).not.toHaveBeenCalled();
  });

  it('a lesson title is required', async () => {
    const { text, button, fixture } = render({ courseId: 'k1' });
    await settle();
    // The buttons stay off for a blank title; the check itself is what a forced save meets.
    (fixture.componentInstance as unknown as { save(publish: boolean): Promise<void> }).save(false);
    await settle();
    expect(text()).toContain('Lesson title is required');
    expect(button('Publish').disabled).toBe(true);
  });
});
