import { UrlMatcher, UrlSegment } from '@angular/router';

/**
 * `<list>/new` and `<list>/edit/:<idParam>` under administration as one route, so that naming a
 * just-created record in the address keeps its editor page as it is.
 */
export function adminEditorMatcher(list: string, idParam: string): UrlMatcher {
  return (segments: UrlSegment[]) => {
    const [first, second, third] = segments.map((segment) => segment.path);
    if (first !== list) return null;
    if (segments.length === 2 && second === 'new') return { consumed: segments };
    if (segments.length === 3 && second === 'edit' && third) return { consumed: segments, posParams: { [idParam]: segments[2]! } };
    return null;
  };
}
