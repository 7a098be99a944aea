import { toCommunitySummary } from '../communities/community-summary.js';
import { toCommunityAdminSummary } from '../communities/community-admin-summary.js';
import { compactRecord } from '../http/compact-record.js';
import { forbidden, notFound } from '../http/api-error.js';
import { isGuid, optionalText, optionalTrimmedText } from '../http/field-checks.js';
import type { Router } from '../http/router.js';
import { queryInteger } from '../http/query-numbers.js';
import type { SandboxServices } from '../sandbox-services.js';
import { communityById } from '../communities/community-lookup.js';
import { isAdminRole, MemberRole } from '../communities/member-role.js';
import { optionalReferralCode } from '../communities/referral-code.js';
import { blockedFromCommunity } from '../communities/blocked-member.js';
import { toAdminBillingPlan, toBillingPlan } from '../communities/billing-plan.js';

const communityNotFound = 'Community not found';
const mentionSuggestionLimit = 10;

export function addCommunityRoutes(router: Router, services: SandboxServices): void {
  const { communities, communityHome, directory, welcomePages, plans, subscriptions, contentAccess } = services;

  // Communities the user administers come with their whole settings, for the administration pages.
  router.addAuthed('GET', '/community/mine', (ctx) => ({
    success: true,
    communities: communities.listForMember(ctx.user.userId).map((row) => (isAdminRole(row.role) ? toCommunityAdminSummary(row) : toCommunitySummary(row))),
  }));

  // Public: a custom domain's page asks before anyone signs in.
  router.add('GET', '/community/resolve-domain', 'none', (ctx) => {
    const domain = (ctx.query.get('domain') ?? '').trim();
    const community = domain && domain.length <= 253 ? communities.findByDomain(domain) : undefined;
    if (!community) throw notFound('No community uses this domain');
    return {
      success: true,
      slug: community.slug,
      communityId: community.id,
      defaultTheme: community.default_theme ?? null,
    };
  });

  // Discovery lists every community; nothing in it depends on who asks.
  router.add('GET', '/community/browse', 'none', (ctx) => {
    const category = optionalText(Object.fromEntries(ctx.query), 'category', { max: 60 });
    const page = queryInteger(ctx.query, 'page', 1, 1, 100_000);
    const pageSize = queryInteger(ctx.query, 'pageSize', 20, 1, 100);
    return { success: true, page, ...directory.browse(category, page, pageSize) };
  });

  // The public page of a community by its address; a signed-in visitor also learns where they stand
  // (an expired token is a 401, so that the page renews it rather than showing the visitor's view).
  // The sign-in and registration pages use it to name the community being joined.
  router.add('GET', '/community/slug/:slug/home', 'optional', (ctx) => {
    const slug = ctx.params.slug!;
    const community = slug.length <= 100 ? communities.findBySlug(slug) : undefined;
    if (!community) throw notFound(communityNotFound);
    const viewerId = ctx.user?.userId ?? '';
    const membership = ctx.user ? communities.membershipOf(ctx.user.userId, community.id) : undefined;
    const home = communityHome.readPublic(community, viewerId, membership);
    return { success: true, community: { ...home, defaultTheme: community.default_theme ?? undefined } };
  });

  // Plans on sale, for anyone; the community's admins also get withdrawn plans, the order and the subscriber counts.
  router.add('GET', '/community/:communityId/billing-plans', 'optional', (ctx) => {
    const community = communityById(communities, ctx.params.communityId!);
    const isAdmin = ctx.user !== null && isAdminRole(communities.roleOf(ctx.user.userId, community.id));
    if (!isAdmin) return { success: true, plans: plans.listOnSale(community.id).map(toBillingPlan) };
    const counts = subscriptions.subscriberCounts(community.id);
    return { success: true, plans: plans.listAll(community.id).map((plan) => toAdminBillingPlan(plan, counts.get(plan.id) ?? 0)) };
  });

  router.add('GET', '/community/:communityId/content-access/:contentType/:contentId', 'optional', (ctx) => {
    const community = communityById(communities, ctx.params.communityId!);
    const access = contentAccess.check(community, ctx.params.contentType!, ctx.params.contentId!, ctx.user?.userId ?? null);
    return { success: true, ...access };
  });

  // Any signed-in user may look at a community's home; paid items come back locked for non-paying viewers.
  router.addAuthed('GET', '/community/:communityId/home', (ctx) => {
    const communityId = ctx.params.communityId!;
    const community = isGuid(communityId) ? communities.findById(communityId) : undefined;
    if (!community) throw notFound(communityNotFound);
    const membership = communities.membershipOf(ctx.user.userId, community.id);
    return { success: true, community: communityHome.read(community, ctx.user.userId, membership) };
  });

  // Suggestions for "@" in the chat composer: only members ask, and only members are offered.
  router.addAuthed('GET', '/community/:communityId/members/mentionable', (ctx) => {
    const communityId = ctx.params.communityId!;
    if (!isGuid(communityId) || !communities.findById(communityId)) throw notFound(communityNotFound);
    if (communities.roleOf(ctx.user.userId, communityId) === null) throw forbidden('You are not a member of this community');
    const prefix = optionalTrimmedText(Object.fromEntries(ctx.query), 'q', 100) ?? '';
    return {
      success: true,
      members: communities.mentionableMembers(communityId, ctx.user.userId, prefix, mentionSuggestionLimit).map((member) =>
        compactRecord({
          userId: member.id,
          firstName: member.first_name,
          lastName: member.last_name,
          profileImageUrl: member.profile_image_url ?? undefined,
        }),
      ),
    };
  });

  // Joining makes a free member; a member who joins again keeps the role they have. The referral code
  // in the address (ref_code) stays with a new membership for the affiliate program.
  router.addAuthed('POST', '/community/:communityId/join', (ctx) => {
    const community = communityById(communities, ctx.params.communityId!);
    const referralCode = optionalReferralCode(ctx.query.get('ref_code') ?? undefined, 'ref_code');
    if (communities.isBlockedFrom(ctx.user.userId, community.id)) throw forbidden(blockedFromCommunity);
    const joined = communities.addMember(community.id, ctx.user.userId, MemberRole.Member, referralCode ?? null);
    if (joined) services.webhookEvents.raise(community.id, 100, { userId: ctx.user.userId, role: MemberRole.Member, joinedAt: new Date().toISOString() });
    return { success: true, message: joined ? `Welcome to ${community.name}!` : `You are already a member of ${community.name}` };
  });

  // Told once per visit that opened the welcome page; the first time is kept.
  router.addAuthed('POST', '/community/:communityId/welcome-page-seen', (ctx) => {
    const community = communityById(communities, ctx.params.communityId!);
    welcomePages.markSeen(community.id, ctx.user.userId);
    return { success: true };
  });
}
