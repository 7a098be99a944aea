import { isAllowedDeepLinkPath } from '../session/allowed-addresses';

/**
 * The in-app path a deep-link URL leads to, or null when it leads nowhere. Web addresses
 * keep their path and query; the app's own scheme reads its host part as the first path
 * segment (nestwick://app/community/42 → /app/community/42).
 */
export function deepLinkPath(url: string): string | null {
  let path: string;
  try {
    const parsed = new URL(url);
    path = parsed.protocol === 'https:' || parsed.protocol === 'http:'
      ? parsed.pathname + parsed.search
      : '/' + parsed.host + parsed.pathname + parsed.search;
  } catch {
    const separator = url.indexOf('://');
    if (separator < 0) return null;
    path = '/' + url.slice(separator + 3);
  }
  return path === '' || path === '/' ? null : path;
}

export type DeepLinkDecision = { kind: 'ignore' } | { kind: 'navigate'; path: string } | { kind: 'blocked'; path: string };

/** What to do with one URL of a new-URL notification. */
export function decideDeepLink(url: string): DeepLinkDecision {
  const path = deepLinkPath(url);
  if (path === null) return { kind: 'ignore' };
  return isAllowedDeepLinkPath(path) ? { kind: 'navigate', path } : { kind: 'blocked', path };
}

/** A path for the log: without its query or fragment, which may carry one-time reset or verification tokens. */
export function loggablePath(path: string): string {
  const end = path.search(/[?#]/);
  return end < 0 ? path : path.slice(0, end);
}
