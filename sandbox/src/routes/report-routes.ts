import { badRequest, forbidden, notFound } from '../http/api-error.js';
import { administeredCommunity } from '../communities/community-admin-check.js';
import { isAdminRole } from '../communities/member-role.js';
import { queryInteger } from '../http/query-numbers.js';
import { toReportRecord } from '../reports/report-store.js';
import { isReportOutcome, isReportStatus, reportOutcomes, reportStatuses } from '../reports/report-status.js';
import { isGuid, optionalText, optionalTrimmedText, requiredText } from '../http/field-checks.js';
import type { Router } from '../http/router.js';
import { findReportedItem } from '../reports/reported-item.js';
import { isReportContentType, isReportReason, reportContentTypes, reportReasons } from '../reports/report-kinds.js';
import type { SandboxServices } from '../sandbox-services.js';

export const maxReportDetailsLength = 1000;

export function addReportRoutes(router: Router, { db, reports, communities, users }: SandboxServices): void {
  router.addAuthed('POST', '/reports', (ctx) => {
    const contentType = requiredText(ctx.body, 'contentType', { max: 20 });
    if (!isReportContentType(contentType)) throw badRequest(`contentType must be one of ${reportContentTypes.join(', ')}`);
    const contentId = requiredText(ctx.body, 'contentId', { max: 100 });
    const reason = requiredText(ctx.body, 'reason', { max: 40 });
    if (!isReportReason(reason)) throw badRequest(`reason must be one of ${reportReasons.join(', ')}`);
    const details = optionalTrimmedText(ctx.body, 'details', maxReportDetailsLength) ?? null;
    const givenCommunityId = optionalText(ctx.body, 'communityId', { max: 100 }) ?? null;

    const item = findReportedItem(db, contentType, contentId, ctx.user.userId);
    if (!item) throw notFound('The reported content was not found');
    // Content is reported to its own community, whatever community the request names, so nobody can
    // fill another community's moderation list; only a person is reported where the reporter met them.
    let communityId = item.communityId;
    if (contentType === 'user' && givenCommunityId !== null) {
      if (!isGuid(givenCommunityId) || !communities.findById(givenCommunityId)) throw badRequest('communityId does not name a community');
      communityId = givenCommunityId;
    }
    const stored = reports.add({ reporterId: ctx.user.userId, contentType, contentId, reason, details, communityId });
    if (stored) ctx.status = 201;
    return { success: true, message: stored ? 'Thank you for your report' : 'You have already reported this' };
  });

  router.addAuthed('GET', '/reports/community/:communityId', (ctx) => {
    const community = administeredCommunity(communities, ctx.user.userId, ctx.params.communityId!);
    const status = ctx.query.get('status') || undefined;
    if (status !== undefined && !isReportStatus(status)) throw badRequest(`status must be one of ${reportStatuses.join(', ')}`);
    const page = queryInteger(ctx.query, 'page', 1, 1, 100_000);
    const pageSize = queryInteger(ctx.query, 'pageSize', 20, 1, 100);
    const { rows, totalCount } = reports.list({ communityId: community.id, status, offset: (page - 1) * pageSize, limit: pageSize });
    return { success: true, reports: rows.map(toReportRecord), totalCount };
  });

  router.addAuthed('PUT', '/reports/:reportId/status', (ctx) => {
    const status = requiredText(ctx.body, 'status', { max: 20 });
    if (!isReportOutcome(status)) throw badRequest(`status must be one of ${reportOutcomes.join(', ')}`);
    const id = ctx.params.reportId!;
    const report = isGuid(id) ? reports.find(id) : undefined;
    if (!report) throw notFound('Report not found');
    // A community's admins settle its reports; the platform's operators settle any, and alone those of no community.
    const isOperator = users.findActiveById(ctx.user.userId)?.master_access === 1;
    const isCommunityAdmin = report.community_id !== null && isAdminRole(communities.roleOf(ctx.user.userId, report.community_id));
    if (!isOperator && !isCommunityAdmin) throw forbidden('Only the community\'s admins can handle this report');
    reports.setStatus(report.id, status);
    return { success: true, message: `Report ${status.toLowerCase()}` };
  });
}
