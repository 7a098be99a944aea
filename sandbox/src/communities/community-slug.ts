import { isGuid } from '../http/field-checks.js';
import type { CommunityStore } from './community-store.js';

const maxBaseLength = 40;
// Names without a single Latin letter or digit (emoji, Arabic, Hebrew ...) still need an address.
const fallbackBase = 'community';

/** The address part a name suggests: Latin letters (accents dropped) and digits, joined by dashes. */
export function slugBaseOf(name: string): string {
  const base = name
    .normalize('NFKD')
    .replace(/[\u0300-\u036f]/g, '')
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, '-')
    .replace(/^-+|-+$/g, '')
    .slice(0, maxBaseLength)
    .replace(/-+$/, '');
  return base || fallbackBase;
}

/**
 * A free address for a new community: the name's own, else with -2, -3 ... appended. Pages tell a
 * community id from an address by its form, so an address never takes the form of an id.
 */
export function uniqueSlug(communities: CommunityStore, name: string): string {
  const base = slugBaseOf(name);
  for (let n = 1; ; n++) {
    const slug = n === 1 ? base : `${base}-${n}`;
    if (!isGuid(slug) && !communities.findBySlug(slug)) return slug;
  }
}
