import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { queryParams } from '../../core/api/query-params';
import { PagedResult } from '../../core/records/result-envelope';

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

/** The administered community's courses as the creator manages them. */
@Injectable({ providedIn: 'root' })
export class CreatorCoursesApi extends PlatformApi {
  getCourses(communityId: string, query: CreatorCoursesQuery = {}): Observable<CreatorCoursesAnswer> {
    return this.get<CreatorCoursesAnswer>(`/community/${pathSegment(communityId)}/courses`, {
      params: queryParams({ page: query.page, pageSize: query.pageSize }),
    });
  }
}
