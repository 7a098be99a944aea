import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import { compactRecord } from '../http/compact-record.js';

export interface PodcastEpisodeRow {
  id: string;
  category_id: string;
  title: string;
  description: string | null;
  cover_image_url: string | null;
  audio_url: string | null;
  mux_playback_id: string | null;
  duration_seconds: number | null;
  published_at: string;
}

export interface NewPodcastEpisode {
  id?: string;
  categoryId: string;
  title: string;
  description?: string | null;
  coverImageUrl?: string | null;
  audioUrl?: string | null;
  durationSeconds?: number | null;
  publishedAt?: string;
}

/** The episodes of podcast shows, newest first as podcast apps list them. */
export class PodcastEpisodeStore {
  constructor(private readonly db: Db) {}

  listForCategory(categoryId: string): PodcastEpisodeRow[] {
    return this.db
      .prepare('SELECT * FROM podcast_episodes WHERE category_id = ? ORDER BY published_at DESC, id')
      .all(categoryId) as PodcastEpisodeRow[];
  }

  /** Episodes per show of one community; shows without episodes are absent. */
  countsForCommunity(communityId: string): Map<string, number> {
    const rows = this.db
      .prepare(
        `SELECT e.category_id, COUNT(*) AS n FROM podcast_episodes e JOIN community_content c ON c.id = e.category_id
         WHERE c.community_id = ? GROUP BY e.category_id`,
      )
      .all(communityId) as { category_id: string; n: number }[];
    return new Map(rows.map((row) => [row.category_id, row.n]));
  }

  hasPlaybackId(playbackId: string): boolean {
    return this.db.prepare('SELECT 1 FROM podcast_episodes WHERE mux_playback_id = ? LIMIT 1').get(playbackId) !== undefined;
  }

  insert(episode: NewPodcastEpisode): PodcastEpisodeRow {
    const id = episode.id ?? randomUUID();
    this.db
      .prepare(
        `INSERT INTO podcast_episodes (id, category_id, title, description, cover_image_url, audio_url, duration_seconds, published_at)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?)`,
      )
      .run(
        id,
        episode.categoryId,
        episode.title,
        episode.description ?? null,
        episode.coverImageUrl ?? null,
        episode.audioUrl ?? null,
        episode.durationSeconds ?? null,
        episode.publishedAt ?? new Date().toISOString(),
      );
    return this.db.prepare('SELECT * FROM podcast_episodes WHERE id = ?').get(id) as PodcastEpisodeRow;
  }
}

/** An episode as its show lists it. */
export function toEpisodeSummary(row: PodcastEpisodeRow): Record<string, unknown> {
  return compactRecord({
    id: row.id,
    title: row.title,
    description: row.description ?? '',
    coverImageUrl: row.cover_image_url ?? undefined,
    audioDuration: row.duration_seconds ?? undefined,
    publishedAt: row.published_at,
  });
}
