import { courseProgress } from './course-progress.js';
import type { CourseLessonRow, CourseResourceRow, CourseRow, CourseSectionRow } from './course-store.js';
import { toLessonResource, type LessonResource } from './lesson-resource.js';

/** A lesson as the course's lists show it. */
export interface CourseLessonItem {
  id: string;
  title: string;
  sortOrder: number;
  videoStatus: number;
  /** seconds */
  videoDuration?: number;
  isCompleted: boolean;
}

export interface CourseLessonGroup {
  id: string;
  title: string;
  lessons: CourseLessonItem[];
}

/** A course as one member takes it. */
export interface MemberCourse {
  id: string;
  title: string;
  description: string;
  thumbnailUrl?: string;
  heroColor?: string;
  createdByName: string;
  instructorName?: string;
  /** sections in display order, each with its lessons in delivery order */
  lessonGroups: CourseLessonGroup[];
  /** lessons outside any section, in delivery order */
  lessons: CourseLessonItem[];
  completedLessonIds: string[];
  progressPercent: number;
  isCompleted: boolean;
  completedAt?: string;
  resources: LessonResource[];
}

export interface MemberCourseParts {
  course: CourseRow;
  sections: CourseSectionRow[];
  /** the published lessons in delivery order */
  lessons: CourseLessonRow[];
  /** the member's completion times by lesson id */
  completions: ReadonlyMap<string, string>;
  resources: CourseResourceRow[];
}

/**
 * Lessons go out in their stored delivery order, which need not follow their sortOrder: the page
 * lists them as delivered and numbers its navigation by sortOrder itself.
 */
export function buildMemberCourse({ course, sections, lessons, completions, resources }: MemberCourseParts): MemberCourse {
  const item = (lesson: CourseLessonRow): CourseLessonItem => ({
    id: lesson.id,
    title: lesson.title,
    sortOrder: lesson.sort_order,
    videoStatus: lesson.video_status,
    videoDuration: lesson.duration_seconds ?? undefined,
    isCompleted: completions.has(lesson.id),
  });
  const sectionIds = new Set(sections.map((section) => section.id));
  const completed = lessons.filter((lesson) => completions.has(lesson.id));
  const lastCompletedAt = completed.reduce<string | null>((last, lesson) => {
    const at = completions.get(lesson.id)!;
    return last === null || at > last ? at : last;
  }, null);
  const progress = courseProgress(lessons.length, completed.length, lastCompletedAt);
  return {
    id: course.id,
    title: course.title,
    description: course.description ?? '',
    thumbnailUrl: course.thumbnail_url ?? undefined,
    heroColor: course.hero_color ?? undefined,
    createdByName: course.author_name,
    instructorName: course.instructor_name ?? undefined,
    lessonGroups: sections.map((section) => ({
      id: section.id,
      title: section.title,
      lessons: lessons.filter((lesson) => lesson.section_id === section.id).map(item),
    })),
    lessons: lessons.filter((lesson) => lesson.section_id === null || !sectionIds.has(lesson.section_id)).map(item),
    completedLessonIds: completed.map((lesson) => lesson.id),
    progressPercent: progress.progressPercent,
    isCompleted: progress.isCompleted,
    completedAt: progress.completedAt,
    resources: resources.map(toLessonResource),
  };
}
