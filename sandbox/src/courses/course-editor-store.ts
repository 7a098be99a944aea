import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import { selectCourses, type CourseLessonRow, type CourseResourceRow, type CourseRow, type CourseSectionRow } from './course-store.js';
import type { CourseStructure } from './course-structure.js';

/** The course fields the editor saves. */
export interface EditedCourseFields {
  title: string;
  description: string;
  thumbnailUrl: string | null;
  heroColor: string | null;
  isFree: boolean;
  status: number;
  instructorId: string | null;
  instructorName: string | null;
}

export interface EditedLessonFields {
  title: string;
  content: string;
  status: number;
  sectionId: string | null;
}

/** Courses as their creator edits them: every status, and the writes of the course editor. */
export class CourseEditorStore {
  constructor(private readonly db: Db) {}

  findCourse(courseId: string): CourseRow | undefined {
    return this.db.prepare(`${selectCourses} WHERE c.id = ?`).get(courseId) as CourseRow | undefined;
  }

  findLesson(lessonId: string): CourseLessonRow | undefined {
    return this.db.prepare('SELECT * FROM course_lessons WHERE id = ?').get(lessonId) as CourseLessonRow | undefined;
  }

  findSection(sectionId: string): CourseSectionRow | undefined {
    return this.db.prepare('SELECT * FROM course_sections WHERE id = ?').get(sectionId) as CourseSectionRow | undefined;
  }

  findResource(resourceId: string): CourseResourceRow | undefined {
    return this.db.prepare('SELECT * FROM course_resources WHERE id = ?').get(resourceId) as CourseResourceRow | undefined;
  }

  /** Every lesson of the course, drafts and archived ones too, in delivery order. */
  lessons(courseId: string): CourseLessonRow[] {
    return this.db.prepare('SELECT * FROM course_lessons WHERE course_id = ? ORDER BY position, id').all(courseId) as CourseLessonRow[];
  }

  /** Every file of the course, its lessons' included. */
  allResources(courseId: string): CourseResourceRow[] {
    return this.db.prepare('SELECT * FROM course_resources WHERE course_id = ? ORDER BY position, id').all(courseId) as CourseResourceRow[];
  }

