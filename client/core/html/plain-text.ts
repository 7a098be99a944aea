const HIDDEN = 'script, style, template, noscript, title';
const BREAKS = 'br, p, div, li, h1, h2, h3, h4, h5, h6, blockquote, pre, tr, td, th';

/**
 * The words of stored HTML without its markup, for short previews shown as text. It is parsed in
 * an inert document, where nothing runs and nothing loads; blocks and line breaks become spaces.
 */
export function plainText(html: string | null | undefined): string {
  if (!html) return '';
  const body = new DOMParser().parseFromString(html, 'text/html').body;
  for (const hidden of Array.from(body.querySelectorAll(HIDDEN))) hidden.remove();
  for (const block of Array.from(body.querySelectorAll(BREAKS))) block.after(' ');
  return (body.textContent ?? '').replace(/\s+/g, ' ').trim();
}
