import { LessonGroup, LessonSummary, StructureItem } from './creator-course-records';

/** A course's sections in order, each with its lessons in order, and the ungrouped lessons after them. */
export interface CourseStructure {
  groups: LessonGroup[];
  ungrouped: LessonSummary[];
}

/** Where a lesson list sits: a section's id, or null for the ungrouped lessons. */
export type LessonListKey = string | null;

function lessonsOf(structure: CourseStructure, list: LessonListKey): LessonSummary[] | null {
  if (list === null) return structure.ungrouped;
  return structure.groups.find((group) => group.id === list)?.lessons ?? null;
}

function clamp(index: number, length: number): number {
  return Math.max(0, Math.min(index, length));
}

/** The course as the editor reads it: ungrouped lessons carry no section, a section's lessons carry its id. */
export function readStructure(groups: readonly LessonGroup[] | null | undefined, lessons: readonly LessonSummary[] | null | undefined): CourseStructure {
  return {
    groups: (groups ?? []).map((group) => ({
      id: group.id,
      title: group.title,
      lessons: (group.lessons ?? []).map((lesson) => ({ ...lesson, lessonGroupId: group.id })),
    })),
    ungrouped: (lessons ?? []).map((lesson) => ({ ...lesson, lessonGroupId: null })),
  };
}

/** A section taken out of its place and put at another index of the section list. */
export function moveSection(structure: CourseStructure, from: number, to: number): CourseStructure {
  if (from < 0 || from >= structure.groups.length || from === to) return structure;
  const groups = [...structure.groups];
  const [moved] = groups.splice(from, 1);
  groups.splice(clamp(to, groups.length), 0, moved!);
  return { ...structure, groups };
}

/**
 * A lesson taken from one list and put at an index of another (or the same) list; it takes the
 * section of the list it lands in. An unknown list or index leaves the structure as it was.
 */
export function moveLesson(structure: CourseStructure, fromList: LessonListKey, from: number, toList: LessonListKey, to: number): CourseStructure {
  const source = lessonsOf(structure, fromList);
  const target = lessonsOf(structure, toList);
  if (!source || !target || from < 0 || from >= source.length) return structure;
  if (fromList === toList && from === to) return structure;
  const sourceLessons = [...source];
  const [taken] = sourceLessons.splice(from, 1);
  const moved: LessonSummary = { ...taken!, lessonGroupId: toList };
  const targetLessons = fromList === toList ? sourceLessons : [...target];
  targetLessons.splice(clamp(to, targetLessons.length), 0, moved);
  const replace = (list: LessonListKey): LessonSummary[] | undefined =>
    list === toList ? targetLessons : list === fromList ? sourceLessons : undefined;
  return {
    groups: structure.groups.map((group) => {
      const lessons = replace(group.id);
      return lessons ? { ...group, lessons } : group;
    }),
    ungrouped: replace(null) ?? structure.ungrouped,
  };
}

/** A deleted section's lessons end the ungrouped list, without a section. */
export function removeSection(structure: CourseStructure, groupId: string): CourseStructure {
  const group = structure.groups.find((candidate) => candidate.id === groupId);
  if (!group) return structure;
  return {
    groups: structure.groups.filter((candidate) => candidate.id !== groupId),
    ungrouped: [...structure.ungrouped, ...group.lessons.map((lesson) => ({ ...lesson, lessonGroupId: null }))],
  };
}

export function removeLesson(structure: CourseStructure, lessonId: string): CourseStructure {
  const keep = (lessons: LessonSummary[]) => lessons.filter((lesson) => lesson.id !== lessonId);
  return {
    groups: structure.groups.map((group) => (group.lessons.some((lesson) => lesson.id === lessonId) ? { ...group, lessons: keep(group.lessons) } : group)),
    ungrouped: keep(structure.ungrouped),
  };
}

/** What a reorder sends: every section in order with its lessons, then each ungrouped lesson. */
export function structureItems(structure: CourseStructure): StructureItem[] {
  return [
    ...structure.groups.map((group): StructureItem => ({ type: 'group', id: group.id, lessonIds: group.lessons.map((lesson) => lesson.id) })),
    ...structure.ungrouped.map((lesson): StructureItem => ({ type: 'lesson', id: lesson.id })),
  ];
}
