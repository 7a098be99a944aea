import { administeredCommunity, recordOfCommunity } from '../communities/community-admin-check.js';
import type { CommunityRow } from '../communities/community-store.js';
import type { CommunityEventRow } from '../events/community-event-store.js';
import { readEventInput, readNewEventInput, readUpdateScope } from '../events/event-input.js';
import { eventContentType, type SavedEvent } from '../events/event-scheduling.js';
import { toEventView } from '../events/event-records.js';
import { isGuid } from '../http/field-checks.js';
import { badRequest } from '../http/api-error.js';
import { queryInteger } from '../http/query-numbers.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';
import { eventNotFound } from './event-routes.js';

const maxPageSize = 500;
const maxSearchLength = 200;

interface EventListRow {
  id: string;
  title: string;
  event_date_utc: string;
  is_free: number;
  recurrence_type: number;
  recurrence_group_id: string | null;
  created_by_name: string | null;
}

// The longest description the editor may send (500,000 characters, each up to three bytes, plus the other fields) must arrive whole.
const eventBodyOptions = { maxJsonBytes: 4 * 1024 * 1024 };

/** The answer to a save; when e-mail was asked for but the day's allowance is spent, the message says so. */
function savedAnswer(saved: SavedEvent, done: string): Record<string, unknown> {
  return {
    success: true,
    message: saved.emailRefused ? `${done}; the daily e-mail limit is reached, so no e-mail was sent` : done,
    event: toEventView(saved.event),
    emailedMembers: saved.emailedMembers ?? 0,
  };
}

/**
 * The creator's work on the community's events. The list: optionally searched by title, only
 * coming ("upcoming") or gone ("past") ones, and paged; without filter or paging every event.
 * Coming events come first, soonest first, then past ones, latest first. A repeating event is
 * created as its occurrences; edits and deletions reach one occurrence or its whole series.
 * (The editor reads an event through the members' event route, which adds its fields for admins.)
 */
function eventData(event: CommunityEventRow): Record<string, unknown> {
  return { eventId: event.id, title: event.title, eventDateUtc: event.event_date_utc };
}

export function addEventAdminRoutes(router: Router, services: SandboxServices): void {
  const { db, communities, planAccess, events, eventScheduling } = services;
  const eventOf = (ctx: AuthedRouteContext): { community: CommunityRow; event: CommunityEventRow } => {
    const community = administeredCommunity(communities, ctx.user.userId, ctx.params.communityId!);
    const eventId = ctx.params.eventId!;
    return { community, event: recordOfCommunity(isGuid(eventId) ? events.findById(eventId) : undefined, community, eventNotFound) };
  };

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
        `SELECT e.id, e.title, e.event_date_utc, e.is_free, e.recurrence_type, e.recurrence_group_id,
                CASE WHEN u.id IS NULL THEN NULL ELSE u.first_name || ' ' || u.last_name END AS created_by_name
         FROM community_events e LEFT JOIN users u ON u.id = e.created_by
         WHERE ${where}
         ORDER BY e.event_date_utc < ?, CASE WHEN e.event_date_utc >= ? THEN e.event_date_utc END, e.event_date_utc DESC, e.id
         LIMIT ? OFFSET ?`,
      )
      .all(...bound, now, now, paged ? pageSize : -1, paged ? (page - 1) * pageSize : 0) as EventListRow[];
    const totalCount = (db.prepare(`SELECT COUNT(*) AS n FROM community_events e WHERE ${where}`).get(...bound) as { n: number }).n;
    const plans = planAccess.plansOfMany(
      eventContentType,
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
        ...(row.recurrence_group_id ? { recurrenceGroupId: row.recurrence_group_id } : {}),
        createdByName: row.created_by_name ?? '',
      })),
      totalCount,
    };
  });

  router.addAuthed('POST', '/community/:communityId/events', (ctx) => {
    const community = administeredCommunity(communities, ctx.user.userId, ctx.params.communityId!);
    const saved = eventScheduling.create(community, ctx.user.userId, readNewEventInput(ctx.body, community.id, services.plans));
    services.webhookEvents.raise(community.id, 320, eventData(saved.event));
    ctx.status = 201;
    return savedAnswer(saved, 'Event created');
  }, eventBodyOptions);

  router.addAuthed('PUT', '/community/:communityId/events/:eventId', (ctx) => {
    const { community, event } = eventOf(ctx);
    const input = readEventInput(ctx.body, community.id, services.plans);
    const scope = readUpdateScope(ctx.body.updateScope, 'updateScope');
    const saved = eventScheduling.update(community, event, ctx.user.userId, input, scope);
    services.webhookEvents.raise(community.id, 321, eventData(saved.event));
    return savedAnswer(saved, 'Event updated');
  }, eventBodyOptions);

  router.addAuthed('DELETE', '/community/:communityId/events/:eventId', (ctx) => {
    const { event } = eventOf(ctx);
    const deleted = eventScheduling.delete(event, readUpdateScope(ctx.query.get('scope') || undefined, 'scope'));
    return { success: true, message: deleted > 1 ? `${deleted} events deleted` : 'Event deleted', deletedCount: deleted };
  });
}
