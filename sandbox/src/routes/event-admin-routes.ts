import { administeredCommunity } from '../communities/community-admin-check.js';
import { badRequest } from '../http/api-error.js';
import { queryInteger } from '../http/query-numbers.js';
import type { Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';

const maxPageSize = 500;
const maxSearchLength = 200;

interface EventListRow {
  id: string;
  title: string;
  event_date_utc: string;
  is_free: number;
  recurrence_type: number;
  created_by_name: string | null;
}

/**
 * The creator's list of the community's events: optionally searched by title, only coming
 * ("upcoming") or gone ("past") ones, and paged; without filter or paging every event.
 * Coming events come first, soonest first, then past ones, latest first.
 */
export function addEventAdminRoutes(router: Router, services: SandboxServices): void {
  const { db, communities, planAccess } = services;

  router.addAuthed('GET', '/community/:communityId/events', (ctx) => {
    const community = administeredCommunity(communities, ctx.user.userId, ctx.params.communityId!);
    const search = (ctx.query.get('search') ?? '').trim();
    if (search.length > maxSearchLength) throw badRequest(`search must be at most ${maxSearchLength} characters`);
    const filter = ctx.query.get('filter') ?? '';
    if (!['', 'upcoming', 'past'].includes(filter)) throw badRequest('filter must be upcoming or past');
    const paged = (ctx.query.get('page') ?? '') !== '' || (ctx.query.get('pageSize') ?? '') !== '';
    const page = queryInteger(ctx.query, 'page', 1, 1, 100_000);
    const pageSize = queryInteger(ctx.query, 'pageSize', 10, 1, maxPageSize);
    const now = new Date().toISOString();
    const where = `e.community_id = ?
      AND (? = '' OR e.title LIKE '%' || ? || '%' ESCAPE '\\')
      AND (? = '' OR (? = 'upcoming' AND e.event_date_utc >= ?) OR (? = 'past' AND e.event_date_utc < ?))`;
    const like = search.replace(/[\\%_]/g, (c) => `\\${c}`);
    const bound = [community.id, search, like, filter, filter, now, filter, now];
    const rows = db
      .prepare(
        `SELECT e.id, e.title, e.event_date_utc, e.is_free, e.recurrence_type,
                CASE WHEN u.id IS NULL THEN NULL ELSE u.first_name || ' ' || u.last_name END AS created_by_name
         FROM community_events e LEFT JOIN users u ON u.id = e.created_by
         WHERE ${where}
         ORDER BY e.event_date_utc < ?, CASE WHEN e.event_date_utc >= ? THEN e.event_date_utc END, e.event_date_utc DESC, e.id
         LIMIT ? OFFSET ?`,
      )
      .all(...bound, now, now, paged ? pageSize : -1, paged ? (page - 1) * pageSize : 0) as EventListRow[];
    const totalCount = (db.prepare(`SELECT COUNT(*) AS n FROM community_events e WHERE ${where}`).get(...bound) as { n: number }).n;
    const plans = planAccess.plansOfMany(
      'event',
      rows.map((row) => row.id),
    );
    return {
      success: true,
      events: rows.map((row) => ({
        id: row.id,
        title: row.title,
        eventDateUtc: row.event_date_utc,
        isFree: row.is_free === 1,
        planIds: plans.get(row.id) ?? [],
        recurrenceType: row.recurrence_type,
        createdByName: row.created_by_name ?? '',
      })),
      totalCount,
    };
  });
}
