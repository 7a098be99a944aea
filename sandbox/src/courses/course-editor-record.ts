import { compactRecord } from '../http/compact-record.js';
import type { CourseLessonRow, CourseResourceRow, CourseRow, CourseSectionRow } from './course-store.js';

/** A course file as the editor lists it; members' downloads read the same address. */
export function toEditorResource(row: CourseResourceRow): Record<string, unknown> {
  return { id: row.id, fileName: row.file_name, contentType: row.content_type, fileSize: row.file_size, fileUrl: row.file_url };
}

export function toLessonSummary(row: CourseLessonRow): Record<string, unknown> {
  return compactRecord({
    id: row.id,
    title: row.title,
    status: row.status,
    videoStatus: row.video_status,
    videoDuration: row.duration_seconds ?? undefined,
    lessonGroupId: row.section_id ?? undefined,
  });
}

export interface EditorCourseParts {
  course: CourseRow;
  planIds: string[];
  price: number | null;
  sections: CourseSectionRow[];
  /** every lesson in delivery order */
  lessons: CourseLessonRow[];
  resources: CourseResourceRow[];
}

export function toEditorCourse({ course, planIds, price, sections, lessons, resources }: EditorCourseParts): Record<string, unknown> {
  return compactRecord({
    id: course.id,
    title: course.title,
    description: course.description ?? '',
    thumbnailUrl: course.thumbnail_url ?? undefined,
    heroColor: course.hero_color ?? undefined,
    isFree: course.is_free === 1,
    planIds,
    oneTimePurchasePrice: price,
    status: course.status,
    instructorId: course.instructor_id ?? undefined,
    instructorName: course.instructor_id ? (course.instructor_name ?? undefined) : undefined,
    createdAt: course.created_at ?? undefined,
    lessons: lessons.filter((lesson) => lesson.section_id === null).map(toLessonSummary),
    lessonGroups: sections.map((section) => ({
      id: section.id,
      title: section.title,
      lessons: lessons.filter((lesson) => lesson.section_id === section.id).map(toLessonSummary),
    })),
    resources: resources.map(toEditorResource),
  });
}

export function toEditorLesson(lesson: CourseLessonRow, resources: CourseResourceRow[]): Record<string, unknown> {
  return compactRecord({
    id: lesson.id,
    title: lesson.title,
    content: lesson.content ?? '',
    status: lesson.status,
    courseId: lesson.course_id,
    videoStatus: lesson.video_status,
    muxPlaybackId: lesson.mux_playback_id ?? undefined,
    videoDuration: lesson.duration_seconds ?? undefined,
    lessonGroupId: lesson.section_id ?? undefined,
    resources: resources.map(toEditorResource),
  });
}
