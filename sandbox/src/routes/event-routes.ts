import { communityById } from '../communities/community-lookup.js';
import { isLockedFor } from '../communities/content-access.js';
import { isAdminRole } from '../communities/member-role.js';
import type { CommunityEventRow } from '../events/community-event-store.js';
import { calendarMonthWindow } from '../events/calendar-month-window.js';
import { toEventCard, toEventEditorFields, toEventView } from '../events/event-records.js';
import { eventContentType } from '../events/event-scheduling.js';
import { badRequest, forbidden, notFound } from '../http/api-error.js';
import { isGuid } from '../http/field-checks.js';
import { feedPage, queryInteger } from '../http/query-numbers.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';

export const eventNotFound = 'Event not found';

/** Community events as members read them: the feed, a calendar month and one event. Literal paths come before the :eventId one. */
export function addEventRoutes(router: Router, { communities, events, planGate, planAccess, shopContent }: SandboxServices): void {
  /** Event cards for one viewer: a paid event tied to plans stays locked to other plans' members. */
  const cardsFor = (ctx: AuthedRouteContext, communityId: string, rows: CommunityEventRow[]) => {
    const role = communities.roleOf(ctx.user.userId, communityId);
    const locked = planGate.lockedIds(
      eventContentType,
      rows.map((row) => ({ id: row.id, isFree: row.is_free === 1 })),
      { ...planGate.standing(ctx.user.userId, communityId), role },
    );
    return rows.map((row) => ({ ...toEventCard(row, role), isLocked: locked.has(row.id) }));
  };

  router.addAuthed('GET', '/community/:communityId/events/feed', (ctx) => {
    const community = communityById(communities, ctx.params.communityId!);
    const { page, pageSize, offset } = feedPage(ctx.query);
    return {
      success: true,
      events: cardsFor(ctx, community.id, events.listForCommunity(community.id, pageSize, offset)),
      hasMore: offset + pageSize < events.countForCommunity(community.id),
      page,
    };
  });

  router.addAuthed('GET', '/community/:communityId/events/month', (ctx) => {
    const community = communityById(communities, ctx.params.communityId!);
    const year = requiredQueryInteger(ctx, 'year', 1970, 9999);
    const month = requiredQueryInteger(ctx, 'month', 1, 12);
    const { from, until } = calendarMonthWindow(year, month);
    return { success: true, events: cardsFor(ctx, community.id, events.listBetween(community.id, from, until)) };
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

  /**
   * A paid event is for the Paid role up (on one of its plans when it names any); an event of
   * another community is not found. The community's admins also get what the event editor needs.
   */
  function readable(ctx: AuthedRouteContext, communityId: string, event: CommunityEventRow | undefined): Record<string, unknown> {
    if (!event || event.community_id !== communityId) throw notFound(eventNotFound);
    const role = communities.roleOf(ctx.user.userId, communityId);
    if (isAdminRole(role)) {
      const editor = toEventEditorFields(event, planAccess.plansOf(eventContentType, event.id), shopContent.priceOf(eventContentType, event.id));
      return { success: true, event: { ...toEventView(event), ...editor } };
    }
    if (isLockedFor(event.is_free === 1, role)) {
      throw forbidden('This event is for paying members');
    }
    if (planGate.isLocked(eventContentType, event.id, event.is_free === 1, planGate.standing(ctx.user.userId, communityId))) {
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
