import { compactRecord } from '../http/compact-record.js';
import type { PostRow } from './post-store.js';

/** A draft has no publication time to tell, whatever its row keeps. */
function publishedAtOf(row: PostRow): string | undefined {
  return row.status === 0 ? undefined : row.published_at;
}

/** A row of the creator's post list. */
export function toPostListItem(row: PostRow, planIds: readonly string[]): Record<string, unknown> {
  return compactRecord({
    id: row.id,
    title: row.title,
    excerpt: row.excerpt ?? '',
    status: row.status,
    isFree: row.is_free === 1,
    planIds: [...planIds],
    publishedAt: publishedAtOf(row),
    createdAt: row.created_at ?? row.published_at,
    viewCount: row.view_count,
  });
}

/** The post as its editor loads it: every field it writes back, and the video's state. */
export function toPostEditorRecord(row: PostRow, planIds: readonly string[], oneTimePurchasePrice: number | null): Record<string, unknown> {
  return compactRecord({
    id: row.id,
    title: row.title,
    excerpt: row.excerpt ?? '',
    content: row.content,
    heroImageUrl: row.hero_image_url ?? undefined,
    heroVideoUrl: row.hero_video_url ?? undefined,
    isFree: row.is_free === 1,
    planIds: [...planIds],
    oneTimePurchasePrice,
    status: row.status,
    publishedAt: publishedAtOf(row),
    videoStatus: row.video_status,
    muxPlaybackId: row.mux_playback_id ?? undefined,
    videoDuration: row.video_duration ?? undefined,
    videoThumbnailUrl: row.video_thumbnail_url ?? undefined,
    createdAt: row.created_at ?? row.published_at,
    viewCount: row.view_count,
  });
}
