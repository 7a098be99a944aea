import { VideoStatus } from '../video-service/video-service-stand-in.js';
import { isAdminRole } from '../communities/member-role.js';
import { ContentKind } from '../communities/content-kind.js';
import { badRequest, forbidden, notFound } from '../http/api-error.js';
import { compactRecord } from '../http/compact-record.js';
import { isGuid, requiredTrimmedText } from '../http/field-checks.js';
import type { JsonObject } from '../http/json-body.js';
import { queryInteger } from '../http/query-numbers.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import { toAlbumPhoto } from '../library/album-photo-store.js';
import { toMemberFile } from '../library/folder-file-store.js';
import { MediaAccess, selectMediaVideos, type MediaVideoRow } from '../library/media-access.js';
import { toVideoComment } from '../library/video-comment-store.js';
import { progressPercent, type VideoProgress } from '../library/video-engagement-store.js';
import { buildVideoView, toVideoCard } from '../library/video-view.js';
import type { SandboxServices } from '../sandbox-services.js';

export const maxVideoCommentLength = 2000;
const commentPageSize = 20;

/** Both numbers as a player reports them: finite, the position not negative, the duration above zero. */
function reportedProgress(body: JsonObject): VideoProgress {
  const { progressSeconds, durationSeconds } = body;
  if (typeof progressSeconds !== 'number' || !Number.isFinite(progressSeconds) || progressSeconds < 0) {
    throw badRequest('progressSeconds must be a number of seconds, 0 or more');
  }
  if (typeof durationSeconds !== 'number' || !Number.isFinite(durationSeconds) || durationSeconds <= 0) {
    throw badRequest('durationSeconds must be a number of seconds above 0');
  }
  return { progressSeconds, durationSeconds };
}

/**
 * One video, episode, album or folder of a community's media, and what members do with videos:
 * likes, bookmarks, watch progress and comments. Registered before the library's category routes.
 */
