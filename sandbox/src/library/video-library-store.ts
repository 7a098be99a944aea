import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import { compactRecord } from '../http/compact-record.js';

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
}

export interface NewLibraryVideo {
  id?: string;
  categoryId: string;
  title: string;
  description?: string | null;
  thumbnailUrl?: string | null;
  muxPlaybackId?: string | null;
  durationSeconds?: number | null;
}

/** The videos of video library categories, in the order their creator gave them. */
export class VideoLibraryStore {
  constructor(private readonly db: Db) {}

  listForCategory(categoryId: string): LibraryVideoRow[] {
    return this.db.prepare('SELECT * FROM library_videos WHERE category_id = ? ORDER BY sort_order, id').all(categoryId) as LibraryVideoRow[];
  }

  /** Videos per category of one community; categories without videos are absent. */
  countsForCommunity(communityId: string): Map<string, number> {
    const rows = this.db
      .prepare(
        `SELECT v.category_id, COUNT(*) AS n FROM library_videos v JOIN community_content c ON c.id = v.category_id
         WHERE c.community_id = ? GROUP BY v.category_id`,
      )
      .all(communityId) as { category_id: string; n: number }[];
    return new Map(rows.map((row) => [row.category_id, row.n]));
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
        `INSERT INTO library_videos (id, category_id, title, description, thumbnail_url, mux_playback_id, duration_seconds, sort_order, created_at)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)`,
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
