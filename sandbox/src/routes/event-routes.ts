import { communityById } from '../communities/community-lookup.js';
import { isLockedFor } from '../communities/content-access.js';
import type { CommunityEventRow } from '../events/community-event-store.js';
import { calendarMonthWindow } from '../events/calendar-month-window.js';
import { toEventCard, toEventView } from '../events/event-records.js';
import { badRequest, forbidden, notFound } from '../http/api-error.js';
import { isGuid } from '../http/field-checks.js';
import { feedPage, queryInteger } from '../http/query-numbers.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';

const eventNotFound = 'Event not found';

/** Community events as members read them: the feed, a calendar month and one event. Literal paths come before the :eventId one. */
export function addEventRoutes(router: Router, { communities, events }: SandboxServices): void {
  router.addAuthed('GET', '/community/:communityId/events/feed', (ctx) => {
    const community = communityById(communities, ctx.params.communityId!);
    const { page, pageSize, offset } = feedPage(ctx.query);
    const role = communities.roleOf(ctx.user.userId, community.id);
    return {
      success: true,
      events: events.listForCommunity(community.id, pageSize, offset).map((event) => toEventCard(event, role)),
      hasMore: offset + pageSize < events.countForCommunity(community.id),
      page,
    };
  });

  router.addAuthed('GET', '/community/:communityId/events/month', (ctx) => {
    const community = communityById(communities, ctx.params.communityId!);
    const year = requiredQueryInteger(ctx, 'year', 1970, 9999);
    const month = requiredQueryInteger(ctx, 'month', 1, 12);
    const role = communities.roleOf(ctx.user.userId, community.id);
    const { from, until } = calendarMonthWindow(year, month);
    return { success: true, events: events.listBetween(community.id, from, until).map((event) => toEventCard(event, role)) };
  });

  // Pages fall back to slugs whenever a part of their address is not an id, so ids are accepted here too.
  router.addAuthed('GET', '/community/by-slug/:communitySlug/events/:eventSlug', (ctx) => {
    const communitySlug = ctx.params.communitySlug!;
    const community =
      (communitySlug.length <= 100 ? communities.findBySlug(communitySlug) : undefined) ??
      (isGuid(communitySlug) ? communities.findById(communitySlug) : undefined);
    if (!community) throw notFound('Community not found');
    const eventSlug = ctx.params.eventSlug!;
    let event = eventSlug.length <= 200 ? events.findBySlug(community.id, eventSlug) : undefined;
    if (!event && isGuid(eventSlug)) event = events.findById(eventSlug);
    return readable(ctx, community.id, event);
  });

  router.addAuthed('GET', '/community/:communityId/events/:eventId', (ctx) => {
    const community = communityById(communities, ctx.params.communityId!);
    const eventId = ctx.params.eventId!;
    return readable(ctx, community.id, isGuid(eventId) ? events.findById(eventId) : undefined);
  });

  /** A paid event is for the Paid role up; an event of another community is not found. */
  function readable(ctx: AuthedRouteContext, communityId: string, event: CommunityEventRow | undefined): Record<string, unknown> {
    if (!event || event.community_id !== communityId) throw notFound(eventNotFound);
    if (isLockedFor(event.is_free === 1, communities.roleOf(ctx.user.userId, communityId))) {
      throw forbidden('This event is for paying members');
    }
    return { success: true, event: toEventView(event) };
  }
}

function requiredQueryInteger(ctx: AuthedRouteContext, name: string, min: number, max: number): number {
  const value = queryInteger(ctx.query, name, Number.NaN, min, max);
  if (Number.isNaN(value)) throw badRequest(`${name} is required`);
  return value;
}
