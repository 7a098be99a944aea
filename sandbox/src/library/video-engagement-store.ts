import type { Db } from '../db/database.js';

/** Where a member stopped in a video, with the duration their player last reported. */
export interface VideoProgress {
  progressSeconds: number;
  durationSeconds: number;
}

/** Members' likes, bookmarks and watch progress of library videos; counts come from the rows. */
export class VideoEngagementStore {
  constructor(private readonly db: Db) {}

  likeCount(videoId: string): number {
    return (this.db.prepare('SELECT COUNT(*) AS n FROM video_likes WHERE video_id = ?').get(videoId) as { n: number }).n;
  }

  isLiked(videoId: string, userId: string): boolean {
    return this.db.prepare('SELECT 1 FROM video_likes WHERE video_id = ? AND user_id = ?').get(videoId, userId) !== undefined;
  }

  isBookmarked(videoId: string, userId: string): boolean {
    return this.db.prepare('SELECT 1 FROM video_bookmarks WHERE video_id = ? AND user_id = ?').get(videoId, userId) !== undefined;
  }

  /** Flips the like in one step, so that two quick toggles cannot both add one. */
  toggleLike(videoId: string, userId: string): { isLiked: boolean; likeCount: number } {
    return this.db.transaction(() => {
      const removed = this.db.prepare('DELETE FROM video_likes WHERE video_id = ? AND user_id = ?').run(videoId, userId).changes > 0;
      if (!removed) this.db.prepare('INSERT INTO video_likes (video_id, user_id, liked_at) VALUES (?, ?, ?)').run(videoId, userId, new Date().toISOString());
      return { isLiked: !removed, likeCount: this.likeCount(videoId) };
    })();
  }

  toggleBookmark(videoId: string, userId: string): boolean {
    return this.db.transaction(() => {
      const removed = this.db.prepare('DELETE FROM video_bookmarks WHERE video_id = ? AND user_id = ?').run(videoId, userId).changes > 0;
      if (!removed) {
        this.db.prepare('INSERT INTO video_bookmarks (video_id, user_id, bookmarked_at) VALUES (?, ?, ?)').run(videoId, userId, new Date().toISOString());
      }
      return !removed;
    })();
  }

  /** Bookmarked video ids of one member, most recently saved first. */
  bookmarkedIds(userId: string): string[] {
    const rows = this.db.prepare('SELECT video_id FROM video_bookmarks WHERE user_id = ? ORDER BY bookmarked_at DESC, rowid DESC').all(userId) as {
      video_id: string;
    }[];
    return rows.map((row) => row.video_id);
  }

  /** Keeps the latest report; the position never lies beyond the duration. */
  saveProgress(videoId: string, userId: string, progress: VideoProgress): VideoProgress {
    const kept = { progressSeconds: Math.min(progress.progressSeconds, progress.durationSeconds), durationSeconds: progress.durationSeconds };
    this.db
      .prepare(
        `INSERT INTO video_progress (video_id, user_id, progress_seconds, duration_seconds, updated_at) VALUES (?, ?, ?, ?, ?)
         ON CONFLICT (video_id, user_id) DO UPDATE SET progress_seconds = excluded.progress_seconds,
           duration_seconds = excluded.duration_seconds, updated_at = excluded.updated_at`,
      )
      .run(videoId, userId, kept.progressSeconds, kept.durationSeconds, new Date().toISOString());
    return kept;
  }

  progressOf(videoIds: readonly string[], userId: string): Map<string, VideoProgress> {
    if (videoIds.length === 0) return new Map();
    const rows = this.db
      .prepare(
        `SELECT video_id, progress_seconds, duration_seconds FROM video_progress
         WHERE user_id = ? AND video_id IN (${videoIds.map(() => '?').join(', ')})`,
      )
      .all(userId, ...videoIds) as { video_id: string; progress_seconds: number; duration_seconds: number }[];
    return new Map(rows.map((row) => [row.video_id, { progressSeconds: row.progress_seconds, durationSeconds: row.duration_seconds }]));
  }
}

/** How much of a video a member has watched, in whole percent from 0 to 100. */
export function progressPercent(progress: VideoProgress): number {
  return Math.min(100, Math.max(0, Math.round((progress.progressSeconds / progress.durationSeconds) * 100)));
}
