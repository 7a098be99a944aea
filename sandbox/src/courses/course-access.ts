import { communityById } from '../communities/community-lookup.js';
import type { CommunityRow, CommunityStore } from '../communities/community-store.js';
import { isLockedFor } from '../communities/content-access.js';
import type { PlanGate } from '../communities/plan-gate.js';
import { forbidden, notFound } from '../http/api-error.js';
import { isGuid } from '../http/field-checks.js';
import type { CourseLessonRow, CourseRow, CourseStore } from './course-store.js';

export const courseContentType = 'course';
export const courseNotFound = 'Course not found';
export const lessonNotFound = 'Lesson not found';
export const joinToTakeCourses = 'Join this community to take its courses';
export const paidCourseRefusal = 'Upgrade to access this course';

export interface TakenCourse {
  community: CommunityRow;
  course: CourseRow;
  /** the member's role in the community */
  role: number;
}

export interface TakenLesson extends TakenCourse {
  lesson: CourseLessonRow;
}

/**
 * Who may take a course: members of its community, paid courses from the Paid role up and, when the
 * course names plans, on one of them (admins and the owner always). A course or lesson of another community, or one not published, is not found
 * in this one, and not-found answers say nothing about access.
 */
export class CourseAccess {
  constructor(
    private readonly communities: CommunityStore,
    private readonly courses: CourseStore,
    private readonly planGate: PlanGate,
  ) {}

  course(communityId: string, courseId: string, userId: string): TakenCourse {
    const community = communityById(this.communities, communityId);
    const course = isGuid(courseId) ? this.courses.findPublished(courseId, community.id) : undefined;
    if (!course) throw notFound(courseNotFound);
    return { community, course, role: this.checkedRole(community, course, userId) };
  }

  lesson(communityId: string, lessonId: string, userId: string): TakenLesson {
    const community = communityById(this.communities, communityId);
    const lesson = isGuid(lessonId) ? this.courses.findPublishedLesson(lessonId, community.id) : undefined;
    const course = lesson ? this.courses.findPublished(lesson.course_id, community.id) : undefined;
    if (!lesson || !course) throw notFound(lessonNotFound);
    return { community, course, lesson, role: this.checkedRole(community, course, userId) };
  }

  private checkedRole(community: CommunityRow, course: CourseRow, userId: string): number {
    const role = this.communities.roleOf(userId, community.id);
    if (role === null) throw forbidden(joinToTakeCourses);
    if (isLockedFor(course.is_free === 1, role)) throw forbidden(paidCourseRefusal);
    // A course tied to plans opens only to members on one of them.
    if (this.planGate.isLocked(courseContentType, course.id, course.is_free === 1, this.planGate.standing(userId, community.id))) {
      throw forbidden(paidCourseRefusal);
    }
    return role;
  }
}
