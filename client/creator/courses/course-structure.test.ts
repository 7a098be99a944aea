import { LessonSummary } from './creator-course-records';
import { CourseStructure, LessonListKey, moveLesson, moveSection, readStructure, removeLesson, removeSection, structureItems } from './course-structure';

const lesson = (id: string): LessonSummary => ({ id, title: id, status: 1 });

function course(): CourseStructure {
  return readStructure(
    [
      { id: 'A', title: 'Basics', lessons: [lesson('a1'), lesson('a2')] },
      { id: 'B', title: 'Charts', lessons: [lesson('b1')] },
      { id: 'C', title: 'Empty', lessons: [] },
    ],
    [lesson('u1'), lesson('u2')],
  );
}

/** The structure as one line: each section's lessons, then the ungrouped ones. */
function shape(structure: CourseStructure): string {
  const groups = structure.groups.map((group) => `${group.id}[${group.lessons.map((entry) => entry.id).join(',')}]`);
  return [...groups, `_[${structure.ungrouped.map((entry) => entry.id).join(',')}]`].join(' ');
}

function sectionOf(structure: CourseStructure, lessonId: string): string | null | undefined {
  return [...structure.groups.flatMap((group) => group.lessons), ...structure.ungrouped].find((entry) => entry.id === lessonId)?.lessonGroupId;
}

describe('course structure moves', () => {
  it.each<[string, LessonListKey, number, LessonListKey, number, string]>([
    ['into another section at the placeholder', 'A', 0, 'B', 0, 'A[a2] B[a1,b1] C[] _[u1,u2]'],
    ['to the end of another section', 'A', 1, 'B', 1, 'A[a1] B[b1,a2] C[] _[u1,u2]'],
    ['into an empty section', 'B', 0, 'C', 0, 'A[a1,a2] B[] C[b1] _[u1,u2]'],
    ['out of a section to the ungrouped end', 'A', 0, null, 2, 'A[a2] B[b1] C[] _[u1,u2,a1]'],
    ['from the ungrouped lessons into a section', null, 1, 'A', 1, 'A[a1,u2,a2] B[b1] C[] _[u1]'],
    ['within a section', 'A', 0, 'A', 1, 'A[a2,a1] B[b1] C[] _[u1,u2]'],
    ['within the ungrouped lessons', null, 1, null, 0, 'A[a1,a2] B[b1] C[] _[u2,u1]'],
    ['past the end lands at the end', 'A', 0, 'B', 99, 'A[a2] B[b1,a1] C[] _[u1,u2]'],
    ['onto its own place changes nothing', 'A', 1, 'A', 1, 'A[a1,a2] B[b1] C[] _[u1,u2]'],
    ['from an unknown section changes nothing', 'X', 0, 'A', 0, 'A[a1,a2] B[b1] C[] _[u1,u2]'],
  ])('a lesson %s', (_name, fromList, from, toList, to, expected) => {
    const before = course();
    const after = moveLesson(before, fromList, from, toList, to);
    expect(shape(after)).toBe(expected);
    expect(shape(before)).toBe('A[a1,a2] B[b1] C[] _[u1,u2]');
  });

  it('a moved lesson takes the section of the list it lands in', () => {
    expect(sectionOf(moveLesson(course(), 'A', 0, 'B', 0), 'a1')).toBe('B');
    expect(sectionOf(moveLesson(course(), 'A', 0, null, 0), 'a1')).toBeNull();
    expect(sectionOf(moveLesson(course(), null, 0, 'C', 0), 'u1')).toBe('C');
  });

  it.each([
    [0, 2, 'B[b1] C[] A[a1,a2] _[u1,u2]'],
    [2, 0, 'C[] A[a1,a2] B[b1] _[u1,u2]'],
    [1, 1, 'A[a1,a2] B[b1] C[] _[u1,u2]'],
  ])('a section moved from %i to %i keeps its lessons', (from, to, expected) => {
    expect(shape(moveSection(course(), from, to))).toBe(expected);
  });

  it('sends sections first with their lessons, then each ungrouped lesson', () => {
    expect(structureItems(moveLesson(course(), 'B', 0, null, 2))).toEqual([
      { type: 'group', id: 'A', lessonIds: ['a1', 'a2'] },
      { type: 'group', id: 'B', lessonIds: [] },
      { type: 'group', id: 'C', lessonIds: [] },
      { type: 'lesson', id: 'u1' },
      { type: 'lesson', id: 'u2' },
      { type: 'lesson', id: 'b1' },
    ]);
  });

  it("a deleted section's lessons end the ungrouped list without a section", () => {
    const after = removeSection(course(), 'A');
    expect(shape(after)).toBe('B[b1] C[] _[u1,u2,a1,a2]');
    expect(sectionOf(after, 'a2')).toBeNull();
  });

  it('a deleted lesson leaves every list', () => {
    expect(shape(removeLesson(removeLesson(course(), 'b1'), 'u2'))).toBe('A[a1,a2] B[] C[] _[u1]');
  });
});
