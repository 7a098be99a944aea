import { ResultEnvelope } from '../../core/records/result-envelope';

/** A file attached to a course or a lesson. */
export interface LessonResource {
  fileName: string;
  fileUrl: string;
  /** bytes */
  fileSize: number;
  contentType: string;
}

/** A lesson as a course lists it. */
export interface CourseLessonItem {
  id: string;
  title: string;
  /** The order members walk through; the list order is the order delivered. */
  sortOrder: number;
  /** 3 = ready */
  videoStatus?: number | null;
  /** seconds */
  videoDuration?: number | null;
  isCompleted?: boolean | null;
}

export interface CourseSection {
  id: string;
  title: string;
  lessons: CourseLessonItem[];
}

/** A course as the member taking it sees it (`course` of `getMemberCourse`). */
export interface MemberCourse {
  id: string;
  title: string;
  description?: string | null;
  thumbnailUrl?: string | null;
  heroColor?: string | null;
  createdByName?: string | null;
  instructorName?: string | null;
  /** Sections in display order. */
  lessonGroups: CourseSection[];
  /** Lessons outside any section, shown after the sections. */
  lessons: CourseLessonItem[];
  completedLessonIds: string[];
  progressPercent?: number | null;
  isCompleted?: boolean | null;
  completedAt?: string | null;
  resources: LessonResource[];
}

/** One lesson (`lesson` of `getMemberLesson`). */
export interface MemberLesson {
  id: string;
  title: string;
  /** stored HTML */
  content?: string | null;
  muxPlaybackId?: string | null;
  videoStatus?: number | null;
  resources: LessonResource[];
  isCompleted?: boolean | null;
}

/** A certificate the user has earned. */
export interface Certificate {
  courseId: string;
  courseTitle: string;
  communityId: string;
  communityName: string;
  instructorName?: string | null;
  completedAt: string;
}

export interface MemberCourseAnswer extends ResultEnvelope {
  course?: MemberCourse | null;
}

export interface MemberLessonAnswer extends ResultEnvelope {
  lesson?: MemberLesson | null;
}

export interface MemberCoursesAnswer extends ResultEnvelope {
  courses?: unknown[] | null;
}

export interface CertificatesAnswer extends ResultEnvelope {
  certificates?: Certificate[] | null;
}

const list = <T>(value: T[] | null | undefined): T[] => (Array.isArray(value) ? value : []);

/** Missing lists read as empty, so the pages never test for them. */
export function readMemberCourse(course: MemberCourse): MemberCourse {
  return {
    ...course,
    lessonGroups: list(course.lessonGroups).map((section) => ({ ...section, lessons: list(section.lessons) })),
    lessons: list(course.lessons),
    completedLessonIds: list(course.completedLessonIds),
    resources: list(course.resources),
  };
}

export function readMemberLesson(lesson: MemberLesson): MemberLesson {
  return { ...lesson, resources: list(lesson.resources) };
}