  createCourse(communityId: string, creatorId: string, fields: EditedCourseFields): string {
    const id = randomUUID();
    const next = this.db.prepare('SELECT COALESCE(MAX(sort_order), 0) + 1 AS n FROM courses WHERE community_id = ?').get(communityId) as { n: number };
    this.db
      .prepare(
        `INSERT INTO courses (id, community_id, title, description, thumbnail_url, hero_color, is_free, sort_order, status,
           instructor_id, instructor_name, created_by, created_at)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
      )
      .run(
        id,
        communityId,
        fields.title,
        fields.description,
        fields.thumbnailUrl,
        fields.heroColor,
        fields.isFree ? 1 : 0,
        next.n,
        fields.status,
        fields.instructorId,
        fields.instructorName,
        creatorId,
        new Date().toISOString(),
      );
    return id;
  }

  updateCourse(courseId: string, fields: EditedCourseFields): void {
    this.db
      .prepare(
        `UPDATE courses SET title = ?, description = ?, thumbnail_url = ?, hero_color = ?, is_free = ?, status = ?,
           instructor_id = ?, instructor_name = ? WHERE id = ?`,
      )
      .run(
        fields.title,
        fields.description,
        fields.thumbnailUrl,
        fields.heroColor,
        fields.isFree ? 1 : 0,
        fields.status,
        fields.instructorId,
        fields.instructorName,
        courseId,
      );
  }

  /** Sections, lessons, their completions and the resource rows go with the course. */
  deleteCourse(courseId: string): void {
    this.db.prepare('DELETE FROM courses WHERE id = ?').run(courseId);
  }

  createSection(courseId: string, title: string): CourseSectionRow {
    const id = randomUUID();
    const next = this.db.prepare('SELECT COALESCE(MAX(position), -1) + 1 AS n FROM course_sections WHERE course_id = ?').get(courseId) as { n: number };
    this.db.prepare('INSERT INTO course_sections (id, course_id, title, position) VALUES (?, ?, ?, ?)').run(id, courseId, title, next.n);
    return this.findSection(id)!;
  }

  renameSection(sectionId: string, title: string): void {
    this.db.prepare('UPDATE course_sections SET title = ? WHERE id = ?').run(title, sectionId);
  }

  /** The section's lessons become ungrouped, after the lessons that already were. */
  deleteSection(section: CourseSectionRow): void {
    this.db.transaction(() => {
      const moved = this.db
        .prepare('SELECT id FROM course_lessons WHERE section_id = ? ORDER BY position, id')
        .all(section.id) as { id: string }[];
      this.db.prepare('DELETE FROM course_sections WHERE id = ?').run(section.id);
      const last = this.db.prepare('SELECT COALESCE(MAX(position), -1) AS n FROM course_lessons WHERE course_id = ?').get(section.course_id) as { n: number };
      const move = this.db.prepare('UPDATE course_lessons SET section_id = NULL, position = ? WHERE id = ?');
      moved.forEach((lesson, index) => move.run(last.n + 1 + index, lesson.id));
      this.renumber(section.course_id);
    })();
  }

  /** A new lesson goes last: at the end of its section, or after every other lesson. */
  createLesson(courseId: string, fields: EditedLessonFields): string {
    const id = randomUUID();
    this.db.transaction(() => {
      const last = this.db.prepare('SELECT COALESCE(MAX(position), -1) AS n FROM course_lessons WHERE course_id = ?').get(courseId) as { n: number };
      this.db
        .prepare(
          `INSERT INTO course_lessons (id, course_id, section_id, title, content, status, sort_order, position, created_at)
           VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?)`,
        )
        .run(id, courseId, fields.sectionId, fields.title, fields.content, fields.status, last.n + 1, new Date().toISOString());
      this.renumber(courseId);
    })();
    return id;
  }

  updateLesson(lesson: CourseLessonRow, fields: EditedLessonFields): void {
    this.db.transaction(() => {
      this.db
        .prepare('UPDATE course_lessons SET title = ?, content = ?, status = ?, section_id = ? WHERE id = ?')
        .run(fields.title, fields.content, fields.status, fields.sectionId, lesson.id);
      if (fields.sectionId !== lesson.section_id) {
        // A lesson moved to another section goes to the end of it.
        const last = this.db.prepare('SELECT COALESCE(MAX(position), -1) AS n FROM course_lessons WHERE course_id = ?').get(lesson.course_id) as { n: number };
        this.db.prepare('UPDATE course_lessons SET position = ? WHERE id = ?').run(last.n + 1, lesson.id);
      }
      this.renumber(lesson.course_id);
    })();
  }

  deleteLesson(lesson: CourseLessonRow): void {
    this.db.transaction(() => {
      this.db.prepare('DELETE FROM course_lessons WHERE id = ?').run(lesson.id);
      this.renumber(lesson.course_id);
    })();
  }

  setLessonVideo(lessonId: string, status: number, playbackId: string | null, durationSeconds: number | null): void {
    this.db.prepare('UPDATE course_lessons SET video_status = ?, mux_playback_id = ?, duration_seconds = ? WHERE id = ?').run(status, playbackId, durationSeconds, lessonId);
  }

  /** Sections in the given order, and every lesson in its section at its place. */
  applyStructure(courseId: string, structure: CourseStructure): void {
    this.db.transaction(() => {
      const section = this.db.prepare('UPDATE course_sections SET position = ? WHERE id = ?');
      structure.sectionIds.forEach((id, index) => section.run(index, id));
      const lesson = this.db.prepare('UPDATE course_lessons SET section_id = ?, position = ? WHERE id = ?');
      structure.lessons.forEach((placed, index) => lesson.run(placed.sectionId, index, placed.id));
      this.renumber(courseId);
    })();
  }

  addResource(resource: Omit<CourseResourceRow, 'id' | 'position'>): CourseResourceRow {
    const id = randomUUID();
    const next = this.db.prepare('SELECT COALESCE(MAX(position), -1) + 1 AS n FROM course_resources WHERE course_id = ? AND lesson_id IS ?').get(resource.course_id, resource.lesson_id) as {
      n: number;
    };
    this.db
      .prepare(
        `INSERT INTO course_resources (id, course_id, lesson_id, file_name, file_url, file_size, content_type, position, created_at)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)`,
      )
      .run(id, resource.course_id, resource.lesson_id, resource.file_name, resource.file_url, resource.file_size, resource.content_type, next.n, new Date().toISOString());
    return this.findResource(id)!;
  }

  deleteResource(resourceId: string): void {
    this.db.prepare('DELETE FROM course_resources WHERE id = ?').run(resourceId);
  }

  /**
   * Lessons are numbered as members page through them: the sections in order with their lessons,
   * then the ungrouped ones; positions follow the same order so the member lists deliver it.
   */
  private renumber(courseId: string): void {
    const ordered = this.db
      .prepare(
        `SELECT l.id FROM course_lessons l LEFT JOIN course_sections s ON s.id = l.section_id
         WHERE l.course_id = ? ORDER BY s.id IS NULL, s.position, l.position, l.id`,
      )
      .all(courseId) as { id: string }[];
    const number = this.db.prepare('UPDATE course_lessons SET sort_order = ?, position = ? WHERE id = ?');
    ordered.forEach((lesson, index) => number.run(index + 1, index, lesson.id));
  }
}
