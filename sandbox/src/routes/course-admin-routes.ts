import { administeredCommunity, recordOfCommunity } from '../communities/community-admin-check.js';
import type { CommunityRow } from '../communities/community-store.js';
import { ContentStatus } from '../communities/content-status.js';
import { courseContentType, courseNotFound, lessonNotFound } from '../courses/course-access.js';
import { toEditorCourse, toEditorLesson, toEditorResource } from '../courses/course-editor-record.js';
import { readCourseInput, readLessonInput, readSectionTitle, type CourseInput } from '../courses/course-input.js';
import { courseInstructors } from '../courses/course-instructors.js';
import type { CourseLessonRow, CourseRow, CourseSectionRow } from '../courses/course-store.js';
import { readCourseStructure, readUngroupedOrder } from '../courses/course-structure.js';
import { lessonVideoKind } from '../courses/lesson-videos.js';
import { badRequest, notFound } from '../http/api-error.js';
import { isGuid } from '../http/field-checks.js';
import { queryInteger } from '../http/query-numbers.js';
import type { AuthedRouteContext, RouteContext, Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';
import { addRecordVideoRoutes } from './record-video-routes.js';
import { courseResourceKinds, uploadKinds } from '../uploads/upload-kinds.js';
import type { UploadRules } from '../uploads/upload-store.js';

const defaultPageSize = 10;
// The plan content panel asks for every course at once.
const maxPageSize = 500;
const sectionNotFound = 'Section not found';
const resourceNotFound = 'Resource not found';
const maxFileNameLength = 255;

export const courseResourceRules: UploadRules = {
  maxBytes: 50 * 1024 * 1024,
  kinds: courseResourceKinds,
  tooLarge: 'File must be under 50MB',
  wrongKind: 'This type of file cannot be attached: use a PDF, document, spreadsheet, CSV, text, archive, image, audio or video file',
};

interface CourseListRow {
  id: string;
  title: string;
  description: string | null;
  is_free: number;
  status: number;
  created_at: string | null;
  lesson_count: number;
  published_lesson_count: number;
}

/**
 * The creator's work on a community's courses: the list, the course editor with its sections,
 * files and ordering, and the lesson editor with its video. Every route, reads included, is for
 * the community's owner and admins only. Literal paths come before their :courseId and :lessonId twins.
 */
export function addCourseAdminRoutes(router: Router, services: SandboxServices): void {
  const { db, communities, planAccess, shopContent, paidAccess, courses, courseEditor, uploads, videoService } = services;

  const administered = (ctx: AuthedRouteContext): CommunityRow => administeredCommunity(communities, ctx.user.userId, ctx.params.communityId!);
  const courseIn = (community: CommunityRow, courseId: string): CourseRow =>
    recordOfCommunity(isGuid(courseId) ? courseEditor.findCourse(courseId) : undefined, community, courseNotFound);
  const courseOf = (ctx: AuthedRouteContext) => {
    const community = administered(ctx);
    return { community, course: courseIn(community, ctx.params.courseId!) };
  };
  /** A lesson named under a course's path must be that course's. */
  const lessonOf = (ctx: AuthedRouteContext): { community: CommunityRow; course: CourseRow; lesson: CourseLessonRow } => {
    const community = administered(ctx);
    const lessonId = ctx.params.lessonId!;
    const lesson = isGuid(lessonId) ? courseEditor.findLesson(lessonId) : undefined;
    const course = lesson ? courseEditor.findCourse(lesson.course_id) : undefined;
    if (!lesson || !course || course.community_id !== community.id) throw notFound(lessonNotFound);
    if (ctx.params.courseId !== undefined && ctx.params.courseId !== course.id) throw notFound(lessonNotFound);
    return { community, course, lesson };
  };
  const sectionOf = (ctx: AuthedRouteContext): { course: CourseRow; section: CourseSectionRow } => {
    const { course } = courseOf(ctx);
    const groupId = ctx.params.groupId!;
    const section = isGuid(groupId) ? courseEditor.findSection(groupId) : undefined;
    if (!section || section.course_id !== course.id) throw notFound(sectionNotFound);
    return { course, section };
  };

  /** The instructor must be the owner or an admin; the name shown is theirs, whatever was sent. */
  const instructorOf = (community: CommunityRow, input: CourseInput): { id: string | null; name: string | null } => {
    if (input.instructorId === null) return { id: null, name: null };
    const found = courseInstructors(db, community.id).find((person) => person.id === input.instructorId);
    if (!found) throw badRequest('The instructor must be the owner or an admin of this community');
    return { id: found.id, name: found.name };
  };
  const fieldsOf = (community: CommunityRow, input: CourseInput) => {
    const instructor = instructorOf(community, input);
    return {
      title: input.title,
      description: input.description,
      thumbnailUrl: input.thumbnailUrl,
      heroColor: input.heroColor,
      isFree: input.isFree,
      status: input.status,
      instructorId: instructor.id,
      instructorName: instructor.name,
    };
  };
  const saveAccess = (community: CommunityRow, courseId: string, input: CourseInput): void => paidAccess.save(community.id, courseContentType, courseId, input);
  const editorCourse = (course: CourseRow) =>
    toEditorCourse({
      course,
      planIds: planAccess.plansOf(courseContentType, course.id),
      price: shopContent.priceOf(courseContentType, course.id),
      sections: courses.sections(course.id),
      lessons: courseEditor.lessons(course.id),
      resources: courses.courseResources(course.id),
    });

  /** A file route refuses before reading the file; what was sent is read and dropped so the sender gets the answer. */
  const fileRoute = (path: string, handler: (ctx: AuthedRouteContext) => Promise<Record<string, unknown>>) =>
    router.add(
      'POST',
      path,
      'required',
      async (ctx: RouteContext) => {
        try {
          return await handler(ctx as AuthedRouteContext);
        } catch (error) {
          ctx.req.resume();
          throw error;
        }
      },
      { rawBody: true },
    );
  const receiveResource = async (ctx: AuthedRouteContext, course: CourseRow, lessonId: string | null) => {
    const stored = await uploads.receive(ctx.req, courseResourceRules);
    const resource = courseEditor.addResource({
      course_id: course.id,
      lesson_id: lessonId,
      file_name: downloadName(stored.originalName, stored.name),
      file_url: stored.url,
      file_size: stored.bytes,
      content_type: uploadKinds[stored.kind].mime,
    });
    ctx.status = 201;
    return { success: true, resource: toEditorResource(resource) };
  };

  router.addAuthed('GET', '/community/:communityId/courses', (ctx) => {
    const community = administered(ctx);
    const page = queryInteger(ctx.query, 'page', 1, 1, 100_000);
    const pageSize = queryInteger(ctx.query, 'pageSize', defaultPageSize, 1, maxPageSize);
    const rows = db
      .prepare(
        `SELECT c.id, c.title, c.description, c.is_free, c.status,
                COALESCE(c.created_at, (SELECT MIN(l.created_at) FROM course_lessons l WHERE l.course_id = c.id)) AS created_at,
                (SELECT COUNT(*) FROM course_lessons l WHERE l.course_id = c.id) AS lesson_count,
                (SELECT COUNT(*) FROM course_lessons l WHERE l.course_id = c.id AND l.status = ?) AS published_lesson_count
         FROM courses c WHERE c.community_id = ? ORDER BY c.sort_order, c.id LIMIT ? OFFSET ?`,
      )
      .all(ContentStatus.Published, community.id, pageSize, (page - 1) * pageSize) as CourseListRow[];
    const totalCount = (db.prepare('SELECT COUNT(*) AS n FROM courses WHERE community_id = ?').get(community.id) as { n: number }).n;
    const plans = planAccess.plansOfMany(
      courseContentType,
      rows.map((row) => row.id),
    );
    return {
      success: true,
      courses: rows.map((row) => ({
        id: row.id,
        title: row.title,
        description: row.description ?? '',
        isFree: row.is_free === 1,
        planIds: plans.get(row.id) ?? [],
        status: row.status,
        createdAt: row.created_at,
        lessonCount: row.lesson_count,
        publishedLessonCount: row.published_lesson_count,
      })),
      totalCount,
    };
  });

  router.addAuthed('POST', '/community/:communityId/courses', (ctx) => {
    const community = administered(ctx);
    const input = readCourseInput(ctx.body, community.id, services.plans);
    const fields = fieldsOf(community, input);
    const courseId = db.transaction(() => {
      const id = courseEditor.createCourse(community.id, ctx.user.userId, fields);
      saveAccess(community, id, input);
      return id;
    })();
    const created = courseEditor.findCourse(courseId)!;
    if (created.status === ContentStatus.Published) services.webhookEvents.raise(community.id, 310, { courseId, title: created.title });
    ctx.status = 201;
    return { success: true, message: 'Course created', course: editorCourse(created) };
  });

  router.addAuthed('GET', '/community/:communityId/courses/instructors', (ctx) => ({
    success: true,
    instructors: courseInstructors(db, administered(ctx).id),
  }));

  router.addAuthed('GET', '/community/:communityId/courses/lessons/:lessonId', (ctx) => {
    const { lesson } = lessonOf(ctx);
    return { success: true, lesson: toEditorLesson(lesson, courses.lessonResources(lesson.id)) };
  });

  router.addAuthed('DELETE', '/community/:communityId/courses/lessons/:lessonId', (ctx) => {
    const { lesson } = lessonOf(ctx);
    videoService.resetRecord(lessonVideoKind, lesson.id);
    const files = courses.lessonResources(lesson.id);
    courseEditor.deleteLesson(lesson);
    for (const file of files) uploads.discard(file.file_url);
    return { success: true, message: 'Lesson deleted' };
  });

  addRecordVideoRoutes(router, videoService, {
    base: '/community/:communityId/courses/lessons/:lessonId',
    kind: lessonVideoKind,
    recordOf: (ctx) => lessonOf(ctx).lesson,
    setState: (lessonId, status, playbackId, durationSeconds) => courseEditor.setLessonVideo(lessonId, status, playbackId, durationSeconds),
  });

  router.addAuthed('GET', '/community/:communityId/courses/:courseId', (ctx) => ({ success: true, course: editorCourse(courseOf(ctx).course) }));

  router.addAuthed('PUT', '/community/:communityId/courses/:courseId', (ctx) => {
    const { community, course } = courseOf(ctx);
    const input = readCourseInput(ctx.body, community.id, services.plans);
    const fields = fieldsOf(community, input);
    db.transaction(() => {
      courseEditor.updateCourse(course.id, fields);
      saveAccess(community, course.id, input);
    })();
    const saved = courseEditor.findCourse(course.id)!;
    if (saved.status === ContentStatus.Published && course.status !== ContentStatus.Published) services.webhookEvents.raise(community.id, 310, { courseId: course.id, title: saved.title });
    return { success: true, message: 'Course updated', course: editorCourse(saved) };
  });

  router.addAuthed('DELETE', '/community/:communityId/courses/:courseId', (ctx) => {
    const { course } = courseOf(ctx);
    const files = courseEditor.allResources(course.id);
    for (const lesson of courseEditor.lessons(course.id)) videoService.resetRecord(lessonVideoKind, lesson.id);
    db.transaction(() => {
      paidAccess.remove(courseContentType, course.id);
      courseEditor.deleteCourse(course.id);
    })();
    for (const file of files) uploads.discard(file.file_url);
    return { success: true, message: 'Course deleted' };
  });

  fileRoute('/community/:communityId/courses/:courseId/resources', async (ctx) => receiveResource(ctx, courseOf(ctx).course, null));

  router.addAuthed('DELETE', '/community/:communityId/courses/:courseId/resources/:resourceId', (ctx) => {
    const { course } = courseOf(ctx);
    const resourceId = ctx.params.resourceId!;
    const resource = isGuid(resourceId) ? courseEditor.findResource(resourceId) : undefined;
    if (!resource || resource.course_id !== course.id) throw notFound(resourceNotFound);
    courseEditor.deleteResource(resource.id);
    uploads.discard(resource.file_url);
    return { success: true, message: 'Resource deleted' };
  });

  router.addAuthed('POST', '/community/:communityId/courses/:courseId/groups', (ctx) => {
    const { course } = courseOf(ctx);
    const section = courseEditor.createSection(course.id, readSectionTitle(ctx.body));
    ctx.status = 201;
    return { success: true, group: { id: section.id, title: section.title, lessons: [] } };
  });

  router.addAuthed('PUT', '/community/:communityId/courses/:courseId/groups/:groupId', (ctx) => {
    const { section } = sectionOf(ctx);
    courseEditor.renameSection(section.id, readSectionTitle(ctx.body));
    return { success: true, message: 'Section updated' };
  });

  router.addAuthed('DELETE', '/community/:communityId/courses/:courseId/groups/:groupId', (ctx) => {
    const { section } = sectionOf(ctx);
    courseEditor.deleteSection(section);
    return { success: true, message: 'Section deleted' };
  });

  router.addAuthed('PUT', '/community/:communityId/courses/:courseId/reorder', (ctx) => {
    const { course } = courseOf(ctx);
    courseEditor.applyStructure(course.id, readCourseStructure(ctx.body.items, courses.sections(course.id), courseEditor.lessons(course.id)));
    return { success: true, message: 'Course order saved' };
  });

  router.addAuthed('PUT', '/community/:communityId/courses/:courseId/lessons/reorder', (ctx) => {
    const { course } = courseOf(ctx);
    courseEditor.applyStructure(course.id, readUngroupedOrder(ctx.body.lessonIds, courses.sections(course.id), courseEditor.lessons(course.id)));
    return { success: true, message: 'Lesson order saved' };
  });

  router.addAuthed('POST', '/community/:communityId/courses/:courseId/lessons', (ctx) => {
    const { course } = courseOf(ctx);
    const lessonId = courseEditor.createLesson(course.id, readLessonInput(ctx.body, courses.sections(course.id)));
    ctx.status = 201;
    const lesson = courseEditor.findLesson(lessonId)!;
    return { success: true, message: 'Lesson created', lesson: toEditorLesson(lesson, []) };
  });

  router.addAuthed('PUT', '/community/:communityId/courses/:courseId/lessons/:lessonId', (ctx) => {
    const { course, lesson } = lessonOf(ctx);
    courseEditor.updateLesson(lesson, readLessonInput(ctx.body, courses.sections(course.id)));
    const saved = courseEditor.findLesson(lesson.id)!;
    return { success: true, message: 'Lesson updated', lesson: toEditorLesson(saved, courses.lessonResources(saved.id)) };
  });

  fileRoute('/community/:communityId/courses/:courseId/lessons/:lessonId/resources', async (ctx) => {
    const { course, lesson } = lessonOf(ctx);
    return receiveResource(ctx, course, lesson.id);
  });
}

/** The name the file downloads under: the sender's, without any folder, else the stored one. */
function downloadName(originalName: string | null, storedName: string): string {
  const base = (originalName ?? '').split(/[\\/]/).pop()!.replace(/[\u0000-\u001f"]/g, '').trim();
  return base === '' ? storedName : base.slice(0, maxFileNameLength);
}
