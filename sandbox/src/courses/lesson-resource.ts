import type { CourseResourceRow } from './course-store.js';

/** A download of a course or of one lesson. */
export interface LessonResource {
  fileName: string;
  fileUrl: string;
  /** bytes */
  fileSize: number;
  contentType: string;
}

export function toLessonResource(row: CourseResourceRow): LessonResource {
  return { fileName: row.file_name, fileUrl: row.file_url, fileSize: row.file_size, contentType: row.content_type };
}
