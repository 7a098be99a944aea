import { VideoStateRecords } from '../video-service/video-state-records.js';
import type { CourseEditorStore } from './course-editor-store.js';

export const lessonVideoKind = 'lesson';

/** Lesson videos as the video service moves them on. */
export class LessonVideos extends VideoStateRecords {
  constructor(courses: CourseEditorStore) {
    super({
      statusOf: (lessonId) => courses.findLesson(lessonId)?.video_status,
      setState: (lessonId, status, playbackId, durationSeconds) => courses.setLessonVideo(lessonId, status, playbackId, durationSeconds),
    });
  }
}
