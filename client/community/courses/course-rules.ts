import { PUBLIC_WEB_SITE } from '../../core/platform/platform-hosts';
import { formatDuration } from '../shared/media-duration';
import { CourseLessonItem, MemberCourse } from './course-records';

const VIDEO_READY = 3;

const bySortOrder = (a: CourseLessonItem, b: CourseLessonItem) => (a.sortOrder ?? 0) - (b.sortOrder ?? 0);

/**
 * The order members walk through a course: sections in order, each by ascending `sortOrder`,
 * then the loose lessons by ascending `sortOrder`. The course page lists lessons as delivered;
 * navigation always follows this list.
 */
export function flatLessons(course: Pick<MemberCourse, 'lessonGroups' | 'lessons'>): CourseLessonItem[] {
  return [...course.lessonGroups.flatMap((section) => [...section.lessons].sort(bySortOrder)), ...[...course.lessons].sort(bySortOrder)];
}

/** "Start Course": the lowest `sortOrder` lesson of the first section with lessons, else of the loose lessons. */
export function startLesson(course: Pick<MemberCourse, 'lessonGroups' | 'lessons'>): CourseLessonItem | undefined {
  return flatLessons(course)[0];
}

/** "Continue Course": the first lesson not completed in walking order; none when all are. */
export function continueLesson(course: Pick<MemberCourse, 'lessonGroups' | 'lessons' | 'completedLessonIds'>): CourseLessonItem | undefined {
  const completed = new Set(course.completedLessonIds);
  return flatLessons(course).find((lesson) => !completed.has(lesson.id));
}

export type HeroAction = 'completed' | 'continue' | 'start';

/** The hero's button, for a course with lessons. */
export function heroAction(course: MemberCourse): HeroAction | null {
  if (lessonCount(course) === 0) return null;
  if (course.isCompleted) return 'completed';
  return (course.progressPercent ?? 0) > 0 ? 'continue' : 'start';
}

export const HERO_ACTION_LABELS: Readonly<Record<HeroAction, string>> = {
  completed: ' Course Completed ',
  continue: ' Continue Course ',
  start: ' Start Course ',
};

export function allLessons(course: Pick<MemberCourse, 'lessonGroups' | 'lessons'>): CourseLessonItem[] {
  return [...course.lessonGroups.flatMap((section) => section.lessons), ...course.lessons];
}

export function lessonCount(course: Pick<MemberCourse, 'lessonGroups' | 'lessons'>): number {
  return allLessons(course).length;
}

/** Only sections that hold lessons count, and only those are shown. */
export function sectionsWithLessons<T extends { lessons: unknown[] }>(sections: T[]): T[] {
  return sections.filter((section) => section.lessons.length > 0);
}

export function videoCount(course: Pick<MemberCourse, 'lessonGroups' | 'lessons'>): number {
  return allLessons(course).filter((lesson) => lesson.videoStatus === VIDEO_READY).length;
}

export function isVideoReady(lesson: { videoStatus?: number | null }): boolean {
  return lesson.videoStatus === VIDEO_READY;
}

export function totalVideoSeconds(course: Pick<MemberCourse, 'lessonGroups' | 'lessons'>): number {
  return allLessons(course).reduce((sum, lesson) => sum + positive(lesson.videoDuration), 0);
}

/**
 * "1h 3m" or "59 min"; empty for nothing. Minutes are rounded up, and 60 of them carry into the
 * hours: 7199 s is "2h 0m", never "1h 60m".
 */
export function totalDurationText(totalSeconds: number): string {
  const total = positive(totalSeconds);
  if (total === 0) return '';
  let hours = Math.floor(total / 3600);
  let minutes = Math.ceil((total - hours * 3600) / 60);
  if (minutes === 60) {
    hours += 1;
    minutes = 0;
  }
  return hours > 0 ? `${hours}h ${minutes}m` : `${minutes} min`;
}

/** A row's "m:ss": the seconds are rounded first, so 59.6 s is "1:00". */
export function lessonDurationText(duration: number | null | undefined): string {
  return formatDuration(Math.round(positive(duration)));
}

export function plural(count: number, one: string, many: string): string {
  return `${count} ${count === 1 ? one : many}`;
}

/** File icon by media type; the first matching rule wins. */
export function resourceIcon(contentType: string | null | undefined): string {
  const type = (contentType ?? '').toLowerCase();
  const has = (...words: string[]) => words.some((word) => type.includes(word));
  if (has('pdf')) return '📄';
  if (has('spreadsheet', 'excel', 'csv')) return '📊';
  if (has('word', 'document')) return '📝';
  if (has('zip', 'compressed', 'archive')) return '📦';
  if (has('image')) return '🖼️';
  if (has('audio')) return '🎵';
  if (has('video')) return '🎬';
  if (has('presentation', 'powerpoint')) return '📊';
  return '📎';
}

/** "500 B", "1.5 KB", "2.0 MB": larger files stay in megabytes. */
export function resourceSizeText(bytes: number | null | undefined): string {
  const size = positive(bytes);
  if (size < 1024) return `${Math.round(size)} B`;
  if (size < 1_048_576) return `${(size / 1024).toFixed(1)} KB`;
  return `${(size / 1_048_576).toFixed(1)} MB`;
}

/**
 * Whether completing `lessonId` completes the course: the walking list is known and every
 * other lesson in it is already complete.
 */
export function completesCourse(flat: readonly Pick<CourseLessonItem, 'id' | 'isCompleted'>[], lessonId: string): boolean {
  return flat.length > 0 && flat.every((lesson) => lesson.id === lessonId || lesson.isCompleted === true);
}

/** The name on a certificate: first and last name, or "Member" for a user without them. */
export function certificateMemberName(user: { firstName?: string | null; lastName?: string | null } | null | undefined): string {
  return `${user?.firstName ?? ''} ${user?.lastName ?? ''}`.trim() || 'Member';
}

/** "March 5, 2026"; an unreadable or missing date is today's. */
export function certificateDate(value: string | null | undefined, now: Date = new Date()): string {
  const date = value ? new Date(value) : now;
  return (Number.isNaN(date.getTime()) ? now : date).toLocaleDateString('en-US', { month: 'long', day: 'numeric', year: 'numeric' });
}

/** The public web site's address of an in-app path: what others can open. */
export function publicAddress(path = ''): string {
  return `${PUBLIC_WEB_SITE}${path}`;
}

export function shareOnXAddress(text: string, address?: string): string {
  const params = new URLSearchParams({ text });
  if (address) params.set('url', address);
  return `https://x.com/intent/post?${params.toString()}`;
}

export function shareOnLinkedInAddress(address: string): string {
  return `https://www.linkedin.com/sharing/share-offsite/?${new URLSearchParams({ url: address }).toString()}`;
}

export function completedPostText(courseTitle: string): string {
  return `I just completed "${courseTitle}"!`;
}

function positive(value: number | null | undefined): number {
  return typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : 0;
}
