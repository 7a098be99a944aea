import { randomUUID } from 'node:crypto';
import { ContentStatus } from '../communities/content-status.js';
import type { Db } from '../db/database.js';
import { VideoStatus } from '../media/video-status.js';

/** A course with the author name it is shown under. */
export interface CourseRow {
  id: string;
  community_id: string;
  title: string;
  description: string | null;
  thumbnail_url: string | null;
  hero_color: string | null;
  is_free: number;
  sort_order: number;
  status: number;
  instructor_id: string | null;
  instructor_name: string | null;
  created_at: string | null;
  /** the stored name, else the creator's, else the community owner's */
  author_name: string;
}

export interface CourseSectionRow {
  id: string;
  course_id: string;
  title: string;
  position: number;
}

export interface CourseLessonRow {
  id: string;
  course_id: string;
  section_id: string | null;
  title: string;
  content: string | null;
  status: number;
  sort_order: number;
  position: number;
  video_status: number;
  duration_seconds: number | null;
  mux_playback_id: string | null;
  created_at: string;
}

export interface CourseResourceRow {
  id: string;
  course_id: string;
  lesson_id: string | null;
  file_name: string;
  file_url: string;
  file_size: number;
  content_type: string;
  position: number;
}

export interface NewCourseSection {
  id?: string;
  courseId: string;
  title: string;
  position: number;
}

export interface NewCourseLesson {
  id?: string;
  courseId: string;
  sectionId?: string | null;
  title: string;
  content?: string | null;
  status?: ContentStatus;
  sortOrder: number;
  position: number;
  videoStatus?: VideoStatus;
  durationSeconds?: number | null;
  muxPlaybackId?: string | null;
  createdAt?: string;
}

export interface NewCourseResource {
  id?: string;
  courseId: string;
  lessonId?: string | null;
  fileName: string;
  fileUrl: string;
  fileSize: number;
  contentType: string;
  position: number;
}

export const selectCourses = `
  SELECT c.id, c.community_id, c.title, c.description, c.thumbnail_url, c.hero_color, c.is_free, c.sort_order, c.status,
         c.instructor_id, c.instructor_name, c.created_at,
         COALESCE(c.created_by_name, TRIM(cu.first_name || ' ' || cu.last_name), TRIM(ou.first_name || ' ' || ou.last_name), '') AS author_name
  FROM courses c
  JOIN communities m ON m.id = c.community_id
  LEFT JOIN users cu ON cu.id = c.created_by
  LEFT JOIN users ou ON ou.id = m.owner_id`;

/** Courses with their sections, lessons and downloads, as members see them: published ones only. */
export class CourseStore {
  constructor(private readonly db: Db) {}

  publishedOfCommunity(communityId: string): CourseRow[] {
    return this.db
      .prepare(`${selectCourses} WHERE c.community_id = ? AND c.status = ? ORDER BY c.sort_order, c.id`)
      .all(communityId, ContentStatus.Published) as CourseRow[];
  }

  /** A published course of this community; one of another community is not found here. */
  findPublished(courseId: string, communityId: string): CourseRow | undefined {
    return this.db
      .prepare(`${selectCourses} WHERE c.id = ? AND c.community_id = ? AND c.status = ?`)
      .get(courseId, communityId, ContentStatus.Published) as CourseRow | undefined;
  }

  sections(courseId: string): CourseSectionRow[] {
    return this.db.prepare('SELECT * FROM course_sections WHERE course_id = ? ORDER BY position, id').all(courseId) as CourseSectionRow[];
  }

  /** The course's published lessons in their delivery order. */
  publishedLessons(courseId: string): CourseLessonRow[] {
    return this.db
      .prepare('SELECT * FROM course_lessons WHERE course_id = ? AND status = ? ORDER BY position, id')
      .all(courseId, ContentStatus.Published) as CourseLessonRow[];
  }

  /** A published lesson of a published course of this community. */
  findPublishedLesson(lessonId: string, communityId: string): CourseLessonRow | undefined {
    return this.db
      .prepare(
        `SELECT l.* FROM course_lessons l JOIN courses c ON c.id = l.course_id
         WHERE l.id = ? AND c.community_id = ? AND l.status = ? AND c.status = ?`,
      )
      .get(lessonId, communityId, ContentStatus.Published, ContentStatus.Published) as CourseLessonRow | undefined;
  }

  courseResources(courseId: string): CourseResourceRow[] {
    return this.db
      .prepare('SELECT * FROM course_resources WHERE course_id = ? AND lesson_id IS NULL ORDER BY position, id')
      .all(courseId) as CourseResourceRow[];
  }

  lessonResources(lessonId: string): CourseResourceRow[] {
    return this.db.prepare('SELECT * FROM course_resources WHERE lesson_id = ? ORDER BY position, id').all(lessonId) as CourseResourceRow[];
  }

  hasPlaybackId(playbackId: string): boolean {
    return this.db.prepare('SELECT 1 FROM course_lessons WHERE mux_playback_id = ? LIMIT 1').get(playbackId) !== undefined;
  }

  insertSection(section: NewCourseSection): string {
    const id = section.id ?? randomUUID();
    this.db.prepare('INSERT INTO course_sections (id, course_id, title, position) VALUES (?, ?, ?, ?)').run(id, section.courseId, section.title, section.position);
    return id;
  }

  insertLesson(lesson: NewCourseLesson): string {
    const id = lesson.id ?? randomUUID();
    if (lesson.sectionId && !this.db.prepare('SELECT 1 FROM course_sections WHERE id = ? AND course_id = ?').get(lesson.sectionId, lesson.courseId)) {
      throw new Error(`section ${lesson.sectionId} is not a section of course ${lesson.courseId}`);
    }
    this.db
      .prepare(
        `INSERT INTO course_lessons (id, course_id, section_id, title, content, status, sort_order, position, video_status,
           duration_seconds, mux_playback_id, created_at)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
      )
      .run(
        id,
        lesson.courseId,
        lesson.sectionId ?? null,
        lesson.title,
        lesson.content ?? null,
        lesson.status ?? ContentStatus.Published,
        lesson.sortOrder,
        lesson.position,
        lesson.videoStatus ?? VideoStatus.None,
        lesson.durationSeconds ?? null,
        lesson.muxPlaybackId ?? null,
        lesson.createdAt ?? new Date().toISOString(),
      );
    return id;
  }

  insertResource(resource: NewCourseResource): string {
    const id = resource.id ?? randomUUID();
    this.db
      .prepare(
        `INSERT INTO course_resources (id, course_id, lesson_id, file_name, file_url, file_size, content_type, position, created_at)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)`,
      )
      .run(
        id,
        resource.courseId,
        resource.lessonId ?? null,
        resource.fileName,
        resource.fileUrl,
        resource.fileSize,
        resource.contentType,
        resource.position,
        new Date().toISOString(),
      );
    return id;
  }
}
