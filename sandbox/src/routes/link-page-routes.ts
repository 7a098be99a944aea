import { administeredCommunity } from '../communities/community-admin-check.js';
import { notFound } from '../http/api-error.js';
import type { Router } from '../http/router.js';
import { readLinkPage } from '../link-pages/link-page-input.js';
import type { SandboxServices } from '../sandbox-services.js';

const notAvailable = 'This link tree is not available';

/** The creator's link page editor and the public page anyone may read. */
export function addLinkPageRoutes(router: Router, { communities, linkPages }: SandboxServices): void {

  router.addAuthed('GET', '/community/:communityId/linktree', (ctx) => {
    const community = administeredCommunity(communities, ctx.user.userId, ctx.params.communityId!);
    return { success: true, linkTree: linkPages.read(community.id) };
  });

  router.addAuthed('PUT', '/community/:communityId/linktree', (ctx) => {
    const community = administeredCommunity(communities, ctx.user.userId, ctx.params.communityId!);
    linkPages.save(community.id, readLinkPage(ctx.body));
    return { success: true, message: 'Link tree saved', linkTree: linkPages.read(community.id) };
  });

  router.add('GET', '/linktree/:slug', 'none', (ctx) => {
    const community = communities.findBySlug(ctx.params.slug!);
    if (!community) throw notFound(notAvailable);
    const page = linkPages.read(community.id);
    if (!page.isEnabled) throw notFound(notAvailable);
    return {
      success: true,
      linkTree: { ...page, communityName: community.name, communitySlug: community.slug, communityLogoUrl: community.icon_url ?? null },
    };
  });
}
