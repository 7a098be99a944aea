import { administeredCommunity } from '../communities/community-admin-check.js';
import { ContentKind } from '../communities/content-kind.js';
import { badRequest, notFound } from '../http/api-error.js';
import { compactRecord } from '../http/compact-record.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import { readEpisodeFields } from '../library/podcast-episode-input.js';
import { toCreatorEpisode, type PodcastEpisodeRow } from '../library/podcast-episode-store.js';
import { readPodcastFeedSettings, type PodcastFeedSettings } from '../library/podcast-feed-settings.js';
import type { SandboxServices } from '../sandbox-services.js';
import { audioKinds, imageKinds } from '../uploads/upload-kinds.js';
import { VideoStatus } from '../video-service/video-service-stand-in.js';
import { addMediaCollectionRoutes, administeredCollection } from './media-collection-routes.js';
import { addMediaUploadRoute, maxLibraryImageBytes, maxPodcastAudioBytes, libraryUploadRules } from './media-upload-route.js';

const base = '/community/:communityId/podcast-library';
const missingPodcast = 'Podcast not found';
const missingEpisode = 'Episode not found';

const audioRules = libraryUploadRules(maxPodcastAudioBytes, audioKinds, '200MB', 'is not an audio file (MP3, M4A or WAV)');

const libraryCoverRules = libraryUploadRules(maxLibraryImageBytes, imageKinds, '10MB', 'is not an image file');

