/** How far one member is through one course. */
export interface CourseProgress {
  lessonCount: number;
  completedLessonCount: number;
  /** whole percent, rounded down so that 100 means every lesson is complete */
  progressPercent: number;
  isCompleted: boolean;
  /** the last completion, once every lesson is complete: the certificate's date */
  completedAt?: string;
}

export function courseProgress(lessonCount: number, completedLessonCount: number, lastCompletedAt: string | null): CourseProgress {
  const isCompleted = lessonCount > 0 && completedLessonCount >= lessonCount;
  return {
    lessonCount,
    completedLessonCount,
    progressPercent: lessonCount === 0 ? 0 : Math.floor((completedLessonCount * 100) / lessonCount),
    isCompleted,
    completedAt: isCompleted && lastCompletedAt ? lastCompletedAt : undefined,
  };
}
