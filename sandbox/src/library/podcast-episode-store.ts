import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import { compactRecord } from '../http/compact-record.js';
import { VideoStatus } from '../video-service/video-service-stand-in.js';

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
  audio_status: number;
  season_number: number | null;
  episode_number: number | null;
  episode_type: string;
  sort_order: number;
  created_at: string | null;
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
  /** ready unless told (demo episodes come with their sound) */
  audioStatus?: number;
  seasonNumber?: number | null;
  episodeNumber?: number | null;
  episodeType?: string;
  /** after every episode there is when left out */
  atEnd?: boolean;
}

/** The fields a creator's episode form writes. */
export interface EpisodeFields {
  title: string;
  description: string | null;
  publishedAt: string | null;
  seasonNumber: number | null;
  episodeNumber: number | null;
  episodeType: string;
}

const readyAudio = `AND audio_status = ${VideoStatus.Ready}`;

/** The episodes of podcast shows: in their creator's order, and newest first where the creator gave none. */
export class PodcastEpisodeStore {
  constructor(private readonly db: Db) {}

  /** Members get only episodes whose sound is ready (readyOnly); the creator sees every episode. */
  listForCategory(categoryId: string, readyOnly = false): PodcastEpisodeRow[] {
    return this.db
      .prepare(`SELECT * FROM podcast_episodes WHERE category_id = ? ${readyOnly ? readyAudio : ''} ORDER BY sort_order, published_at DESC, id`)
      .all(categoryId) as PodcastEpisodeRow[];
  }

  /** Episodes per show of one community; shows without episodes are absent. */
  countsForCommunity(communityId: string, readyOnly = false): Map<string, number> {
    const rows = this.db
      .prepare(
        `SELECT e.category_id, COUNT(*) AS n FROM podcast_episodes e JOIN community_content c ON c.id = e.category_id
         WHERE c.community_id = ? ${readyOnly ? readyAudio.replace('audio_status', 'e.audio_status') : ''} GROUP BY e.category_id`,
      )
      .all(communityId) as { category_id: string; n: number }[];
    return new Map(rows.map((row) => [row.category_id, row.n]));
  }

  findById(id: string): PodcastEpisodeRow | undefined {
    return this.db.prepare('SELECT * FROM podcast_episodes WHERE id = ?').get(id) as PodcastEpisodeRow | undefined;
  }

  /** An episode of one community's shows. */
  findInCommunity(communityId: string, episodeId: string): PodcastEpisodeRow | undefined {
    return this.db
      .prepare('SELECT e.* FROM podcast_episodes e JOIN community_content c ON c.id = e.category_id WHERE e.id = ? AND c.community_id = ?')
      .get(episodeId, communityId) as PodcastEpisodeRow | undefined;
  }

  update(id: string, fields: EpisodeFields): void {
    this.db
      .prepare(
        `UPDATE podcast_episodes SET title = ?, description = ?, published_at = COALESCE(?, created_at, published_at),
           season_number = ?, episode_number = ?, episode_type = ? WHERE id = ?`,
      )
      .run(fields.title, fields.description, fields.publishedAt, fields.seasonNumber, fields.episodeNumber, fields.episodeType, id);
  }

  /** New sound (or none): its length is known again once processed. */
  setAudio(id: string, status: number, audioUrl: string | null): void {
    this.db.prepare('UPDATE podcast_episodes SET audio_status = ?, audio_url = ?, duration_seconds = NULL WHERE id = ?').run(status, audioUrl, id);
  }

  /** Only an episode still processing becomes ready: a reset in between wins. */
  markAudioReady(id: string): void {
    this.db.prepare('UPDATE podcast_episodes SET audio_status = ? WHERE id = ? AND audio_status = ?').run(VideoStatus.Ready, id, VideoStatus.Processing);
  }

  setCoverImage(id: string, url: string): void {
    this.db.prepare('UPDATE podcast_episodes SET cover_image_url = ? WHERE id = ?').run(url, id);
  }

  /** The ids must be exactly the show's episodes. */
  reorder(episodeIds: readonly string[]): void {
    const move = this.db.prepare('UPDATE podcast_episodes SET sort_order = ? WHERE id = ?');
    this.db.transaction(() => episodeIds.forEach((id, index) => move.run(index, id)))();
  }

  delete(id: string): void {
    this.db.prepare('DELETE FROM podcast_episodes WHERE id = ?').run(id);
  }

  hasPlaybackId(playbackId: string): boolean {
    return this.db.prepare('SELECT 1 FROM podcast_episodes WHERE mux_playback_id = ? LIMIT 1').get(playbackId) !== undefined;
  }

  insert(episode: NewPodcastEpisode): PodcastEpisodeRow {
    const id = episode.id ?? randomUUID();
    const now = new Date().toISOString();
    this.db
      .prepare(
        `INSERT INTO podcast_episodes (id, category_id, title, description, cover_image_url, audio_url, duration_seconds, published_at,
           audio_status, season_number, episode_number, episode_type, sort_order, created_at)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
      )
      .run(
        id,
        episode.categoryId,
        episode.title,
        episode.description ?? null,
        episode.coverImageUrl ?? null,
        episode.audioUrl ?? null,
        episode.durationSeconds ?? null,
        episode.publishedAt ?? now,
        episode.audioStatus ?? VideoStatus.Ready,
        episode.seasonNumber ?? null,
        episode.episodeNumber ?? null,
        episode.episodeType ?? 'full',
        episode.atEnd ? this.nextSortOrder(episode.categoryId) : 0,
        now,
      );
    return this.db.prepare('SELECT * FROM podcast_episodes WHERE id = ?').get(id) as PodcastEpisodeRow;
  }

  private nextSortOrder(categoryId: string): number {
    return (this.db.prepare('SELECT COALESCE(MAX(sort_order), -1) + 1 AS n FROM podcast_episodes WHERE category_id = ?').get(categoryId) as { n: number }).n;
  }
}

/** An episode as its creator manages it. */
export function toCreatorEpisode(row: PodcastEpisodeRow): Record<string, unknown> {
  return compactRecord({
    id: row.id,
    title: row.title,
    description: row.description ?? undefined,
    coverImageUrl: row.cover_image_url ?? undefined,
    audioUrl: row.audio_url ?? undefined,
    audioStatus: row.audio_status,
    audioDuration: row.duration_seconds ?? undefined,
    publishedAt: row.published_at,
    seasonNumber: row.season_number ?? undefined,
    episodeNumber: row.episode_number ?? undefined,
    episodeType: row.episode_type,
    createdAt: row.created_at ?? row.published_at,
  });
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
