import { UrlMatchResult, UrlSegment } from '@angular/router';

/** content/new and content/edit/:postId under administration, as one route. */
export function postEditorMatcher(segments: UrlSegment[]): UrlMatchResult | null {
  const [first, second, third] = segments.map((segment) => segment.path);
  if (first !== 'content') return null;
  if (segments.length === 2 && second === 'new') return { consumed: segments };
  if (segments.length === 3 && second === 'edit' && third) return { consumed: segments, posParams: { postId: segments[2]! } };
  return null;
}
