import { communityById } from '../communities/community-lookup.js';
import { consoleRouter } from '../console/master-access-check.js';
import { ConsoleCommunities } from '../console/console-communities.js';
import { consoleMembers } from '../console/console-members.js';
import { OnboardingCommunityStore } from '../console/onboarding-communities.js';
import { platformStatistics } from '../console/platform-statistics.js';
import { badRequest, notFound } from '../http/api-error.js';
import { feedPage } from '../http/query-numbers.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import { maxDailyBroadcastLimit } from '../mail/email-broadcast-quota.js';
import type { SandboxServices } from '../sandbox-services.js';

const maxSearchLength = 200;

/** The search text of a console list, trimmed; long texts are refused rather than cut. */
export function consoleSearch(ctx: AuthedRouteContext): string {
  const search = (ctx.query.get('search') ?? '').trim();
  if (search.length > maxSearchLength) throw badRequest(`search must be at most ${maxSearchLength} characters`);
  return search;
}

/** The operator console's view of the platform: figures, communities, their members, e-mail limits and onboarding. */
export function addMasterAdminRoutes(router: Router, services: SandboxServices): void {
  const { db, users, communities, emailQuota, emailPreferences, clock } = services;
  const add = consoleRouter(router, users);
  const directory = new ConsoleCommunities(db, emailQuota);
  const onboarding = new OnboardingCommunityStore(db);

  add('GET', '/master-admin/stats', () => ({ success: true, stats: platformStatistics(db, clock.now()) }));

  add('GET', '/master-admin/communities', (ctx) => {
    const { page, pageSize } = feedPage(ctx.query);
    return { success: true, ...directory.page(consoleSearch(ctx), page, pageSize), page, pageSize };
  });

  add('GET', '/master-admin/communities/:communityId/members', (ctx) => {
    const community = communityById(communities, ctx.params.communityId!);
    const { page, pageSize } = feedPage(ctx.query);
    return { success: true, communityName: community.name, ...consoleMembers(db, community.id, consoleSearch(ctx), page, pageSize), page, pageSize };
  });

  add('PUT', '/master-admin/communities/:communityId/email-limit', (ctx) => {
    const community = communityById(communities, ctx.params.communityId!);
    const limit = ctx.body.dailyEmailBroadcastLimit;
    if (typeof limit !== 'number' || !Number.isInteger(limit) || limit < 0 || limit > maxDailyBroadcastLimit) {
      throw badRequest(`dailyEmailBroadcastLimit must be a whole number from 0 to ${maxDailyBroadcastLimit}`);
    }
    emailQuota.setLimit(community.id, limit);
    return { success: true, dailyEmailBroadcastLimit: emailQuota.limitOf(community.id) };
  });

  add('PUT', '/master-admin/communities/:communityId/members/:userId/email-preferences', (ctx) => {
    const community = communityById(communities, ctx.params.communityId!);
    const userId = ctx.params.userId!;
    const member = db.prepare('SELECT 1 FROM memberships WHERE community_id = ? AND user_id = ?').get(community.id, userId);
    if (!member) throw notFound('Member not found');
    const { postEmailsEnabled, eventEmailsEnabled } = ctx.body;
    if (typeof postEmailsEnabled !== 'boolean' || typeof eventEmailsEnabled !== 'boolean') {
      throw badRequest('postEmailsEnabled and eventEmailsEnabled must both be true or false');
    }
    emailPreferences.save(userId, community.id, { postEmailsEnabled, eventEmailsEnabled });
    return { success: true, ...emailPreferences.read(userId, community.id) };
  });

  add('GET', '/master-admin/onboarding-communities', () => ({ success: true, communities: onboarding.list() }));

  add('PUT', '/master-admin/onboarding-communities', (ctx) => ({ success: true, communities: onboarding.replace(ctx.body.communityIds) }));
}
