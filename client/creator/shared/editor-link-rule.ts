const LINK_SCHEMES: readonly string[] = ['http', 'https', 'mailto'];
/** A scheme before the first colon; a colon before digits is a port ("example.com:8080"). */
const SCHEME = /^([a-z][a-z0-9+.-]*):(?!\d)/i;
/** Browsers drop these inside an address, so "java\tscript:" must be read as "javascript:". */
const IGNORED_IN_ADDRESS = /[\u0000-\u0020\u007f]/g;

/**
 * The address a typed link points to: the trimmed text when its scheme is http, https or mailto
 * (any case), "https://" in front when it has none, and null for any other scheme or no text.
 */
export function editorLinkAddress(typed: string): string | null {
  const text = typed.trim();
  if (text === '') return null;
  const scheme = SCHEME.exec(text.replace(IGNORED_IN_ADDRESS, ''));
  if (!scheme) return `https://${text}`;
  return LINK_SCHEMES.includes(scheme[1].toLowerCase()) ? text : null;
}

/**
 * Whether a link address may stay in the document, for links loaded, pasted or typed: the same
 * schemes as a typed link, or none (a relative address).
 */
export function isAllowedEditorLink(address: string): boolean {
  return editorLinkAddress(address) !== null;
}