/** Podcasts as their creators fill them: shows with feed settings and covers, episodes with their sound. */
export function addPodcastLibraryAdminRoutes(router: Router, services: SandboxServices): void {
  const { episodes, podcastAudio, podcastFeedSettings, mediaCollections, uploads } = services;

  function episodeOf(ctx: AuthedRouteContext): PodcastEpisodeRow {
    const community = administeredCommunity(services.communities, ctx.user.userId, ctx.params.communityId!);
    const episode = episodes.findInCommunity(community.id, ctx.params.episodeId!);
    if (!episode) throw notFound(missingEpisode);
    return episode;
  }

  /** The episode as it is once an upload has arrived; one deleted meanwhile takes the new file with it. */
  function stillThere(episodeId: string, storedUrl: string): PodcastEpisodeRow {
    const episode = episodes.findById(episodeId);
    if (!episode) {
      uploads.discard(storedUrl);
      throw notFound(missingEpisode);
    }
    return episode;
  }

  function discardEpisodeFiles(episode: PodcastEpisodeRow): void {
    podcastAudio.cancel(episode.id);
    uploads.discard(episode.audio_url);
    uploads.discard(episode.cover_image_url);
  }

  const feedFields = (settings: PodcastFeedSettings) =>
    compactRecord({
      author: settings.author ?? undefined,
      language: settings.language,
      itunesCategory: settings.itunesCategory ?? undefined,
      isExplicit: settings.isExplicit,
    });

  const showRecord = addMediaCollectionRoutes<PodcastFeedSettings>(router, services, {
    base,
    idParam: 'podcastId',
    kind: ContentKind.PodcastCategory,
    listName: 'categories',
    recordName: 'category',
    missing: missingPodcast,
    countField: 'episodeCount',
    counts: (communityId) => episodes.countsForCommunity(communityId),
    extras: {
      read: readPodcastFeedSettings,
      save: (showId, settings) => podcastFeedSettings.save(showId, settings),
      fields: (row) => ({ coverImageUrl: row.image_url ?? undefined, ...feedFields(podcastFeedSettings.of(row.id)) }),
    },
    releaseItems: (showId) => episodes.listForCategory(showId).forEach(discardEpisodeFiles),
  });

  addMediaUploadRoute(
    router,
    `${base}/:podcastId/cover-image`,
    (ctx) => administeredCollection(services, ctx, ContentKind.PodcastCategory, 'podcastId', missingPodcast),
    async (ctx, { community, collection }) => {
      const stored = await uploads.receive(ctx.req, libraryCoverRules);
      mediaCollections.setImage(collection.id, stored.url);
      uploads.discard(collection.image_url);
      const show = mediaCollections.find(community.id, ContentKind.PodcastCategory, collection.id);
      if (!show) {
        uploads.discard(stored.url);
        throw notFound(missingPodcast);
      }
      return { success: true, category: showRecord(show) };
    },
  );

  router.addAuthed('GET', `${base}/:podcastId/episodes`, (ctx) => {
    const { collection } = administeredCollection(services, ctx, ContentKind.PodcastCategory, 'podcastId', missingPodcast);
    return { success: true, episodes: episodes.listForCategory(collection.id).map(toCreatorEpisode) };
  });

  router.addAuthed('POST', `${base}/:podcastId/episodes`, (ctx) => {
    const { collection } = administeredCollection(services, ctx, ContentKind.PodcastCategory, 'podcastId', missingPodcast);
    const fields = readEpisodeFields(ctx.body);
    const episode = episodes.insert({ categoryId: collection.id, ...fields, publishedAt: fields.publishedAt ?? undefined, audioStatus: VideoStatus.None, atEnd: true });
    ctx.status = 201;
    return { success: true, episode: toCreatorEpisode(episode) };
  });

  router.addAuthed('PUT', `${base}/:podcastId/episodes/:episodeId`, (ctx) => {
    const { collection } = administeredCollection(services, ctx, ContentKind.PodcastCategory, 'podcastId', missingPodcast);
    const episode = episodeOf(ctx);
    if (episode.category_id !== collection.id) throw notFound(missingEpisode);
    episodes.update(episode.id, readEpisodeFields(ctx.body));
    return { success: true, episode: toCreatorEpisode(episodes.findById(episode.id)!) };
  });

  router.addAuthed('PUT', `${base}/:podcastId/reorder-episodes`, (ctx) => {
    const { collection } = administeredCollection(services, ctx, ContentKind.PodcastCategory, 'podcastId', missingPodcast);
    const ids = ctx.body.episodeIds;
    const current = new Set(episodes.listForCategory(collection.id).map((episode) => episode.id));
    const exact =
      Array.isArray(ids) && ids.length === current.size && new Set(ids).size === ids.length && ids.every((id) => typeof id === 'string' && current.has(id));
    if (!exact) throw badRequest("episodeIds must list each of this podcast's episodes once");
    episodes.reorder(ids as string[]);
    return { success: true };
  });

  router.addAuthed('DELETE', `${base}/episodes/:episodeId`, (ctx) => {
    const episode = episodeOf(ctx);
    discardEpisodeFiles(episode);
    episodes.delete(episode.id);
    return { success: true };
  });

  addMediaUploadRoute(router, `${base}/episodes/:episodeId/upload-audio`, episodeOf, async (ctx, episode) => {
    const stored = await uploads.receive(ctx.req, audioRules);
    const earlier = stillThere(episode.id, stored.url).audio_url;
    podcastAudio.start(episode.id, stored.url);
    uploads.discard(earlier);
    return { success: true, audioStatus: VideoStatus.Processing };
  });

  addMediaUploadRoute(router, `${base}/episodes/:episodeId/cover-image`, episodeOf, async (ctx, episode) => {
    const stored = await uploads.receive(ctx.req, libraryCoverRules);
    const earlier = stillThere(episode.id, stored.url).cover_image_url;
    episodes.setCoverImage(episode.id, stored.url);
    uploads.discard(earlier);
    return { success: true, episode: toCreatorEpisode(episodes.findById(episode.id)!) };
  });

  router.addAuthed('POST', `${base}/episodes/:episodeId/reset-audio`, (ctx) => {
    const episode = episodeOf(ctx);
    podcastAudio.cancel(episode.id);
    episodes.setAudio(episode.id, VideoStatus.None, null);
    uploads.discard(episode.audio_url);
    return { success: true, audioStatus: VideoStatus.None };
  });
}
