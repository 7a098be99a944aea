import { administeredCommunity } from '../communities/community-admin-check.js';
import { ContentKind } from '../communities/content-kind.js';
import { notFound } from '../http/api-error.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import { libraryVideoKind } from '../library/library-videos.js';
import { readTitledItem } from '../library/media-item-input.js';
import { readVideoCategoryFeatures, type VideoCategoryFeatures } from '../library/video-category-features.js';
import { toCreatorVideo, type LibraryVideoRow } from '../library/video-library-store.js';
import type { SandboxServices } from '../sandbox-services.js';
import { VideoStatus } from '../video-service/video-service-stand-in.js';
import { addMediaCollectionRoutes, administeredCollection } from './media-collection-routes.js';
import { addRecordVideoRoutes } from './record-video-routes.js';

const base = '/community/:communityId/video-library';
const missingCategory = 'Category not found';
const missingVideo = 'Video not found';

/** The video library as its creators fill it: categories, their videos and each video's direct upload. */
export function addVideoLibraryAdminRoutes(router: Router, services: SandboxServices): void {
  const { videos, videoService, videoCategoryFeatures } = services;

  function videoOf(ctx: AuthedRouteContext): LibraryVideoRow {
    const community = administeredCommunity(services.communities, ctx.user.userId, ctx.params.communityId!);
    const video = videos.findInCommunity(community.id, ctx.params.videoId!);
    if (!video) throw notFound(missingVideo);
    return video;
  }

  addMediaCollectionRoutes<VideoCategoryFeatures>(router, services, {
    base,
    idParam: 'categoryId',
    kind: ContentKind.VideoCategory,
    listName: 'categories',
    recordName: 'category',
    missing: missingCategory,
    countField: 'videoCount',
    counts: (communityId) => videos.countsForCommunity(communityId),
    extras: {
      read: readVideoCategoryFeatures,
      save: (categoryId, features) => videoCategoryFeatures.save(categoryId, features),
      fields: (row) => ({ ...videoCategoryFeatures.of(row.id) }),
    },
    releaseItems: (categoryId) => videos.idsOfCategory(categoryId).forEach((id) => videoService.resetRecord(libraryVideoKind, id)),
  });

  router.addAuthed('GET', `${base}/:categoryId/videos`, (ctx) => {
    const { collection } = administeredCollection(services, ctx, ContentKind.VideoCategory, 'categoryId', missingCategory);
    return { success: true, videos: videos.listForCategory(collection.id).map(toCreatorVideo) };
  });

  router.addAuthed('POST', `${base}/:categoryId/videos`, (ctx) => {
    const { collection } = administeredCollection(services, ctx, ContentKind.VideoCategory, 'categoryId', missingCategory);
    const fields = readTitledItem(ctx.body);
    const video = videos.insert({ categoryId: collection.id, ...fields, videoStatus: VideoStatus.None });
    ctx.status = 201;
    return { success: true, video: toCreatorVideo(video) };
  });

  router.addAuthed('PUT', `${base}/:categoryId/videos/:videoId`, (ctx) => {
    const { collection } = administeredCollection(services, ctx, ContentKind.VideoCategory, 'categoryId', missingCategory);
    const video = videoOf(ctx);
    if (video.category_id !== collection.id) throw notFound(missingVideo);
    const fields = readTitledItem(ctx.body);
    videos.update(video.id, fields.title, fields.description);
    return { success: true, video: toCreatorVideo(videos.findById(video.id)!) };
  });

  router.addAuthed('DELETE', `${base}/videos/:videoId`, (ctx) => {
    const video = videoOf(ctx);
    videoService.resetRecord(libraryVideoKind, video.id);
    videos.delete(video.id);
    return { success: true };
  });

  addRecordVideoRoutes(router, videoService, {
    base: `${base}/videos/:videoId`,
    kind: libraryVideoKind,
    recordOf: videoOf,
    setState: (videoId, status, playbackId, durationSeconds) => videos.setVideoState(videoId, status, playbackId, durationSeconds),
    busyProcessing: 'This video is still processing',
  });
}
