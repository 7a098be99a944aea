import { isLockedFor } from '../communities/content-access.js';
import { ContentKind } from '../communities/content-kind.js';
import { compactRecord } from '../http/compact-record.js';
import { forbidden } from '../http/api-error.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import { podcastFeedLinks } from '../library/podcast-feed-links.js';
import { toEpisodeSummary } from '../library/podcast-episode-store.js';
import { toCategoryVideo } from '../library/video-library-store.js';
import type { SandboxServices } from '../sandbox-services.js';

/** The video and podcast libraries of a community and the members' private podcast feeds. */
export function addLibraryRoutes(router: Router, services: SandboxServices): void {
  const { libraryAccess, communities, videos, episodes, podcastFeedTokens, settings } = services;

  /** One feed per show the member may listen to, all made from the member's live token. */
  function feedInfo(ctx: AuthedRouteContext, regenerate: boolean): Record<string, unknown> {
    const community = libraryAccess.community(ctx.params.communityId!);
    const role = communities.roleOf(ctx.user.userId, community.id);
    if (role === null) throw forbidden('Join this community to get its podcast feeds');
    const token = regenerate
      ? podcastFeedTokens.regenerate(community.id, ctx.user.userId)
      : podcastFeedTokens.liveToken(community.id, ctx.user.userId);
    const shows = libraryAccess.listForCommunity(community.id, ContentKind.PodcastCategory).filter((show) => !isLockedFor(show.is_free === 1, role));
    return { success: true, feeds: shows.map((show) => podcastFeedLinks(settings.publicUrl, token, show.id)) };
  }

  router.addAuthed('GET', '/community/:communityId/podcast-library/feed-token', (ctx) => feedInfo(ctx, false));
  router.addAuthed('POST', '/community/:communityId/podcast-library/feed-token/regenerate', (ctx) => feedInfo(ctx, true));

  router.addAuthed('GET', '/community/:communityId/video-library/:categoryId/view', (ctx) => {
    const { category } = libraryAccess.readable(ctx.params.communityId!, ContentKind.VideoCategory, ctx.params.categoryId!, ctx.user.userId);
    const list = videos.listForCategory(category.id, true);
    return {
      success: true,
      category: {
        id: category.id,
        name: category.title,
        description: category.description ?? '',
        videoCount: list.length,
        isLocked: false,
        videos: list.map(toCategoryVideo),
      },
    };
  });

  router.addAuthed('GET', '/community/:communityId/podcast-library/:categoryId/view', (ctx) => {
    const { category } = libraryAccess.readable(ctx.params.communityId!, ContentKind.PodcastCategory, ctx.params.categoryId!, ctx.user.userId);
    const list = episodes.listForCategory(category.id, true);
    return {
      success: true,
      category: compactRecord({
        id: category.id,
        name: category.title,
        description: category.description ?? '',
        coverImageUrl: category.image_url ?? undefined,
        episodeCount: list.length,
        isLocked: false,
        episodes: list.map(toEpisodeSummary),
      }),
    };
  });
}
