import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { CertificatesAnswer, MemberCourseAnswer, MemberCoursesAnswer, MemberLessonAnswer } from './course-records';

/** Courses as members take them: the course, its lessons, completion and certificates. */
@Injectable({ providedIn: 'root' })
export class CoursesApi extends PlatformApi {
  getMemberCourses(communityId: string): Observable<MemberCoursesAnswer> {
    return this.get<MemberCoursesAnswer>(`${courses(communityId)}/published`);
  }

  getMemberCourse(communityId: string, courseId: string): Observable<MemberCourseAnswer> {
    return this.get<MemberCourseAnswer>(`${courses(communityId)}/${pathSegment(courseId)}/view`);
  }

  getMemberLesson(communityId: string, lessonId: string): Observable<MemberLessonAnswer> {
    return this.get<MemberLessonAnswer>(`${courses(communityId)}/lessons/${pathSegment(lessonId)}/view`);
  }

  markLessonComplete(communityId: string, lessonId: string): Observable<{ success: boolean; message?: string }> {
    return this.post(`${courses(communityId)}/lessons/${pathSegment(lessonId)}/complete`);
  }

  unmarkLessonComplete(communityId: string, lessonId: string): Observable<{ success: boolean; message?: string }> {
    return this.remove(`${courses(communityId)}/lessons/${pathSegment(lessonId)}/complete`);
  }

  getMyCertificates(): Observable<CertificatesAnswer> {
    return this.get<CertificatesAnswer>('/user/certificates');
  }
}

function courses(communityId: string): string {
  return `/community/${pathSegment(communityId)}/courses`;
}
