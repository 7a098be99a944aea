import { notFound } from '../http/api-error.js';
import { compactRecord } from '../http/compact-record.js';
import { isGuid } from '../http/field-checks.js';
import type { RouteContext, Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';
import { statusPostPage } from '../status-posts/status-post-page.js';
import { publicProfileFields } from '../users/public-profile.js';
import type { UserRow } from '../users/user-store.js';

const firstPageSize = 10;
const userNotFound = 'User not found';

/** Anyone's public profile, for visitors too; a signed-in viewer also learns whether they follow. */
export function addPublicProfileRoutes(router: Router, services: SandboxServices): void {
  const { users, follows, communities } = services;

  function answer(ctx: RouteContext, user: UserRow | undefined): Record<string, unknown> {
    if (!user || user.deleted_at !== null) throw notFound(userNotFound);
    const viewerId = ctx.user?.userId ?? null;
    return {
      success: true,
      profile: {
        ...publicProfileFields(user),
        isFollowing: viewerId !== null && follows.isFollowing(viewerId, user.id),
        ...follows.counts(user.id),
        communities: communities.listForMember(user.id).map((community) =>
          compactRecord({ name: community.name, slug: community.slug, iconUrl: community.icon_url ?? undefined }),
        ),
        statusPosts: statusPostPage(services, user.id, viewerId, 1, firstPageSize),
      },
    };
  }

  // The literal "by-id" comes before the route whose last part is a username.
  router.add('GET', '/public/profiles/by-id/:userId', 'optional', (ctx) => {
    const userId = ctx.params.userId!;
    return answer(ctx, isGuid(userId) ? users.findById(userId) : undefined);
  });

  router.add('GET', '/public/profiles/:username', 'optional', (ctx) => {
    const username = ctx.params.username!;
    return answer(ctx, username.length <= 30 ? users.findByUsername(username) : undefined);
  });
}
