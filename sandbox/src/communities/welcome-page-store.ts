import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import { compactRecord } from '../http/compact-record.js';

export interface WelcomePageRow {
  id: string;
  community_id: string;
  /** null: visitors who are not signed in */
  plan_id: string | null;
  /** HTML; clients sanitise it when they show it */
  content: string;
  is_enabled: number;
  video_status: number;
  mux_playback_id: string | null;
  video_duration: number | null;
  video_thumbnail_url: string | null;
  updated_at: string;
}

/**
 * A community's "Getting Started" pages, one per audience (visitors, each plan), made when first
 * asked for, and who has already been shown one.
 */
export class WelcomePageStore {
  constructor(private readonly db: Db) {}

  findById(id: string): WelcomePageRow | undefined {
    return this.db.prepare('SELECT * FROM audience_welcome_pages WHERE id = ?').get(id) as WelcomePageRow | undefined;
  }

  forAudience(communityId: string, planId: string | null): WelcomePageRow | undefined {
    return this.db.prepare("SELECT * FROM audience_welcome_pages WHERE community_id = ? AND COALESCE(plan_id, '') = ?").get(communityId, planId ?? '') as
      | WelcomePageRow
      | undefined;
  }

  /** The audience's page, made (empty, off) when it has none yet. */
  getOrCreate(communityId: string, planId: string | null): WelcomePageRow {
    this.db
      .prepare('INSERT OR IGNORE INTO audience_welcome_pages (id, community_id, plan_id, updated_at) VALUES (?, ?, ?, ?)')
      .run(randomUUID(), communityId, planId, new Date().toISOString());
    return this.forAudience(communityId, planId)!;
  }

  ofCommunity(communityId: string): WelcomePageRow[] {
    return this.db.prepare('SELECT * FROM audience_welcome_pages WHERE community_id = ? ORDER BY plan_id IS NOT NULL, updated_at').all(communityId) as WelcomePageRow[];
  }

  update(id: string, content: string, isEnabled: boolean): void {
    this.db.prepare('UPDATE audience_welcome_pages SET content = ?, is_enabled = ?, updated_at = ? WHERE id = ?').run(content, isEnabled ? 1 : 0, new Date().toISOString(), id);
  }

  setVideoState(id: string, status: number, playbackId: string | null, durationSeconds: number | null): void {
    this.db
      .prepare('UPDATE audience_welcome_pages SET video_status = ?, mux_playback_id = ?, video_duration = ?, updated_at = ? WHERE id = ?')
      .run(status, playbackId, durationSeconds, new Date().toISOString(), id);
  }

  /** The page a viewer is shown: visitors the visitors' page, members their plan's, else the free plan's; only when it is on. */
  forViewer(communityId: string, viewerId: string | null): WelcomePageRow | undefined {
    if (!viewerId) return this.enabled(this.forAudience(communityId, null));
    const paid = this.db
      .prepare("SELECT billing_plan_id FROM subscriptions WHERE community_id = ? AND user_id = ? AND status <> 'Canceled' ORDER BY rowid DESC LIMIT 1")
      .get(communityId, viewerId) as { billing_plan_id: string } | undefined;
    const own = paid ? this.enabled(this.forAudience(communityId, paid.billing_plan_id)) : undefined;
    if (own) return own;
    const free = this.db.prepare('SELECT id FROM billing_plans WHERE community_id = ? AND is_free = 1 ORDER BY sort_order LIMIT 1').get(communityId) as { id: string } | undefined;
    return free ? this.enabled(this.forAudience(communityId, free.id)) : undefined;
  }

  hasEnabledPages(communityId: string): boolean {
    return this.db.prepare('SELECT 1 FROM audience_welcome_pages WHERE community_id = ? AND is_enabled = 1 LIMIT 1').get(communityId) !== undefined;
  }

  /** The free plan's page, for demo data written before plans had pages of their own. */
  save(communityId: string, content: string, muxPlaybackId: string | null = null): void {
    const free = this.db.prepare('SELECT id FROM billing_plans WHERE community_id = ? AND is_free = 1 ORDER BY sort_order LIMIT 1').get(communityId) as { id: string } | undefined;
    const page = this.getOrCreate(communityId, free?.id ?? null);
    this.update(page.id, content, true);
    if (muxPlaybackId) this.setVideoState(page.id, 3, muxPlaybackId, null);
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
    return this.db.prepare('SELECT 1 FROM audience_welcome_pages WHERE mux_playback_id = ? LIMIT 1').get(playbackId) !== undefined;
  }

  private enabled(row: WelcomePageRow | undefined): WelcomePageRow | undefined {
    return row && row.is_enabled === 1 ? row : undefined;
  }
}

/** The page as a member's home shows it. */
export function toWelcomePage(row: WelcomePageRow): Record<string, unknown> {
  return compactRecord({ content: row.content, muxPlaybackId: row.video_status === 3 ? (row.mux_playback_id ?? undefined) : undefined });
}

/** The page as its editor reads it. */
export function toEditorWelcomePage(row: WelcomePageRow): Record<string, unknown> {
  return compactRecord({
    id: row.id,
    planId: row.plan_id ?? undefined,
    content: row.content,
    isEnabled: row.is_enabled === 1,
    videoStatus: row.video_status,
    muxPlaybackId: row.mux_playback_id ?? undefined,
    videoDuration: row.video_duration ?? undefined,
    videoThumbnailUrl: row.video_thumbnail_url ?? undefined,
  });
}
