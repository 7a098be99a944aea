import { editorLinkAddress } from '../shared/editor-link-rule';
import { LinkTreeLink } from './linktree-records';

export const DEFAULT_LINK_TEXT = 'Join My Community';
export const DEFAULT_LINK_BACKGROUND = '#1a1a2e';

export const LINK_BACKGROUND_PRESETS: readonly { name: string; colour: string }[] = [
  { name: 'Midnight', colour: '#1a1a2e' },
  { name: 'Blurple', colour: '#5865f2' },
  { name: 'Dark', colour: '#0f0f0f' },
  { name: 'Emerald', colour: '#064e3b' },
  { name: 'Crimson', colour: '#7f1d1d' },
  { name: 'Ocean', colour: '#0c4a6e' },
  { name: 'Amethyst', colour: '#4c1d95' },
  { name: 'Slate', colour: '#1e293b' },
  { name: 'Rose', colour: '#881337' },
  { name: 'Teal', colour: '#134e4a' },
];

/** Each link's `sortOrder` becomes its place from 0, after a move or a removal. */
export function renumbered(links: readonly LinkTreeLink[]): LinkTreeLink[] {
  return links.map((link, index) => ({ ...link, sortOrder: index }));
}

/** A new empty link after the others: the largest `sortOrder` plus 1, or 1 for the first. */
export function withNewLink(links: readonly LinkTreeLink[]): LinkTreeLink[] {
  const next = links.length === 0 ? 1 : Math.max(...links.map((link) => link.sortOrder)) + 1;
  return [...links, { title: '', url: '', sortOrder: next }];
}

export function withoutLink(links: readonly LinkTreeLink[], index: number): LinkTreeLink[] {
  return renumbered(links.filter((_, i) => i !== index));
}

/** Swaps a link with its neighbour above (-1) or below (+1); at the ends nothing moves. */
export function moved(links: readonly LinkTreeLink[], index: number, step: -1 | 1): LinkTreeLink[] {
  const target = index + step;
  if (target < 0 || target >= links.length) return [...links];
  const next = [...links];
  [next[index], next[target]] = [next[target]!, next[index]!];
  return renumbered(next);
}

export function sortedLinks(links: readonly LinkTreeLink[] | null | undefined): LinkTreeLink[] {
  return [...(links ?? [])].sort((a, b) => a.sortOrder - b.sortOrder);
}

/**
 * The address a visitor's click may follow: http, https and mailto only. A stored address with
 * any other scheme (a script one above all) gives no link.
 */
export function publicLinkAddress(url: string): string | null {
  const address = editorLinkAddress(url);
  return address !== null && /^(https?:\/\/|mailto:)/i.test(address.trim()) ? address.trim() : null;
}

const HEX_COLOUR = /^#[0-9a-fA-F]{6}$/;

export function isLinkBackground(value: string): boolean {
  return HEX_COLOUR.test(value);
}
