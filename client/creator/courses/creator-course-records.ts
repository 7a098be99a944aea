import { ResultEnvelope } from '../../core/records/result-envelope';
import { VideoRecord } from '../shared/video-upload-flow';

/** Course and lesson status: 0 Draft, 1 Published, 2 Archived. */
export const CourseStatus = { Draft: 0, Published: 1, Archived: 2 } as const;

export interface CourseResource {
  id: string;
  fileName: string;
  contentType?: string | null;
  fileSize?: number | null;
}

export interface LessonSummary {
  id: string;
  title: string;
  status: number;
  videoStatus?: number | null;
  /** Seconds. */
  videoDuration?: number | null;
  lessonGroupId?: string | null;
}

export interface LessonGroup {
  id: string;
  title: string;
  lessons: LessonSummary[];
}

/** A course as its editor reads it. */
export interface CreatorCourse {
  id?: string;
  title?: string | null;
  description?: string | null;
  thumbnailUrl?: string | null;
  heroColor?: string | null;
  isFree?: boolean | null;
  planIds?: string[] | null;
  oneTimePurchasePrice?: number | null;
  status?: number | null;
  instructorId?: string | null;
  instructorName?: string | null;
  /** Ungrouped lessons in order. */
  lessons?: LessonSummary[] | null;
  lessonGroups?: LessonGroup[] | null;
  resources?: CourseResource[] | null;
}

export interface CourseBody {
  title: string;
  description: string;
  thumbnailUrl?: string;
  heroColor?: string;
  isFree: boolean;
  planIds: string[];
  oneTimePurchasePrice: number | null;
  status: number;
  instructorId?: string;
  instructorName?: string;
}

export interface Instructor {
  id: string;
  name: string;
}

/** A lesson as its editor reads it. */
export interface CreatorLesson extends VideoRecord {
  id?: string;
  title?: string | null;
  content?: string | null;
  status?: number | null;
  courseId?: string | null;
  lessonGroupId?: string | null;
  resources?: CourseResource[] | null;
}

export interface LessonBody {
  title: string;
  content: string;
  status: number;
  lessonGroupId?: string;
}

/** A section with its lessons in order, then each ungrouped lesson in order. */
export type StructureItem = { type: 'group'; id: string; lessonIds: string[] } | { type: 'lesson'; id: string };

export interface CourseAnswer extends ResultEnvelope {
  course?: CreatorCourse | null;
}

export interface InstructorsAnswer extends ResultEnvelope {
  instructors?: Instructor[] | null;
}

export interface ThumbnailAnswer extends ResultEnvelope {
  url?: string | null;
}

export interface ResourceAnswer extends ResultEnvelope {
  resource?: CourseResource | null;
}

export interface LessonGroupAnswer extends ResultEnvelope {
  group?: LessonGroup | null;
}

export interface LessonAnswer extends ResultEnvelope {
  lesson?: CreatorLesson | null;
}

export interface LessonUploadUrlAnswer extends ResultEnvelope {
  uploadUrl?: string | null;
}
