import { communityById } from '../communities/community-lookup.js';
import { badRequest, forbidden } from '../http/api-error.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';

/** A member's e-mail switches for one community. */
export function addEmailPreferenceRoutes(router: Router, { communities, emailPreferences }: SandboxServices): void {
  function memberCommunity(ctx: AuthedRouteContext): string {
    const community = communityById(communities, ctx.params.communityId!);
    if (communities.roleOf(ctx.user.userId, community.id) === null) throw forbidden('You are not a member of this community');
    return community.id;
  }

  router.addAuthed('GET', '/community/:communityId/email-preferences', (ctx) => ({
    success: true,
    ...emailPreferences.read(ctx.user.userId, memberCommunity(ctx)),
  }));

  // Both switches are sent every time; a missing one would be a guess, so it is refused.
  router.addAuthed('PUT', '/community/:communityId/email-preferences', (ctx) => {
    const communityId = memberCommunity(ctx);
    const { postEmailsEnabled, eventEmailsEnabled } = ctx.body;
    if (typeof postEmailsEnabled !== 'boolean' || typeof eventEmailsEnabled !== 'boolean') {
      throw badRequest('postEmailsEnabled and eventEmailsEnabled must both be true or false');
    }
    emailPreferences.save(ctx.user.userId, communityId, { postEmailsEnabled, eventEmailsEnabled });
    return { success: true, postEmailsEnabled, eventEmailsEnabled };
  });
}
