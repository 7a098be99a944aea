import { badRequest } from '../http/api-error.js';
import type { JsonObject } from '../http/json-body.js';
import { defaultLinkText, type LinkPage, type PageLink } from './link-page-store.js';

export const maxLinks = 50;
const maxTitle = 100;
const maxAddress = 2000;
const maxLinkText = 100;
const hexColour = /^#[0-9a-fA-F]{6}$/;
/** Browsers drop these inside an address, so "java\tscript:" reads as "javascript:". */
const ignoredInAddress = /[\u0000-\u0020\u007f]/g;

/** http, https or mailto, with something after the scheme. */
export function isLinkPageAddress(address: string): boolean {
  const compact = address.replace(ignoredInAddress, '');
  const scheme = /^([a-z][a-z0-9+.-]*):/i.exec(compact)?.[1]?.toLowerCase();
  if (scheme === 'mailto') return compact.length > 'mailto:'.length && !/\s/.test(address.trim());
  if (scheme !== 'http' && scheme !== 'https') return false;
  try {
    const url = new URL(address.trim());
    return url.hostname !== '' && !/\s/.test(address.trim());
  } catch {
    return false;
  }
}

/** The whole link page as the editor sends it; any bad part refuses all of it, naming the link. */
export function readLinkPage(body: JsonObject): LinkPage {
  if (typeof body.isEnabled !== 'boolean') throw badRequest('isEnabled must be true or false');
  const colour = body.backgroundColor;
  if (typeof colour !== 'string' || !hexColour.test(colour)) throw badRequest('Background color must be "#" followed by six hexadecimal digits');
  const text = body.communityLinkText;
  if (text !== undefined && text !== null && typeof text !== 'string') throw badRequest('communityLinkText must be text');
  const linkText = typeof text === 'string' ? text.trim() : '';
  if (linkText.length > maxLinkText) throw badRequest(`The button text must be at most ${maxLinkText} characters`);
  const list = body.links ?? [];
  if (!Array.isArray(list)) throw badRequest('links must be a list');
  if (list.length > maxLinks) throw badRequest(`A link page holds at most ${maxLinks} links`);
  const links: PageLink[] = list.map((entry, index) => {
    const link = entry as JsonObject;
    const name = `Link ${index + 1}`;
    if (typeof link !== 'object' || link === null) throw badRequest(`${name} must have a title and an address`);
    const title = typeof link.title === 'string' ? link.title.trim() : '';
    if (title === '' || title.length > maxTitle) throw badRequest(`${name}: the title must be 1 to ${maxTitle} characters`);
    const url = typeof link.url === 'string' ? link.url.trim() : '';
    if (url.length > maxAddress || !isLinkPageAddress(url)) throw badRequest(`${name} ("${title}"): the address must start with http://, https:// or mailto:`);
    const sortOrder = typeof link.sortOrder === 'number' && Number.isInteger(link.sortOrder) ? link.sortOrder : index;
    return { title, url, sortOrder };
  });
  return { isEnabled: body.isEnabled, communityLinkText: linkText || defaultLinkText, backgroundColor: colour, links };
}
