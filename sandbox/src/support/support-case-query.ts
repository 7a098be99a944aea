import { badRequest } from '../http/api-error.js';
import { queryInteger } from '../http/query-numbers.js';

/** An optional code of a list filter (`status`, `type`): absent or empty is no filter, anything else must be one of `allowed`. */
export function queryCode(query: URLSearchParams, name: string, allowed: readonly number[]): number | undefined {
  const raw = query.get(name);
  if (raw === null || raw === '') return undefined;
  const value = Number(raw);
  if (!/^\d{1,3}$/.test(raw) || !allowed.includes(value)) throw badRequest(`${name} must be one of ${allowed.join(', ')}`);
  return value;
}

/** `search` (at most 200 characters, trimmed; empty is none), `page` and `pageSize` of a case list. */
export function supportCaseListQuery(query: URLSearchParams): { search?: string; offset: number; limit: number } {
  const search = (query.get('search') ?? '').trim();
  if (search.length > 200) throw badRequest('search must be at most 200 characters');
  const page = queryInteger(query, 'page', 1, 1, 100_000);
  const pageSize = queryInteger(query, 'pageSize', 20, 1, 100);
  return { search: search || undefined, offset: (page - 1) * pageSize, limit: pageSize };
}
