import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import { compactRecord } from '../http/compact-record.js';
import { VideoStatus } from '../video-service/video-service-stand-in.js';

export interface LibraryVideoRow {
  id: string;
  category_id: string;
  title: string;
  description: string | null;
  thumbnail_url: string | null;
  mux_playback_id: string | null;
  duration_seconds: number | null;
  sort_order: number;
  created_at: string;
  video_status: number;
}

export interface NewLibraryVideo {
  id?: string;
  categoryId: string;
  title: string;
  description?: string | null;
  thumbnailUrl?: string | null;
  muxPlaybackId?: string | null;
  durationSeconds?: number | null;
  /** ready unless told (demo videos come with their clip) */
  videoStatus?: number;
}

const readyVideo = `AND video_status = ${VideoStatus.Ready}`;

/** The videos of video library categories, in the order their creator gave them. */
export class VideoLibraryStore {
  constructor(private readonly db: Db) {}

  /** Members get only what can be played (readyOnly); the creator sees every video. */
  listForCategory(categoryId: string, readyOnly = false): LibraryVideoRow[] {
    return this.db
      .prepare(`SELECT * FROM library_videos WHERE category_id = ? ${readyOnly ? readyVideo : ''} ORDER BY sort_order, id`)
      .all(categoryId) as LibraryVideoRow[];
  }

  /** Videos per category of one community (only playable ones with readyOnly); categories without videos are absent. */
  countsForCommunity(communityId: string, readyOnly = false): Map<string, number> {
    const rows = this.db
      .prepare(
        `SELECT v.category_id, COUNT(*) AS n FROM library_videos v JOIN community_content c ON c.id = v.category_id
         WHERE c.community_id = ? ${readyOnly ? readyVideo.replace('video_status', 'v.video_status') : ''} GROUP BY v.category_id`,
      )
      .all(communityId) as { category_id: string; n: number }[];
    return new Map(rows.map((row) => [row.category_id, row.n]));
  }

  findById(id: string): LibraryVideoRow | undefined {
    return this.db.prepare('SELECT * FROM library_videos WHERE id = ?').get(id) as LibraryVideoRow | undefined;
  }

  /** A video of one community's categories. */
  findInCommunity(communityId: string, videoId: string): LibraryVideoRow | undefined {
    return this.db
      .prepare('SELECT v.* FROM library_videos v JOIN community_content c ON c.id = v.category_id WHERE v.id = ? AND c.community_id = ?')
      .get(videoId, communityId) as LibraryVideoRow | undefined;
  }

  idsOfCategory(categoryId: string): string[] {
    return (this.db.prepare('SELECT id FROM library_videos WHERE category_id = ?').all(categoryId) as { id: string }[]).map((row) => row.id);
  }

  update(id: string, title: string, description: string | null): void {
    this.db.prepare('UPDATE library_videos SET title = ?, description = ? WHERE id = ?').run(title, description, id);
  }

  /** The video service's state; anything but ready has no playback id, length or picture. */
  setVideoState(id: string, status: number, playbackId: string | null, durationSeconds: number | null): void {
    this.db
      .prepare('UPDATE library_videos SET video_status = ?, mux_playback_id = ?, duration_seconds = ?, thumbnail_url = NULL WHERE id = ?')
      .run(status, playbackId, durationSeconds, id);
  }

  delete(id: string): void {
    this.db.prepare('DELETE FROM library_videos WHERE id = ?').run(id);
  }

  hasPlaybackId(playbackId: string): boolean {
    return this.db.prepare('SELECT 1 FROM library_videos WHERE mux_playback_id = ? LIMIT 1').get(playbackId) !== undefined;
  }

  /** Appends the video at the end of its category. */
  insert(video: NewLibraryVideo): LibraryVideoRow {
    const id = video.id ?? randomUUID();
    const next = this.db.prepare('SELECT COALESCE(MAX(sort_order), -1) + 1 AS n FROM library_videos WHERE category_id = ?').get(video.categoryId) as { n: number };
    this.db
      .prepare(
        `INSERT INTO library_videos (id, category_id, title, description, thumbnail_url, mux_playback_id, duration_seconds, sort_order, created_at, video_status)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
      )
      .run(
        id,
        video.categoryId,
        video.title,
        video.description ?? null,
        video.thumbnailUrl ?? null,
        video.muxPlaybackId ?? null,
        video.durationSeconds ?? null,
        next.n,
        new Date().toISOString(),
        video.videoStatus ?? VideoStatus.Ready,
      );
    return this.db.prepare('SELECT * FROM library_videos WHERE id = ?').get(id) as LibraryVideoRow;
  }
}

/** A video as its category lists it. */
export function toCategoryVideo(row: LibraryVideoRow): Record<string, unknown> {
  return compactRecord({
    id: row.id,
    title: row.title,
    description: row.description ?? undefined,
    thumbnailUrl: row.thumbnail_url ?? undefined,
    muxPlaybackId: row.mux_playback_id ?? undefined,
    videoDuration: row.duration_seconds ?? undefined,
  });
}

/** A video as its creator manages it. */
export function toCreatorVideo(row: LibraryVideoRow): Record<string, unknown> {
  return compactRecord({
    id: row.id,
    title: row.title,
    description: row.description ?? undefined,
    thumbnailUrl: row.thumbnail_url ?? undefined,
    videoStatus: row.video_status,
    videoDuration: row.duration_seconds ?? undefined,
    muxPlaybackId: row.mux_playback_id ?? undefined,
    createdAt: row.created_at,
  });
}
