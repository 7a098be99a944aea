const WEB_SCHEME = /^https?:\/\//i;
/** Any other scheme ("javascript:", "data:", "mailto:" ...); a colon before digits is a port. */
const OTHER_SCHEME = /^[a-z][a-z0-9+.-]*:(?!\d)/i;

/**
 * The address to open for something a user typed as a web address: web addresses only. A bare
 * host name ("example.com/page") is read as https; other schemes, addresses starting with "//",
 * and text that does not name a host give no link.
 */
export function safeLink(address: string | null | undefined): string | null {
  const typed = (address ?? '').trim();
  if (typed === '' || typed.startsWith('//') || /\s/.test(typed)) return null;
  const hasScheme = WEB_SCHEME.test(typed);
  if (!hasScheme && OTHER_SCHEME.test(typed)) return null;
  let url: URL;
  try {
    url = new URL(hasScheme ? typed : `https://${typed}`);
  } catch {
    return null;
  }
  if (url.protocol !== 'https:' && url.protocol !== 'http:') return null;
  // Without a scheme only something that looks like a host name counts, not a word like "none".
  if (!hasScheme && !url.hostname.includes('.')) return null;
  const href = url.href;
  // The parser adds "/" to a bare host; the address stays as typed.
  return url.pathname === '/' && !url.search && !url.hash && !typed.endsWith('/') ? href.slice(0, -1) : href;
}
