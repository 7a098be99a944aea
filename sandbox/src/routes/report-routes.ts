import { badRequest, notFound } from '../http/api-error.js';
import { isGuid, optionalText, optionalTrimmedText, requiredText } from '../http/field-checks.js';
import type { Router } from '../http/router.js';
import { findReportedItem } from '../reports/reported-item.js';
import { isReportContentType, isReportReason, reportContentTypes, reportReasons } from '../reports/report-kinds.js';
import type { SandboxServices } from '../sandbox-services.js';

export const maxReportDetailsLength = 1000;

export function addReportRoutes(router: Router, { db, reports, communities }: SandboxServices): void {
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
}