export function addMediaRoutes(router: Router, services: SandboxServices): void {
  const { db, mediaAccess, videoEngagement, videoComments, albumPhotos, folderFiles, communities, libraryAccess, planGate } = services;

  const videoOf = (ctx: AuthedRouteContext) => mediaAccess.video(ctx.params.communityId!, ctx.params.videoId!, ctx.user.userId);

  const videosOfCategory = (categoryId: string) =>
    db.prepare(`${selectMediaVideos} WHERE v.category_id = ? AND v.video_status = ? ORDER BY v.sort_order, v.id`).all(categoryId, VideoStatus.Ready) as MediaVideoRow[];

  // Literal paths first: "bookmarks" and "comments" would otherwise be taken for category ids.
  router.addAuthed('GET', '/community/:communityId/video-library/bookmarks', (ctx) => {
    const community = libraryAccess.community(ctx.params.communityId!);
    const role = communities.roleOf(ctx.user.userId, community.id);
    const ids = videoEngagement.bookmarkedIds(ctx.user.userId);
    const find = db.prepare(`${selectMediaVideos} WHERE v.id = ? AND c.community_id = ?`);
    const videos = ids
      .map((id) => find.get(id, community.id) as MediaVideoRow | undefined)
      .filter((row): row is MediaVideoRow => row !== undefined && MediaAccess.opens(row.category_is_free, role));
    const progress = videoEngagement.progressOf(
      videos.map((row) => row.id),
      ctx.user.userId,
    );
    return {
      success: true,
      videos: videos.map((row) => {
        const kept = progress.get(row.id);
        return { ...toVideoCard(row, kept ? progressPercent(kept) : undefined), ...compactRecord({ muxPlaybackId: row.mux_playback_id ?? undefined }) };
      }),
      totalCount: videos.length,
    };
  });

  router.addAuthed('DELETE', '/community/:communityId/video-library/comments/:commentId', (ctx) => {
    const community = libraryAccess.community(ctx.params.communityId!);
    const commentId = ctx.params.commentId!;
    const comment = isGuid(commentId) ? videoComments.findById(commentId) : undefined;
    if (!comment || comment.community_id !== community.id) throw notFound('Comment not found');
    const mayDelete = comment.author_id === ctx.user.userId || isAdminRole(communities.roleOf(ctx.user.userId, community.id));
    if (!mayDelete) throw forbidden('You can only delete your own comments');
    videoComments.delete(comment.id);
    return { success: true };
  });

  router.addAuthed('GET', '/community/:communityId/video-library/videos/:videoId/view', (ctx) => {
    const { item, role } = videoOf(ctx);
    db.prepare('UPDATE library_videos SET view_count = view_count + 1 WHERE id = ?').run(item.id);
    const video = { ...item, view_count: item.view_count + 1 };
    const related = videosOfCategory(item.category_id).filter((row) => row.id !== item.id);
    return { success: true, video: buildVideoView({ engagement: videoEngagement, comments: videoComments }, video, related, { userId: ctx.user.userId, role }) };
  });

  router.addAuthed('GET', '/community/:communityId/video-library/videos/:videoId/comments', (ctx) => {
    const { item } = videoOf(ctx);
    const page = queryInteger(ctx.query, 'page', 1, 1, 100_000);
    const pageSize = queryInteger(ctx.query, 'pageSize', commentPageSize, 1, 100);
    const offset = (page - 1) * pageSize;
    const totalCount = videoComments.countForVideo(item.id);
    return {
      success: true,
      comments: videoComments.listForVideo(item.id, pageSize, offset).map(toVideoComment),
      totalCount,
      hasMore: offset + pageSize < totalCount,
    };
  });

  router.addAuthed('POST', '/community/:communityId/video-library/videos/:videoId/comments', (ctx) => {
    const { item, role } = videoOf(ctx);
    if (role === null) throw forbidden('Join this community to comment');
    if (item.comments_enabled !== 1) throw forbidden('Comments are turned off for this video');
    const content = requiredTrimmedText(ctx.body, 'content', maxVideoCommentLength);
    const comment = videoComments.insert({ videoId: item.id, authorId: ctx.user.userId, content });
    ctx.status = 201;
    return { success: true, message: 'Comment added', comment: toVideoComment(comment) };
  });

  router.addAuthed('POST', '/community/:communityId/video-library/videos/:videoId/like', (ctx) => {
    const { item, role } = videoOf(ctx);
    if (role === null) throw forbidden('Join this community to like videos');
    if (item.likes_enabled !== 1) throw forbidden('Likes are turned off for this video');
    return { success: true, ...videoEngagement.toggleLike(item.id, ctx.user.userId) };
  });

  router.addAuthed('POST', '/community/:communityId/video-library/videos/:videoId/bookmark', (ctx) => {
    const { item } = videoOf(ctx);
    if (item.bookmarks_enabled !== 1) throw forbidden('Saving is turned off for this video');
    return { success: true, isBookmarked: videoEngagement.toggleBookmark(item.id, ctx.user.userId) };
  });

  router.addAuthed('POST', '/community/:communityId/video-library/videos/:videoId/progress', (ctx) => {
    const { item } = videoOf(ctx);
    const kept = videoEngagement.saveProgress(item.id, ctx.user.userId, reportedProgress(ctx.body));
    return { success: true, ...kept, progressPercent: progressPercent(kept) };
  });

  router.addAuthed('GET', '/community/:communityId/podcast-library/episodes/:episodeId/view', (ctx) => {
    const { item } = mediaAccess.episode(ctx.params.communityId!, ctx.params.episodeId!, ctx.user.userId);
    return {
      success: true,
      episode: compactRecord({
        id: item.id,
        title: item.title,
        description: item.description ?? '',
        coverImageUrl: item.cover_image_url ?? undefined,
        categoryCoverImageUrl: item.category_cover_image_url ?? undefined,
        audioUrl: item.audio_url ?? undefined,
        muxPlaybackId: item.mux_playback_id ?? undefined,
        audioDuration: item.duration_seconds ?? undefined,
        publishedAt: item.published_at,
        categoryId: item.category_id,
        categoryName: item.category_name,
      }),
    };
  });

  router.addAuthed('GET', '/community/:communityId/photo-albums/:albumId/view', (ctx) => {
    const { item } = mediaAccess.album(ctx.params.communityId!, ctx.params.albumId!, ctx.user.userId);
    const photos = albumPhotos.listForAlbum(item.id);
    return {
      success: true,
      album: { id: item.id, name: item.title, description: item.description ?? '', photoCount: photos.length, photos: photos.map(toAlbumPhoto) },
    };
  });

  router.addAuthed('GET', '/community/:communityId/files/member/folders', (ctx) => {
    const community = libraryAccess.community(ctx.params.communityId!);
    const role = communities.roleOf(ctx.user.userId, community.id);
    const counts = folderFiles.countsForCommunity(community.id);
    const folders = db
      .prepare('SELECT id, title, description, is_free FROM community_content WHERE community_id = ? AND kind = ? ORDER BY created_at DESC, id')
      .all(community.id, ContentKind.FileFolder) as { id: string; title: string; description: string | null; is_free: number }[];
    // A paid folder tied to plans stays locked to other plans' members.
    const locked = planGate.lockedIds(
      ContentKind.FileFolder,
      folders.map((folder) => ({ id: folder.id, isFree: folder.is_free === 1 })),
      { ...planGate.standing(ctx.user.userId, community.id), role },
    );
    return {
      success: true,
      folders: folders.map((folder) => ({
        id: folder.id,
        name: folder.title,
        description: folder.description ?? '',
        fileCount: counts.get(folder.id) ?? 0,
        isFree: folder.is_free === 1,
        isLocked: locked.has(folder.id),
      })),
    };
  });

  router.addAuthed('GET', '/community/:communityId/files/member/folders/:folderId/files', (ctx) => {
    const { item } = mediaAccess.folder(ctx.params.communityId!, ctx.params.folderId!, ctx.user.userId);
    return { success: true, folderId: item.id, folderName: item.title, files: folderFiles.listForFolder(item.id).map(toMemberFile) };
  });
}
