import { ContentStatus } from '../communities/content-status.js';
import type { Db } from '../db/database.js';

/** One certificate a member earned: every published lesson of a course complete. */
export interface Certificate {
  courseId: string;
  courseTitle: string;
  communityId: string;
  communityName: string;
  instructorName?: string;
  /** the last completion */
  completedAt: string;
}

interface CompletedCourseRow {
  course_id: string;
  title: string;
  instructor_name: string | null;
  community_id: string;
  community_name: string;
  last_completed_at: string;
}

// Only courses the member completed something in are counted; a course without lessons earns nothing.
const completedCourses = `
  SELECT c.id AS course_id, c.title, c.instructor_name, m.id AS community_id, m.name AS community_name,
         MAX(lc.completed_at) AS last_completed_at
  FROM courses c
  JOIN communities m ON m.id = c.community_id
  JOIN course_lessons l ON l.course_id = c.id AND l.status = ${ContentStatus.Published}
  LEFT JOIN lesson_completions lc ON lc.lesson_id = l.id AND lc.user_id = @userId
  WHERE c.status = ${ContentStatus.Published}
    AND c.id IN (SELECT done.course_id FROM lesson_completions x JOIN course_lessons done ON done.id = x.lesson_id WHERE x.user_id = @userId)
  GROUP BY c.id
  HAVING COUNT(lc.lesson_id) = COUNT(l.id)
  ORDER BY last_completed_at DESC, c.id`;

/**
 * The certificates of one member, newest first. They are worked out from the completions each
 * time, so one goes away when a lesson is marked incomplete again or a new lesson is published.
 */
export class CertificateList {
  constructor(private readonly db: Db) {}

  forMember(userId: string): Certificate[] {
    const rows = this.db.prepare(completedCourses).all({ userId }) as CompletedCourseRow[];
    return rows.map((row) => ({
      courseId: row.course_id,
      courseTitle: row.title,
      communityId: row.community_id,
      communityName: row.community_name,
      instructorName: row.instructor_name ?? undefined,
      completedAt: row.last_completed_at,
    }));
  }
}
