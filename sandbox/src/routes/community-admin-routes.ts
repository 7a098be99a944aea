import { administeredCommunity } from '../communities/community-admin-check.js';
import { toCommunityAdminSummary } from '../communities/community-admin-summary.js';
import { createCommunity } from '../communities/community-creation.js';
import { customDomainTarget, newDomainToken, notYetVerified, txtRecordNameOf } from '../communities/custom-domain.js';
import { readCommunitySettings } from '../communities/community-settings.js';
import { communityCategory, communityDescription, communityName, creationMessages } from '../communities/community-text-rules.js';
import type { CommunityStore } from '../communities/community-store.js';
import { conflict, notFound } from '../http/api-error.js';
import { compactRecord } from '../http/compact-record.js';
import type { JsonObject } from '../http/json-body.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';
import { imageKinds, type UploadKind } from '../uploads/upload-kinds.js';
import type { UploadRules } from '../uploads/upload-store.js';

const fiveMegabytes = 5 * 1024 * 1024;
const iconRules: UploadRules = { maxBytes: fiveMegabytes, kinds: imageKinds, tooLarge: 'Image size must be less than 5MB', wrongKind: 'Please select an image file' };
const bannerKinds: readonly UploadKind[] = ['jpeg', 'png', 'webp'];
const bannerRules: UploadRules = {
  maxBytes: fiveMegabytes,
  kinds: bannerKinds,
  tooLarge: 'Banner image size must be less than 5MB',
  wrongKind: 'Please select a JPG, PNG, or WEBP image',
};

/** The community as its admin sees it, after a change. */
function adminSummary(communities: CommunityStore, communityId: string, userId: string): JsonObject {
  const row = communities.findCounted(communityId, userId);
  if (!row) throw notFound('Community not found');
  return toCommunityAdminSummary({ ...row, role: row.role ?? 0 });
}

/** The creator's operations on a community: creation, settings, pictures, domain and dashboard. */
export function addCommunityAdminRoutes(router: Router, services: SandboxServices): void {
  const { db, communities, uploads, dashboards } = services;
  const administered = (ctx: AuthedRouteContext) => administeredCommunity(communities, ctx.user.userId, ctx.params.communityId!);

  // Any signed-in user may start a community, so that someone without one can create the first.
  router.addAuthed('POST', '/community', (ctx) => {
    const fields = {
      name: communityName(ctx.body, creationMessages),
      description: communityDescription(ctx.body, creationMessages),
      category: communityCategory(ctx.body, true)!,
    };
    const id = createCommunity(db, communities, ctx.user.userId, fields);
    ctx.status = 201;
    return { success: true, message: 'Community created', community: adminSummary(communities, id, ctx.user.userId) };
  });

  router.addAuthed('GET', '/community/:communityId', (ctx) => {
    const community = administered(ctx);
    return { success: true, community: adminSummary(communities, community.id, ctx.user.userId) };
  });

  // A save replaces the whole settings object; callers send every field they mean to keep.
  router.addAuthed('PUT', '/community/:communityId/settings', (ctx) => {
    const community = administered(ctx);
    const settings = readCommunitySettings(ctx.body);
    if (settings.customDomain !== null && communities.domainHolder(settings.customDomain, community.id)) {
      throw conflict('This domain is already used by another community');
    }
    communities.replaceSettings(community.id, settings, newDomainToken);
    return { success: true, message: 'Settings saved', community: adminSummary(communities, community.id, ctx.user.userId) };
  });

  for (const [picture, rules] of [
    ['icon', iconRules],
    ['banner', bannerRules],
  ] as const) {
    router.add(
      'POST',
      `/community/:communityId/${picture}`,
      'required',
      async (ctx) => {
        const community = administered(ctx as AuthedRouteContext);
        const stored = await uploads.receive(ctx.req, rules);
        // Read again: another upload may have replaced the picture while this one arrived.
        const replaced = communities.findById(community.id);
        communities.setPicture(community.id, picture, stored.url);
        uploads.discard(picture === 'icon' ? (replaced?.icon_url ?? null) : (replaced?.banner_url ?? null));
        return { success: true, url: stored.url };
      },
      { rawBody: true },
    );
  }

  router.addAuthed('DELETE', '/community/:communityId/banner', (ctx) => {
    const community = administered(ctx);
    communities.setPicture(community.id, 'banner', null);
    uploads.discard(community.banner_url);
    return { success: true, message: 'Banner removed' };
  });

  router.addAuthed('GET', '/community/:communityId/custom-domain-status', (ctx) => {
    const community = administered(ctx);
    if (community.custom_domain === null) return { success: true, verified: false, status: 'No custom domain is set' };
    const verified = community.custom_domain_verified === 1;
    return compactRecord({
      success: true,
      verified,
      status: verified ? 'Domain verified and SSL active' : notYetVerified,
      validationToken: community.custom_domain_token ?? undefined,
      txtRecordName: txtRecordNameOf(community.custom_domain),
      cnameTarget: customDomainTarget,
    });
  });

  router.addAuthed('GET', '/community/:communityId/dashboard', (ctx) => {
    const community = administered(ctx);
    return { success: true, dashboard: { ...dashboards.read(community.id) } };
  });
}
