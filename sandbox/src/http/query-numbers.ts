import { badRequest } from './api-error.js';

/** A whole-number query parameter: absent or empty gives the fallback, anything else must be in range. */
export function queryInteger(query: URLSearchParams, name: string, fallback: number, min: number, max: number): number {
  const raw = query.get(name);
  if (raw === null || raw === '') return fallback;
  if (!/^\d{1,9}$/.test(raw)) throw badRequest(`${name} must be a whole number`);
  const value = Number(raw);
  if (value < min || value > max) throw badRequest(`${name} must be from ${min} to ${max}`);
  return value;
}

export const defaultFeedPageSize = 20;

/** `page` (from 1) and `pageSize` (1 to 100) of a paged feed, with the offset of the page's first item. */
export function feedPage(query: URLSearchParams): { page: number; pageSize: number; offset: number } {
  const page = queryInteger(query, 'page', 1, 1, 100_000);
  const pageSize = queryInteger(query, 'pageSize', defaultFeedPageSize, 1, 100);
  return { page, pageSize, offset: (page - 1) * pageSize };
}
