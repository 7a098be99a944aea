import DOMPurify, { type Config, type DOMPurify as Purifier } from 'dompurify';

/** Elements removed together with everything inside them. */
const FORBIDDEN_ELEMENTS = [
  'script', 'object', 'embed', 'form', 'input', 'textarea', 'select', 'button', 'applet', 'meta', 'link', 'base',
  'frame', 'frameset', 'svg', 'math', 'foreignobject', 'use', 'animate', 'set', 'animatetransform', 'animatemotion', 'style',
  'noscript', 'template', 'noembed', 'noframes', 'xmp', 'plaintext',
];

/** Pictures may be inline data; nothing else may (a data: link opens a page of the author's making). */
const INLINE_PICTURE = /^data:image\/(?:png|jpe?g|gif|webp|avif|bmp);/i;
const SOURCE_ATTRIBUTES = new Set(['src', 'poster', 'href', 'action', 'formaction', 'xlink:href', 'background', 'cite']);

/** What the style rule deletes from an inline style, the value as the browser reads it. */
const STYLE_REMOVALS: readonly RegExp[] = [
  /expression\s*\(/gi,
  /javascript\s*:/gi,
  /-moz-binding/gi,
  /behavior\s*:/gi,
  /url\s*\([^)]*\)?/gi,
  /@import[^;]*;?/gi,
];

/**
 * The one kind of frame a post may carry: a video player of the privacy-enhanced video embed
 * address. Anything else that frames a page (another host, inline documents) goes.
 */
const VIDEO_EMBED = /^https:\/\/www\.youtube-nocookie\.com\/embed\/[A-Za-z0-9_-]{6,20}(?:\?[A-Za-z0-9_=&.-]*)?$/;
const EMBED_SIZE = /^\d{1,4}$/;
const EMBED_SANDBOX = 'allow-scripts allow-same-origin allow-presentation allow-popups';

/** A kept player frame with only its address, size and full-screen permission, fenced in. */
function fenceVideoEmbed(frame: Element): void {
  const src = frame.getAttribute('src') ?? '';
  const width = frame.getAttribute('width') ?? '';
  const height = frame.getAttribute('height') ?? '';
  const fullscreen = frame.hasAttribute('allowfullscreen');
  for (const attribute of Array.from(frame.attributes)) frame.removeAttribute(attribute.name);
  frame.setAttribute('src', src);
  if (EMBED_SIZE.test(width)) frame.setAttribute('width', width);
  if (EMBED_SIZE.test(height)) frame.setAttribute('height', height);
  if (fullscreen) frame.setAttribute('allowfullscreen', 'true');
  frame.setAttribute('sandbox', EMBED_SANDBOX);
  frame.setAttribute('referrerpolicy', 'strict-origin-when-cross-origin');
}

const CONFIG: Config = {
  USE_PROFILES: { html: true },
  ADD_TAGS: ['iframe'],
  ADD_ATTR: ['allowfullscreen'],
  FORBID_TAGS: FORBIDDEN_ELEMENTS,
  ADD_FORBID_CONTENTS: FORBIDDEN_ELEMENTS,
  FORBID_ATTR: ['srcset', 'formaction', 'xlink:href', 'action', 'background'],
  ALLOW_DATA_ATTR: false,
  ALLOW_UNKNOWN_PROTOCOLS: false,
};

/**
 * The inline style as written, with the dangerous parts taken out; null drops the attribute.
 * CSS escapes and comments could spell any of them in pieces, so a value using them is dropped.
 */
export function cleanStyle(value: string): string | null {
  if (/[\\]|\/\*/.test(value)) return null;
  let cleaned = value;
  for (const pattern of STYLE_REMOVALS) cleaned = cleaned.replace(pattern, '');
  cleaned = cleaned.trim();
  return cleaned === '' ? null : cleaned;
}

function isOutsideWebAddress(address: string): boolean {
  return /^https?:\/\//i.test(address.trim());
}

let purifier: Purifier | null = null;

function sharedPurifier(): Purifier {
  if (purifier) return purifier;
  const instance = DOMPurify(window);
  instance.addHook('uponSanitizeElement', (node, data) => {
    if (data.tagName !== 'iframe') return;
    const src = (node as Element).getAttribute?.('src')?.trim() ?? '';
    if (!VIDEO_EMBED.test(src)) node.parentNode?.removeChild(node);
  });
  instance.addHook('uponSanitizeAttribute', (_node, data) => {
    const name = data.attrName.toLowerCase();
    if (name === 'style') {
      const cleaned = cleanStyle(data.attrValue);
      if (cleaned === null) data.keepAttr = false;
      else data.attrValue = cleaned;
      return;
    }
    // Control characters never belong in an address; browsers drop some of them and run what remains.
    if (SOURCE_ATTRIBUTES.has(name)) {
      const value = data.attrValue.trim();
      if (/[\u0000-\u001f\u007f]/.test(value)) data.keepAttr = false;
      else if (/^data:/i.test(value) && (name !== 'src' || !INLINE_PICTURE.test(value))) data.keepAttr = false;
    }
  });
  // Links to other sites open outside the app (the desktop window never leaves it) and learn nothing of it.
  instance.addHook('afterSanitizeAttributes', (node) => {
    if (node.tagName === 'IFRAME') {
      fenceVideoEmbed(node);
      return;
    }
    if (node.tagName !== 'A') return;
    const href = node.getAttribute('href') ?? '';
    if (isOutsideWebAddress(href)) {
      node.setAttribute('target', '_blank');
      node.setAttribute('rel', 'noopener noreferrer');
    } else if (node.getAttribute('target')) {
      node.removeAttribute('target');
    }
  });
  // Parsed once: per-call configuration costs a copy of every list on each render.
  instance.setConfig({ ...CONFIG, RETURN_TRUSTED_TYPE: false });
  purifier = instance;
  return instance;
}

/**
 * Stored HTML (post bodies, welcome pages, lessons, event descriptions) made safe to insert:
 * an allowlist of elements and attributes, no scripts or handlers, no addresses that run
 * code or carry pages, and inline styles without outside resources or behaviours.
 */
export function sanitizeHtml(html: string | null | undefined): string {
  if (!html) return '';
  return sharedPurifier().sanitize(html) as string;
}
