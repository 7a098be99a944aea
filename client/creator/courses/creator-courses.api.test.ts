import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { Observable } from 'rxjs';
import { API_BASE_URL } from '../../core/api/api-base-url';
import { TEST_API } from '../../test-support/session-fixtures';
import { CreatorCoursesApi } from './creator-courses.api';

describe('CreatorCoursesApi', () => {
  let backend: HttpTestingController;
  const api = () => TestBed.inject(CreatorCoursesApi);
  const file = new Blob(['x'], { type: 'application/pdf' });
  const courseBody = { title: 'T', description: '', isFree: true, planIds: [], oneTimePurchasePrice: null, status: 0 };
  const lessonBody = { title: 'L', content: '<p>x</p>', status: 1 };
  const items = [{ type: 'group' as const, id: 'g', lessonIds: ['l'] }];

  beforeEach(() => {
    TestBed.configureTestingModule({ providers: [provideHttpClient(), provideHttpClientTesting(), { provide: API_BASE_URL, useValue: TEST_API }] });
    backend = TestBed.inject(HttpTestingController);
  });

  afterEach(() => backend.verify());

  const C = '/community/c%2F1/courses';
  it.each<[string, () => Observable<unknown>, string, string, unknown]>([
    ['getCourse', () => api().getCourse('c/1', 'k/1'), 'GET', `${C}/k%2F1`, null],
    ['createCourse', () => api().createCourse('c/1', courseBody), 'POST', C, courseBody],
    ['updateCourse', () => api().updateCourse('c/1', 'k/1', courseBody), 'PUT', `${C}/k%2F1`, courseBody],
    ['deleteCourse', () => api().deleteCourse('c/1', 'k/1'), 'DELETE', `${C}/k%2F1`, null],
    ['getInstructors', () => api().getInstructors('c/1'), 'GET', `${C}/instructors`, null],
    ['uploadCourseThumbnail', () => api().uploadCourseThumbnail('c/1', file), 'POST', '/community/c%2F1/posts/upload-image', 'form'],
    ['uploadCourseResource', () => api().uploadCourseResource('c/1', 'k/1', file), 'POST', `${C}/k%2F1/resources`, 'form'],
    ['deleteCourseResource', () => api().deleteCourseResource('c/1', 'k/1', 'r/1'), 'DELETE', `${C}/k%2F1/resources/r%2F1`, null],
    ['createLessonGroup', () => api().createLessonGroup('c/1', 'k/1', 'Intro'), 'POST', `${C}/k%2F1/groups`, { title: 'Intro' }],
    ['updateLessonGroup', () => api().updateLessonGroup('c/1', 'k/1', 'g/1', 'Intro'), 'PUT', `${C}/k%2F1/groups/g%2F1`, { title: 'Intro' }],
    ['deleteLessonGroup', () => api().deleteLessonGroup('c/1', 'k/1', 'g/1'), 'DELETE', `${C}/k%2F1/groups/g%2F1`, null],
    ['reorderCourseStructure', () => api().reorderCourseStructure('c/1', 'k/1', items), 'PUT', `${C}/k%2F1/reorder`, { items }],
    ['reorderLessons', () => api().reorderLessons('c/1', 'k/1', ['a', 'b']), 'PUT', `${C}/k%2F1/lessons/reorder`, { lessonIds: ['a', 'b'] }],
    ['getLesson', () => api().getLesson('c/1', 'l/1'), 'GET', `${C}/lessons/l%2F1`, null],
    ['createLesson', () => api().createLesson('c/1', 'k/1', lessonBody), 'POST', `${C}/k%2F1/lessons`, lessonBody],
    ['updateLesson', () => api().updateLesson('c/1', 'k/1', 'l/1', lessonBody), 'PUT', `${C}/k%2F1/lessons/l%2F1`, lessonBody],
    ['deleteLesson', () => api().deleteLesson('c/1', 'l/1'), 'DELETE', `${C}/lessons/l%2F1`, null],
    ['uploadLessonResource', () => api().uploadLessonResource('c/1', 'k/1', 'l/1', file), 'POST', `${C}/k%2F1/lessons/l%2F1/resources`, 'form'],
    ['getMuxUploadUrl', () => api().getMuxUploadUrl('c/1', 'l/1'), 'POST', `${C}/lessons/l%2F1/upload-url`, {}],
    ['markUploadComplete', () => api().markUploadComplete('c/1', 'l/1'), 'POST', `${C}/lessons/l%2F1/upload-complete`, {}],
    ['resetVideoStatus', () => api().resetVideoStatus('c/1', 'l/1'), 'POST', `${C}/lessons/l%2F1/reset-video`, {}],
  ])('%s', (_name, call, method, path, body) => {
    call().subscribe();
    const request = backend.expectOne(`${TEST_API}${path}`);
    expect(request.request.method).toBe(method);
    if (body === 'form') expect((request.request.body as FormData).get('file')).toBeInstanceOf(Blob);
    else if (body !== null) expect(request.request.body).toEqual(body);
    request.flush({ success: true });
  });
});
