import { administeredCommunity } from '../communities/community-admin-check.js';
import { badRequest, conflict, forbidden, notFound } from '../http/api-error.js';
import { isGuid, optionalText, requiredTrimmedText } from '../http/field-checks.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';
import { toFeatureRequest, toSupportCaseMessage, toSupportTicket } from '../support/support-case-record.js';
import { queryCode, supportCaseListQuery } from '../support/support-case-query.js';
import {
  requestStatuses,
  requestTakesReplies,
  requestTypes,
  supportCaseTextMax,
  supportCaseTitleMax,
  ticketStatuses,
  ticketTakesReplies,
} from '../support/support-case-status.js';
import type { SupportCaseRow, SupportCaseStore } from '../support/support-case-store.js';
import type { JsonObject } from '../http/json-body.js';

/**
 * A case named by id must be the caller's own: another author's is refused (403), one that does
 * not exist is 404. The platform team reads them all through the console's own routes.
 */
function ownCase(store: SupportCaseStore, ctx: AuthedRouteContext, id: string, missing: string): SupportCaseRow {
  const row = isGuid(id) ? store.find(id) : undefined;
  if (!row) throw notFound(missing);
  if (row.user_id !== ctx.user.userId) throw forbidden('This belongs to another user');
  return row;
}

/** The community a new case is filed from: the caller must administer it. */
function filingCommunity(services: SandboxServices, ctx: AuthedRouteContext, required: boolean): string | null {
  const id = optionalText(ctx.body, 'communityId', { max: 100 });
  if (id === undefined) {
    if (required) throw badRequest('communityId is required');
    return null;
  }
  return administeredCommunity(services.communities, ctx.user.userId, id).id;
}

function replyText(body: JsonObject): string {
  return requiredTrimmedText(body, 'content', supportCaseTextMax);
}

/** Creators' help tickets and feature requests to the platform team, each with its thread. */
export function addSupportCaseRoutes(router: Router, services: SandboxServices): void {
  const { supportTickets, featureRequests } = services;

  router.addAuthed('GET', '/support-tickets', (ctx) => {
    const status = queryCode(ctx.query, 'status', ticketStatuses);
    const { rows, totalCount } = supportTickets.list({ userId: ctx.user.userId, status, ...supportCaseListQuery(ctx.query) });
    return { success: true, tickets: rows.map((row) => toSupportTicket(row)), totalCount };
  });

  router.addAuthed('POST', '/support-tickets', (ctx) => {
    const communityId = filingCommunity(services, ctx, true);
    const subject = requiredTrimmedText(ctx.body, 'subject', supportCaseTitleMax);
    const description = requiredTrimmedText(ctx.body, 'description', supportCaseTextMax);
    const id = supportTickets.create({ userId: ctx.user.userId, communityId, title: subject, description });
    const row = supportTickets.find(id)!;
    services.supportCaseEvents.ticketCreated(row);
    ctx.status = 201;
    return { success: true, message: 'Support ticket created', ticket: toSupportTicket(row, []) };
  });

  router.addAuthed('GET', '/support-tickets/:ticketId', (ctx) => {
    const row = ownCase(supportTickets, ctx, ctx.params.ticketId!, 'Ticket not found');
    return { success: true, ticket: toSupportTicket(row, supportTickets.messages(row.id)) };
  });

  router.addAuthed('POST', '/support-tickets/:ticketId/messages', (ctx) => {
    const row = ownCase(supportTickets, ctx, ctx.params.ticketId!, 'Ticket not found');
    const content = replyText(ctx.body);
    if (!ticketTakesReplies(row.status)) throw conflict('This ticket has been closed');
    const message = supportTickets.addMessage(row.id, ctx.user.userId, content, false);
    ctx.status = 201;
    return { success: true, ticketMessage: toSupportCaseMessage(message) };
  });

  router.addAuthed('GET', '/feature-requests', (ctx) => {
    const status = queryCode(ctx.query, 'status', requestStatuses);
    const type = queryCode(ctx.query, 'type', requestTypes);
    const { rows, totalCount } = featureRequests.list({ userId: ctx.user.userId, status, type, ...supportCaseListQuery(ctx.query) });
    return { success: true, featureRequests: rows.map((row) => toFeatureRequest(row)), totalCount };
  });

  router.addAuthed('POST', '/feature-requests', (ctx) => {
    const type = ctx.body.type ?? 0;
    if (typeof type !== 'number' || !requestTypes.includes(type)) throw badRequest(`type must be one of ${requestTypes.join(', ')}`);
    const communityId = filingCommunity(services, ctx, false);
    const title = requiredTrimmedText(ctx.body, 'title', supportCaseTitleMax);
    const description = requiredTrimmedText(ctx.body, 'description', supportCaseTextMax);
    const id = featureRequests.create({ userId: ctx.user.userId, communityId, title, description, type });
    const row = featureRequests.find(id)!;
    services.supportCaseEvents.requestCreated(row);
    ctx.status = 201;
    return { success: true, message: 'Feature request submitted', featureRequest: toFeatureRequest(row, []) };
  });

  router.addAuthed('GET', '/feature-requests/:requestId', (ctx) => {
    const row = ownCase(featureRequests, ctx, ctx.params.requestId!, 'Request not found');
    return { success: true, featureRequest: toFeatureRequest(row, featureRequests.messages(row.id)) };
  });

  router.addAuthed('POST', '/feature-requests/:requestId/messages', (ctx) => {
    const row = ownCase(featureRequests, ctx, ctx.params.requestId!, 'Request not found');
    const content = replyText(ctx.body);
    if (!requestTakesReplies(row.status)) throw conflict('This request has been settled and takes no more replies');
    const message = featureRequests.addMessage(row.id, ctx.user.userId, content, false);
    ctx.status = 201;
    return { success: true, requestMessage: toSupportCaseMessage(message) };
  });
}
