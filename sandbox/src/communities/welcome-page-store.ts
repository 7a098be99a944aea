import type { Db } from '../db/database.js';
import { compactRecord } from '../http/compact-record.js';

export interface WelcomePageRow {
  community_id: string;
  /** HTML; clients sanitise it when they show it */
  content: string;
  mux_playback_id: string | null;
  updated_at: string;
}

/** A community's "Getting Started" page and who has already been shown it. */
export class WelcomePageStore {
  constructor(private readonly db: Db) {}

  find(communityId: string): WelcomePageRow | undefined {
    return this.db.prepare('SELECT * FROM welcome_pages WHERE community_id = ?').get(communityId) as WelcomePageRow | undefined;
  }

  save(communityId: string, content: string, muxPlaybackId: string | null = null): void {
    this.db
      .prepare(
        `INSERT INTO welcome_pages (community_id, content, mux_playback_id, updated_at) VALUES (?, ?, ?, ?)
         ON CONFLICT (community_id) DO UPDATE SET content = excluded.content, mux_playback_id = excluded.mux_playback_id, updated_at = excluded.updated_at`,
      )
      .run(communityId, content, muxPlaybackId, new Date().toISOString());
  }

  hasSeen(communityId: string, userId: string): boolean {
    return this.db.prepare('SELECT 1 FROM welcome_page_views WHERE community_id = ? AND user_id = ?').get(communityId, userId) !== undefined;
  }

  /** The first time counts; telling it again changes nothing. */
  markSeen(communityId: string, userId: string): void {
    this.db
      .prepare('INSERT OR IGNORE INTO welcome_page_views (community_id, user_id, seen_at) VALUES (?, ?, ?)')
      .run(communityId, userId, new Date().toISOString());
  }

  hasPlaybackId(playbackId: string): boolean {
    return this.db.prepare('SELECT 1 FROM welcome_pages WHERE mux_playback_id = ? LIMIT 1').get(playbackId) !== undefined;
  }
}

export function toWelcomePage(row: WelcomePageRow): Record<string, unknown> {
  return compactRecord({ content: row.content, muxPlaybackId: row.mux_playback_id ?? undefined });
}
