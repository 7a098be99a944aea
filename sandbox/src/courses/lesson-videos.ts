import { VideoStatus, type VideoRecordKind } from '../video-service/video-service-stand-in.js';
import type { CourseEditorStore } from './course-editor-store.js';

export const lessonVideoKind = 'lesson';

/** Lesson videos as the video service moves them on. */
export class LessonVideos implements VideoRecordKind {
  constructor(private readonly courses: CourseEditorStore) {}

  statusChanged(lessonId: string, status: number, playbackId: string | null, durationSeconds: number | null = null): boolean {
    const lesson = this.courses.findLesson(lessonId);
    // A lesson whose video was reset waits for nothing: a late report about the old file is dropped.
    if (!lesson || lesson.video_status === VideoStatus.None) return false;
    const ready = status === VideoStatus.Ready;
    this.courses.setLessonVideo(lesson.id, status, ready ? playbackId : null, ready ? durationSeconds : null);
    return true;
  }
}
