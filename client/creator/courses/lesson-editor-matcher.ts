import { UrlMatchResult, UrlSegment } from '@angular/router';

/** courses/lesson/new/:courseId and courses/lesson/edit/:lessonId under administration, as one route, so a new lesson's first save keeps the page. */
export function lessonEditorMatcher(segments: UrlSegment[]): UrlMatchResult | null {
  const [first, second, third, fourth] = segments.map((segment) => segment.path);
  if (segments.length !== 4 || first !== 'courses' || second !== 'lesson' || !fourth) return null;
  if (third === 'new') return { consumed: segments, posParams: { courseId: segments[3]! } };
  if (third === 'edit') return { consumed: segments, posParams: { lessonId: segments[3]! } };
  return null;
}
