import { communityById } from '../communities/community-lookup.js';
import type { TakenLesson } from '../courses/course-access.js';
import { buildMemberCourse } from '../courses/member-course.js';
import { toMemberLesson } from '../courses/member-lesson.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';

/** Courses as members take them: the list, a course, a lesson, completions and certificates. */
export function addCourseRoutes(router: Router, services: SandboxServices): void {
  const { communities, courses, courseAccess, courseCards, lessonCompletions, certificates } = services;

  const lessonOf = (ctx: AuthedRouteContext): TakenLesson => courseAccess.lesson(ctx.params.communityId!, ctx.params.lessonId!, ctx.user.userId);

  // Literal paths first: "published" and "lessons" would otherwise be taken for course ids.
  router.addAuthed('GET', '/community/:communityId/courses/published', (ctx) => {
    const community = communityById(communities, ctx.params.communityId!);
    const role = communities.roleOf(ctx.user.userId, community.id);
    return { success: true, courses: courseCards.forViewer(community.id, ctx.user.userId, role) };
  });

  router.addAuthed('GET', '/community/:communityId/courses/lessons/:lessonId/view', (ctx) => {
    const { lesson } = lessonOf(ctx);
    return {
      success: true,
      lesson: toMemberLesson(lesson, courses.lessonResources(lesson.id), lessonCompletions.isCompleted(lesson.id, ctx.user.userId)),
    };
  });

  router.addAuthed('POST', '/community/:communityId/courses/lessons/:lessonId/complete', (ctx) => {
    const { lesson, course, community } = lessonOf(ctx);
    const wasDone = lessonCompletions.isCompleted(lesson.id, ctx.user.userId);
    lessonCompletions.complete(lesson.id, ctx.user.userId);
    if (!wasDone) {
      services.webhookEvents.raise(community.id, 311, { lessonId: lesson.id, courseId: course.id, userId: ctx.user.userId });
      const left = services.db
        .prepare(
          `SELECT COUNT(*) AS n FROM course_lessons l WHERE l.course_id = ? AND l.status = 1
             AND NOT EXISTS (SELECT 1 FROM lesson_completions c WHERE c.lesson_id = l.id AND c.user_id = ?)`,
        )
        .get(course.id, ctx.user.userId) as { n: number };
      if (left.n === 0) services.webhookEvents.raise(community.id, 312, { courseId: course.id, courseTitle: course.title, userId: ctx.user.userId });
    }
    return { success: true, message: 'Lesson marked as complete', isCompleted: true };
  });

  router.addAuthed('DELETE', '/community/:communityId/courses/lessons/:lessonId/complete', (ctx) => {
    const { lesson } = lessonOf(ctx);
    lessonCompletions.uncomplete(lesson.id, ctx.user.userId);
    return { success: true, message: 'Lesson marked as incomplete', isCompleted: false };
  });

  router.addAuthed('GET', '/community/:communityId/courses/:courseId/view', (ctx) => {
    const { course } = courseAccess.course(ctx.params.communityId!, ctx.params.courseId!, ctx.user.userId);
    return {
      success: true,
      course: buildMemberCourse({
        course,
        sections: courses.sections(course.id),
        lessons: courses.publishedLessons(course.id),
        completions: lessonCompletions.ofCourse(course.id, ctx.user.userId),
        resources: courses.courseResources(course.id),
      }),
    };
  });

  router.addAuthed('GET', '/user/certificates', (ctx) => ({ success: true, certificates: certificates.forMember(ctx.user.userId) }));
}
