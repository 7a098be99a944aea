import { compactRecord } from '../http/compact-record.js';
import type { MediaVideoRow } from './media-access.js';
import { toVideoComment, type VideoCommentStore } from './video-comment-store.js';
import { progressPercent, type VideoEngagementStore } from './video-engagement-store.js';

/** Role names as the video page compares them ("Admin", "Owner"). */
const roleNames = ['Member', 'Paid', 'Admin', 'Owner'] as const;

export function roleName(role: number | null): string {
  return roleNames[role ?? 0] ?? 'Member';
}

/** Comments sent with the video; older ones come from the comments list. */
const viewCommentLimit = 100;

/** A video as its list cards show it, with the viewer's progress when they started it. */
export function toVideoCard(row: MediaVideoRow, percent: number | undefined): Record<string, unknown> {
  return compactRecord({
    id: row.id,
    title: row.title,
    thumbnailUrl: row.thumbnail_url ?? undefined,
    videoDuration: row.duration_seconds ?? undefined,
    progressPercent: percent,
    categoryId: row.category_id,
    categoryName: row.category_name,
    viewCount: row.view_count,
  });
}

/** The video page's record for one viewer: counters, their like and bookmark, comments and what to watch next. */
export function buildVideoView(
  parts: { engagement: VideoEngagementStore; comments: VideoCommentStore },
  video: MediaVideoRow,
  related: readonly MediaVideoRow[],
  viewer: { userId: string; role: number | null },
): Record<string, unknown> {
  const { engagement, comments } = parts;
  const progress = engagement.progressOf(
    related.map((row) => row.id),
    viewer.userId,
  );
  return compactRecord({
    id: video.id,
    title: video.title,
    description: video.description ?? '',
    muxPlaybackId: video.mux_playback_id ?? undefined,
    thumbnailUrl: video.thumbnail_url ?? undefined,
    categoryId: video.category_id,
    categoryName: video.category_name,
    videoDuration: video.duration_seconds ?? undefined,
    viewCount: video.view_count,
    likeCount: engagement.likeCount(video.id),
    commentCount: comments.countForVideo(video.id),
    isLikedByCurrentUser: engagement.isLiked(video.id, viewer.userId),
    isBookmarkedByCurrentUser: engagement.isBookmarked(video.id, viewer.userId),
    likesEnabled: video.likes_enabled === 1,
    viewCountEnabled: video.view_count_enabled === 1,
    bookmarksEnabled: video.bookmarks_enabled === 1,
    shareEnabled: video.share_enabled === 1,
    commentsEnabled: video.comments_enabled === 1,
    isMember: viewer.role !== null,
    userRole: roleName(viewer.role),
    comments: comments.listForVideo(video.id, viewCommentLimit).map(toVideoComment),
    relatedVideos: related.map((row) => {
      const kept = progress.get(row.id);
      return toVideoCard(row, kept ? progressPercent(kept) : undefined);
    }),
  });
}
