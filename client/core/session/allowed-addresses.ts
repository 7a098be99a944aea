/** A plain in-app path: no protocol-relative start, no scheme, no backslash. */
export function isSafeLocalPath(path: string): boolean {
  return !path.startsWith('//') && !path.includes('://') && !path.includes('\\');
}

/** Only signed-in-area addresses may be returned to after sign-in. */
export function isAllowedReturnUrl(path: string | null | undefined): path is string {
  if (!path) return false;
  const inApp = path === '/app' || path.startsWith('/app/') || path.startsWith('/app?');
  return inApp && isSafeLocalPath(path);
}

const DEEP_LINK_ENTRIES: readonly string[] = [
  '/app', '/c/', '/u/', '/user/', '/login', '/register', '/verify-email',
  '/reset-password', '/unsubscribe', '/master-admin', '/blog', '/links',
];

function matchesEntry(path: string, entry: string): boolean {
  if (entry.endsWith('/')) return path.startsWith(entry) && path.length > entry.length;
  return path === entry || path.startsWith(`${entry}/`) || path.startsWith(`${entry}?`);
}

/** The addresses a deep link may open. */
export function isAllowedDeepLinkPath(path: string | null | undefined): path is string {
  if (!path || !path.startsWith('/') || !isSafeLocalPath(path)) return false;
  return DEEP_LINK_ENTRIES.some((entry) => matchesEntry(path, entry));
}
