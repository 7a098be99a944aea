import { badRequest } from '../http/api-error.js';
import type { CourseLessonRow, CourseSectionRow } from './course-store.js';

/** The order the editor sent: sections in order, then every lesson in order with its section. */
export interface CourseStructure {
  sectionIds: string[];
  lessons: { id: string; sectionId: string | null }[];
}

const notTheCourse = "items must list each of the course's sections and lessons exactly once";

/**
 * Reads the structure items of the drag and drop editor: for each section `type` "group", `id`
 * and `lessonIds`, then each ungrouped lesson as `type` "lesson" and `id`. The items must name
 * exactly the course's own sections and lessons, each once: an order that leaves one out or
 * brings one of another course is refused whole.
 */
export function readCourseStructure(items: unknown, sections: CourseSectionRow[], lessons: CourseLessonRow[]): CourseStructure {
  if (!Array.isArray(items)) throw badRequest('items must be a list');
  const sectionIds: string[] = [];
  const placed: CourseStructure['lessons'] = [];
  const ungrouped: CourseStructure['lessons'] = [];
  for (const entry of items as unknown[]) {
    const item = (typeof entry === 'object' && entry !== null && !Array.isArray(entry) ? entry : {}) as Record<string, unknown>;
    if (typeof item.id !== 'string') {
      throw badRequest('each item must have a type and an id');
    }
    if (item.type === 'group') {
      const lessonIds = item.lessonIds ?? [];
      if (!Array.isArray(lessonIds) || !(lessonIds as unknown[]).every((id): id is string => typeof id === 'string')) {
        throw badRequest('lessonIds must be a list of lesson ids');
      }
      sectionIds.push(item.id);
      for (const id of lessonIds as string[]) placed.push({ id, sectionId: item.id });
    } else if (item.type === 'lesson') {
      ungrouped.push({ id: item.id, sectionId: null });
    } else {
      throw badRequest('type must be "group" or "lesson"');
    }
  }
  const all = [...placed, ...ungrouped];
  if (!sameSet(sectionIds, sections.map((section) => section.id)) || !sameSet(all.map((lesson) => lesson.id), lessons.map((lesson) => lesson.id))) {
    throw badRequest(notTheCourse);
  }
  return { sectionIds, lessons: all };
}

/**
 * Reads a new order of the ungrouped lessons; the lessons in sections keep their places.
 */
export function readUngroupedOrder(lessonIds: unknown, sections: CourseSectionRow[], lessons: CourseLessonRow[]): CourseStructure {
  if (!Array.isArray(lessonIds) || !(lessonIds as unknown[]).every((id): id is string => typeof id === 'string')) {
    throw badRequest('lessonIds must be a list of lesson ids');
  }
  const order = lessonIds as string[];
  const ungrouped = lessons.filter((lesson) => lesson.section_id === null);
  if (!sameSet(order, ungrouped.map((lesson) => lesson.id))) throw badRequest('lessonIds must list each ungrouped lesson of the course exactly once');
  return {
    sectionIds: sections.map((section) => section.id),
    lessons: [
      ...lessons.filter((lesson) => lesson.section_id !== null).map((lesson) => ({ id: lesson.id, sectionId: lesson.section_id })),
      ...order.map((id) => ({ id, sectionId: null })),
    ],
  };
}

/** Both lists hold the same ids, each once. */
function sameSet(given: string[], expected: string[]): boolean {
  const unique = new Set(given);
  return unique.size === given.length && given.length === expected.length && expected.every((id) => unique.has(id));
}
