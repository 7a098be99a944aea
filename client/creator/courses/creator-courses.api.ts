import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { queryParams } from '../../core/api/query-params';
import { PagedResult, ResultEnvelope } from '../../core/records/result-envelope';
import {
  CourseAnswer,
  CourseBody,
  InstructorsAnswer,
  LessonAnswer,
  LessonBody,
  LessonGroupAnswer,
  LessonUploadUrlAnswer,
  ResourceAnswer,
  StructureItem,
  ThumbnailAnswer,
} from './creator-course-records';

/** One course as the creator's course list shows it (every status). */
export interface CreatorCourseListItem {
  id: string;
  title: string;
  description?: string | null;
  isFree: boolean;
  planIds?: string[] | null;
  /** 0 Draft, 1 Published, 2 Archived */
  status: number;
  createdAt?: string | null;
  lessonCount: number;
  publishedLessonCount: number;
}

export interface CreatorCoursesQuery {
  page?: number;
  pageSize?: number;
}

export interface CreatorCoursesAnswer extends PagedResult {
  courses?: CreatorCourseListItem[] | null;
}

/** The administered community's courses as the creator manages them: courses, sections, lessons, files and lesson videos. */
@Injectable({ providedIn: 'root' })
export class CreatorCoursesApi extends PlatformApi {
  getCourses(communityId: string, query: CreatorCoursesQuery = {}): Observable<CreatorCoursesAnswer> {
    return this.get<CreatorCoursesAnswer>(courses(communityId), {
      params: queryParams({ page: query.page, pageSize: query.pageSize }),
    });
  }

  getCourse(communityId: string, courseId: string): Observable<CourseAnswer> {
    return this.get<CourseAnswer>(course(communityId, courseId));
  }

  createCourse(communityId: string, body: CourseBody): Observable<CourseAnswer> {
    return this.post<CourseAnswer>(courses(communityId), body);
  }

  updateCourse(communityId: string, courseId: string, body: CourseBody): Observable<ResultEnvelope> {
    return this.put<ResultEnvelope>(course(communityId, courseId), body);
  }

  deleteCourse(communityId: string, courseId: string): Observable<ResultEnvelope> {
    return this.remove<ResultEnvelope>(course(communityId, courseId));
  }

  getInstructors(communityId: string): Observable<InstructorsAnswer> {
    return this.get<InstructorsAnswer>(`${courses(communityId)}/instructors`);
  }

  /** The administration pages' image upload, answered with the stored image's address. */
  uploadCourseThumbnail(communityId: string, file: Blob): Observable<ThumbnailAnswer> {
    return this.upload<ThumbnailAnswer>(`/community/${pathSegment(communityId)}/posts/upload-image`, file);
  }

  uploadCourseResource(communityId: string, courseId: string, file: Blob): Observable<ResourceAnswer> {
    return this.upload<ResourceAnswer>(`${course(communityId, courseId)}/resources`, file);
  }

  /** Course files and lesson files alike: both belong to the course. */
  deleteCourseResource(communityId: string, courseId: string, resourceId: string): Observable<ResultEnvelope> {
    return this.remove<ResultEnvelope>(`${course(communityId, courseId)}/resources/${pathSegment(resourceId)}`);
  }

  createLessonGroup(communityId: string, courseId: string, title: string): Observable<LessonGroupAnswer> {
    return this.post<LessonGroupAnswer>(`${course(communityId, courseId)}/groups`, { title });
  }

  updateLessonGroup(communityId: string, courseId: string, groupId: string, title: string): Observable<ResultEnvelope> {
    return this.put<ResultEnvelope>(`${course(communityId, courseId)}/groups/${pathSegment(groupId)}`, { title });
  }

  deleteLessonGroup(communityId: string, courseId: string, groupId: string): Observable<ResultEnvelope> {
    return this.remove<ResultEnvelope>(`${course(communityId, courseId)}/groups/${pathSegment(groupId)}`);
  }

  reorderCourseStructure(communityId: string, courseId: string, items: StructureItem[]): Observable<ResultEnvelope> {
    return this.put<ResultEnvelope>(`${course(communityId, courseId)}/reorder`, { items });
  }

  reorderLessons(communityId: string, courseId: string, lessonIds: string[]): Observable<ResultEnvelope> {
    return this.put<ResultEnvelope>(`${course(communityId, courseId)}/lessons/reorder`, { lessonIds });
  }

  getLesson(communityId: string, lessonId: string): Observable<LessonAnswer> {
    return this.get<LessonAnswer>(lesson(communityId, lessonId));
  }

  createLesson(communityId: string, courseId: string, body: LessonBody): Observable<LessonAnswer> {
    return this.post<LessonAnswer>(`${course(communityId, courseId)}/lessons`, body);
  }

  updateLesson(communityId: string, courseId: string, lessonId: string, body: LessonBody): Observable<ResultEnvelope> {
    return this.put<ResultEnvelope>(`${course(communityId, courseId)}/lessons/${pathSegment(lessonId)}`, body);
  }

  deleteLesson(communityId: string, lessonId: string): Observable<ResultEnvelope> {
    return this.remove<ResultEnvelope>(lesson(communityId, lessonId));
  }

  uploadLessonResource(communityId: string, courseId: string, lessonId: string, file: Blob): Observable<ResourceAnswer> {
    return this.upload<ResourceAnswer>(`${course(communityId, courseId)}/lessons/${pathSegment(lessonId)}/resources`, file);
  }

  getMuxUploadUrl(communityId: string, lessonId: string): Observable<LessonUploadUrlAnswer> {
    return this.post<LessonUploadUrlAnswer>(`${lesson(communityId, lessonId)}/upload-url`);
  }

  markUploadComplete(communityId: string, lessonId: string): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>(`${lesson(communityId, lessonId)}/upload-complete`);
  }

  resetVideoStatus(communityId: string, lessonId: string): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>(`${lesson(communityId, lessonId)}/reset-video`);
  }
}

function courses(communityId: string): string {
  return `/community/${pathSegment(communityId)}/courses`;
}

function course(communityId: string, courseId: string): string {
  return `${courses(communityId)}/${pathSegment(courseId)}`;
}

function lesson(communityId: string, lessonId: string): string {
  return `${courses(communityId)}/lessons/${pathSegment(lessonId)}`;
}
