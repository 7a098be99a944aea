import { ContentStatus } from '../communities/content-status.js';
import type { Db } from '../db/database.js';
import { courseProgress, type CourseProgress } from './course-progress.js';

interface CourseCompletionCounts {
  course_id: string;
  lesson_count: number;
  completed_count: number;
  last_completed_at: string | null;
}

/** Per published course of a community (bound: member, community): its published lessons and the member's completions of them. */
const communityCompletionCounts = `
  SELECT c.id AS course_id, COUNT(l.id) AS lesson_count, COUNT(lc.lesson_id) AS completed_count, MAX(lc.completed_at) AS last_completed_at
  FROM courses c
  LEFT JOIN course_lessons l ON l.course_id = c.id AND l.status = ${ContentStatus.Published}
  LEFT JOIN lesson_completions lc ON lc.lesson_id = l.id AND lc.user_id = ?
  WHERE c.status = ${ContentStatus.Published} AND c.community_id = ?
  GROUP BY c.id`;

/**
 * Which lessons each member completed, and when. Completing twice keeps the first time and
 * removing a completion that is not there changes nothing, so both can be repeated safely.
 */
export class LessonCompletionStore {
  constructor(private readonly db: Db) {}

  complete(lessonId: string, userId: string, at = new Date().toISOString()): void {
    this.db.prepare('INSERT OR IGNORE INTO lesson_completions (lesson_id, user_id, completed_at) VALUES (?, ?, ?)').run(lessonId, userId, at);
  }

  uncomplete(lessonId: string, userId: string): void {
    this.db.prepare('DELETE FROM lesson_completions WHERE lesson_id = ? AND user_id = ?').run(lessonId, userId);
  }

  isCompleted(lessonId: string, userId: string): boolean {
    return this.db.prepare('SELECT 1 FROM lesson_completions WHERE lesson_id = ? AND user_id = ?').get(lessonId, userId) !== undefined;
  }

  /** The member's completion times by lesson, for the lessons of one course. */
  ofCourse(courseId: string, userId: string): Map<string, string> {
    const rows = this.db
      .prepare(
        `SELECT lc.lesson_id, lc.completed_at FROM lesson_completions lc JOIN course_lessons l ON l.id = lc.lesson_id
         WHERE l.course_id = ? AND lc.user_id = ?`,
      )
      .all(courseId, userId) as { lesson_id: string; completed_at: string }[];
    return new Map(rows.map((row) => [row.lesson_id, row.completed_at]));
  }

  /** The member's progress in each published course of a community. */
  progressInCommunity(communityId: string, userId: string): Map<string, CourseProgress> {
    const rows = this.db.prepare(communityCompletionCounts).all(userId, communityId) as CourseCompletionCounts[];
    return new Map(rows.map((row) => [row.course_id, courseProgress(row.lesson_count, row.completed_count, row.last_completed_at)]));
  }
}
