import type { CourseLessonRow, CourseResourceRow } from './course-store.js';
import { toLessonResource, type LessonResource } from './lesson-resource.js';

/** One lesson as a member opens it. */
export interface MemberLesson {
  id: string;
  title: string;
  /** HTML as the course editor saved it; the client filters it before showing it */
  content?: string;
  muxPlaybackId?: string;
  videoStatus: number;
  resources: LessonResource[];
  isCompleted: boolean;
}

export function toMemberLesson(lesson: CourseLessonRow, resources: CourseResourceRow[], isCompleted: boolean): MemberLesson {
  return {
    id: lesson.id,
    title: lesson.title,
    content: lesson.content ?? undefined,
    muxPlaybackId: lesson.mux_playback_id ?? undefined,
    videoStatus: lesson.video_status,
    resources: resources.map(toLessonResource),
    isCompleted,
  };
}
