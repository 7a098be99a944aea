import { toCommunitySummary } from '../communities/community-summary.js';
import { notFound } from '../http/api-error.js';
import type { Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';

export function addCommunityRoutes(router: Router, { communities }: SandboxServices): void {
  router.addAuthed('GET', '/community/mine', (ctx) => ({
    success: true,
    communities: communities.listForMember(ctx.user.userId).map(toCommunitySummary),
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
}
