import { badRequest } from '../http/api-error.js';
import { containsPattern, likeEscape } from '../http/like-pattern.js';
import { feedPage, queryInteger } from '../http/query-numbers.js';
import { MemberRole } from '../communities/member-role.js';

/** The groups the statistic cards select. */
const statsFilters = ['admins', 'paid', 'newThisMonth'] as const;
type StatsFilter = (typeof statsFilters)[number];

/** What one request to the member list asks for, as SQL conditions on `m` (membership) and `u` (user). */
export interface MemberListQuery {
  conditions: string[];
  params: Record<string, string | number>;
  page: number;
  pageSize: number;
  offset: number;
}

/** The first instant of the current month in UTC: "new this month" means joined since then. */
export function startOfMonthUtc(now: Date): string {
  return new Date(Date.UTC(now.getUTCFullYear(), now.getUTCMonth(), 1)).toISOString();
}

function booleanParameter(query: URLSearchParams, name: string): boolean | undefined {
  const raw = query.get(name);
  if (raw === null || raw === '') return undefined;
  if (raw === 'true') return true;
  if (raw === 'false') return false;
  throw badRequest(`${name} must be true or false`);
}

function statsFilterOf(query: URLSearchParams): StatsFilter | undefined {
  const raw = query.get('statsFilter');
  if (raw === null || raw === '') return undefined;
  const known = statsFilters.find((filter) => filter === raw);
  if (!known) throw badRequest(`statsFilter must be one of ${statsFilters.join(', ')}`);
  return known;
}

/** Reads `search`, `role`, `isBlocked`, `statsFilter`, `page` and `pageSize` of a member list request. */
export function readMemberListQuery(communityId: string, query: URLSearchParams, now = new Date()): MemberListQuery {
  const conditions = ['m.community_id = @communityId'];
  const params: Record<string, string | number> = { communityId };
  const search = (query.get('search') ?? '').trim();
  if (search !== '') {
    if (search.length > 200) throw badRequest('search must be at most 200 characters');
    conditions.push(
      `(u.first_name LIKE @search ESCAPE '${likeEscape}' OR u.last_name LIKE @search ESCAPE '${likeEscape}' OR u.email LIKE @search ESCAPE '${likeEscape}')`,
    );
    params.search = containsPattern(search);
  }
  if (query.get('role') !== null && query.get('role') !== '') {
    params.role = queryInteger(query, 'role', 0, MemberRole.Member, MemberRole.Owner);
    conditions.push('m.role = @role');
  }
  const blocked = booleanParameter(query, 'isBlocked');
  if (blocked !== undefined) conditions.push(blocked ? 'm.blocked_at IS NOT NULL' : 'm.blocked_at IS NULL');
  const filter = statsFilterOf(query);
  if (filter === 'admins') {
    conditions.push('m.role >= @adminRole');
    params.adminRole = MemberRole.Admin;
  } else if (filter === 'paid') {
    conditions.push('m.role = @paidRole');
    params.paidRole = MemberRole.Paid;
  } else if (filter === 'newThisMonth') {
    conditions.push('m.joined_at >= @monthStart');
    params.monthStart = startOfMonthUtc(now);
  }
  return { conditions, params, ...feedPage(query) };
}
