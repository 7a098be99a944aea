import type { PlanGate } from '../communities/plan-gate.js';
import type { CourseStore } from './course-store.js';
import type { LessonCompletionStore } from './lesson-completion-store.js';

/** A course as the community home and the course list show it, with the viewer's own progress. */
export interface CommunityCourseCard {
  id: string;
  title: string;
  description: string;
  thumbnailUrl?: string;
  heroColor?: string;
  lessonCount: number;
  completedLessonCount: number;
  isCompleted: boolean;
  isFree: boolean;
  isLocked: boolean;
}

/** The published courses of a community as cards for one viewer (role null: no member). */
export class CourseCards {
  constructor(
    private readonly courses: CourseStore,
    private readonly completions: LessonCompletionStore,
    private readonly planGate: PlanGate,
  ) {}

  forViewer(communityId: string, viewerId: string, role: number | null): CommunityCourseCard[] {
    const progress = this.completions.progressInCommunity(communityId, viewerId);
    const published = this.courses.publishedOfCommunity(communityId);
    // The viewer's own standing decides: a paid course tied to plans stays locked to other plans' members.
    const standing = { ...this.planGate.standing(viewerId, communityId), role };
    const locked = this.planGate.lockedIds(
      'course',
      published.map((course) => ({ id: course.id, isFree: course.is_free === 1 })),
      standing,
    );
    return published.map((course) => {
      const mine = progress.get(course.id);
      return {
        id: course.id,
        title: course.title,
        description: course.description ?? '',
        thumbnailUrl: course.thumbnail_url ?? undefined,
        heroColor: course.hero_color ?? undefined,
        lessonCount: mine?.lessonCount ?? 0,
        completedLessonCount: mine?.completedLessonCount ?? 0,
        isCompleted: mine?.isCompleted ?? false,
        isFree: course.is_free === 1,
        isLocked: locked.has(course.id),
      };
    });
  }
}
