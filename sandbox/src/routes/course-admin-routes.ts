import { administeredCommunity } from '../communities/community-admin-check.js';
import { ContentStatus } from '../communities/content-status.js';
import { queryInteger } from '../http/query-numbers.js';
import type { Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';

const defaultPageSize = 10;
// The plan content panel asks for every course at once.
const maxPageSize = 500;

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
 * The creator's list of the community's courses, drafts and archived ones included. Courses keep
 * no creation time of their own yet: `createdAt` is the first lesson's, else null.
 */
export function addCourseAdminRoutes(router: Router, services: SandboxServices): void {
  const { db, communities, planAccess } = services;

  router.addAuthed('GET', '/community/:communityId/courses', (ctx) => {
    const community = administeredCommunity(communities, ctx.user.userId, ctx.params.communityId!);
    const page = queryInteger(ctx.query, 'page', 1, 1, 100_000);
    const pageSize = queryInteger(ctx.query, 'pageSize', defaultPageSize, 1, maxPageSize);
    const rows = db
      .prepare(
        `SELECT c.id, c.title, c.description, c.is_free, c.status,
                (SELECT MIN(l.created_at) FROM course_lessons l WHERE l.course_id = c.id) AS created_at,
                (SELECT COUNT(*) FROM course_lessons l WHERE l.course_id = c.id) AS lesson_count,
                (SELECT COUNT(*) FROM course_lessons l WHERE l.course_id = c.id AND l.status = ?) AS published_lesson_count
         FROM courses c WHERE c.community_id = ? ORDER BY c.sort_order, c.id LIMIT ? OFFSET ?`,
      )
      .all(ContentStatus.Published, community.id, pageSize, (page - 1) * pageSize) as CourseListRow[];
    const totalCount = (db.prepare('SELECT COUNT(*) AS n FROM courses WHERE community_id = ?').get(community.id) as { n: number }).n;
    const plans = planAccess.plansOfMany(
      'course',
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
}
