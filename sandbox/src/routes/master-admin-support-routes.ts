import { consoleRouter } from '../console/master-access-check.js';
import { badRequest, notFound } from '../http/api-error.js';
import { isGuid, requiredTrimmedText } from '../http/field-checks.js';
import { queryInteger } from '../http/query-numbers.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import { toReportRecord } from '../reports/report-store.js';
import { isReportStatus, reportStatuses } from '../reports/report-status.js';
import type { SandboxServices } from '../sandbox-services.js';
import { toFeatureRequest, toSupportCaseMessage, toSupportTicket } from '../support/support-case-record.js';
import { queryCode, supportCaseListQuery } from '../support/support-case-query.js';
import { requestStatuses, requestTypes, supportCaseTextMax, ticketStatuses } from '../support/support-case-status.js';
import type { SupportCaseRow, SupportCaseStore } from '../support/support-case-store.js';

function caseOf(store: SupportCaseStore, ctx: AuthedRouteContext, param: string, missing: string): SupportCaseRow {
  const id = ctx.params[param]!;
  const row = isGuid(id) ? store.find(id) : undefined;
  if (!row) throw notFound(missing);
  return row;
}

function statusOf(ctx: AuthedRouteContext, allowed: readonly number[]): number {
  const status = ctx.body.status;
  if (typeof status !== 'number' || !allowed.includes(status)) throw badRequest(`status must be one of ${allowed.join(', ')}`);
  return status;
}

/**
 * The platform team's side of every creator's tickets and requests, and the reports of every
 * community and of none. The team may answer a case in any status; its replies are marked as the team's.
 */
export function addMasterAdminSupportRoutes(router: Router, { users, supportTickets, featureRequests, reports }: SandboxServices): void {
  const add = consoleRouter(router, users);
  const ticketMissing = 'Ticket not found';
  const requestMissing = 'Feature request not found';

  add('GET', '/master-admin/support-tickets', (ctx) => {
    const { rows, totalCount } = supportTickets.list({ userId: null, status: queryCode(ctx.query, 'status', ticketStatuses), ...supportCaseListQuery(ctx.query) });
    return { success: true, tickets: rows.map((row) => toSupportTicket(row)), totalCount };
  });

  add('GET', '/master-admin/support-tickets/:ticketId', (ctx) => {
    const row = caseOf(supportTickets, ctx, 'ticketId', ticketMissing);
    return { success: true, ticket: toSupportTicket(row, supportTickets.messages(row.id)) };
  });

  add('POST', '/master-admin/support-tickets/:ticketId/messages', (ctx) => {
    const row = caseOf(supportTickets, ctx, 'ticketId', ticketMissing);
    const message = supportTickets.addMessage(row.id, ctx.user.userId, requiredTrimmedText(ctx.body, 'content', supportCaseTextMax), true);
    ctx.status = 201;
    return { success: true, ticketMessage: toSupportCaseMessage(message) };
  });

  add('PUT', '/master-admin/support-tickets/:ticketId/status', (ctx) => {
    const row = caseOf(supportTickets, ctx, 'ticketId', ticketMissing);
    supportTickets.setStatus(row.id, statusOf(ctx, ticketStatuses));
    return { success: true, ticket: toSupportTicket(supportTickets.find(row.id)!, supportTickets.messages(row.id)) };
  });

  add('GET', '/master-admin/feature-requests', (ctx) => {
    const { rows, totalCount } = featureRequests.list({
      userId: null,
      type: queryCode(ctx.query, 'type', requestTypes),
      status: queryCode(ctx.query, 'status', requestStatuses),
      ...supportCaseListQuery(ctx.query),
    });
    return { success: true, featureRequests: rows.map((row) => toFeatureRequest(row)), totalCount };
  });

  add('GET', '/master-admin/feature-requests/:requestId', (ctx) => {
    const row = caseOf(featureRequests, ctx, 'requestId', requestMissing);
    return { success: true, featureRequest: toFeatureRequest(row, featureRequests.messages(row.id)) };
  });

  add('POST', '/master-admin/feature-requests/:requestId/messages', (ctx) => {
    const row = caseOf(featureRequests, ctx, 'requestId', requestMissing);
    const message = featureRequests.addMessage(row.id, ctx.user.userId, requiredTrimmedText(ctx.body, 'content', supportCaseTextMax), true);
    ctx.status = 201;
    return { success: true, requestMessage: toSupportCaseMessage(message) };
  });

  add('PUT', '/master-admin/feature-requests/:requestId/status', (ctx) => {
    const row = caseOf(featureRequests, ctx, 'requestId', requestMissing);
    featureRequests.setStatus(row.id, statusOf(ctx, requestStatuses));
    return { success: true, featureRequest: toFeatureRequest(featureRequests.find(row.id)!, featureRequests.messages(row.id)) };
  });

  add('GET', '/reports/admin', (ctx) => {
    const status = ctx.query.get('status') || undefined;
    if (status !== undefined && !isReportStatus(status)) throw badRequest(`status must be one of ${reportStatuses.join(', ')}`);
    const page = queryInteger(ctx.query, 'page', 1, 1, 100_000);
    const pageSize = queryInteger(ctx.query, 'pageSize', 20, 1, 100);
    const { rows, totalCount } = reports.list({ status, offset: (page - 1) * pageSize, limit: pageSize });
    return { success: true, reports: rows.map(toReportRecord), totalCount };
  });
}
