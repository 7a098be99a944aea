/** The path of an address, without query or fragment. */
export function addressPath(url: string): string {
  return url.split(/[?#]/)[0];
}

/** The community id of /app/community/{id}...: the third path segment; null for other addresses. */
export function communityIdOf(url: string): string | null {
  const segments = addressPath(url).split('/').filter((segment) => segment.length > 0);
  return segments[0] === 'app' && segments[1] === 'community' && segments[2] ? decodeURIComponent(segments[2]) : null;
}

/** Exactly a community's home (/app/community/{id}), without a `tab` query parameter. */
export function isBareCommunityHome(url: string): boolean {
  const segments = addressPath(url).split('/').filter((segment) => segment.length > 0);
  if (segments.length !== 3 || segments[0] !== 'app' || segments[1] !== 'community') return false;
  const query = url.includes('?') ? url.slice(url.indexOf('?') + 1).split('#')[0] : '';
  return !new URLSearchParams(query).has('tab');
}

/** The address equals the given path or continues below it ("/app/explore" matches "/app/explore?x" and "/app/explore/y"). */
export function isAtOrBelow(url: string, path: string): boolean {
  const plain = addressPath(url);
  return plain === path || plain.startsWith(`${path}/`);
}
