import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import { slugFromTitle } from './event-slug.js';

export interface CommunityEventRow {
  id: string;
  community_id: string;
  title: string;
  description: string | null;
  /** ISO 8601 in UTC, always as Date.toISOString writes it, so that text order is time order */
  event_date_utc: string;
  recurrence_type: number;
  is_free: number;
  slug: string | null;
  series_count: number | null;
  created_by: string | null;
  created_by_name: string | null;
}

export interface NewCommunityEvent {
  id?: string;
  communityId: string;
  title: string;
  description?: string | null;
  eventDateUtc: string;
  recurrenceType?: number;
  isFree: boolean;
  seriesCount?: number | null;
  createdBy?: string | null;
}

const selectEvents = `
  SELECT e.*, CASE WHEN u.id IS NULL THEN NULL ELSE u.first_name || ' ' || u.last_name END AS created_by_name
  FROM community_events e LEFT JOIN users u ON u.id = e.created_by`;

/** Community events. Lists put coming events first, soonest first, then past ones, latest first. */
export class CommunityEventStore {
  constructor(private readonly db: Db) {}

  findById(id: string): CommunityEventRow | undefined {
    return this.db.prepare(`${selectEvents} WHERE e.id = ?`).get(id) as CommunityEventRow | undefined;
  }

  findBySlug(communityId: string, slug: string): CommunityEventRow | undefined {
    return this.db
      .prepare(`${selectEvents} WHERE e.community_id = ? AND e.slug = ? COLLATE NOCASE`)
      .get(communityId, slug) as CommunityEventRow | undefined;
  }

  countForCommunity(communityId: string): number {
    return (this.db.prepare('SELECT COUNT(*) AS n FROM community_events WHERE community_id = ?').get(communityId) as { n: number }).n;
  }

  /** The next event always leads the first page, whatever the page size. */
  listForCommunity(communityId: string, limit: number, offset = 0, now = new Date()): CommunityEventRow[] {
    const at = now.toISOString();
    return this.db
      .prepare(
        `${selectEvents} WHERE e.community_id = ?
         ORDER BY e.event_date_utc < ?, CASE WHEN e.event_date_utc >= ? THEN e.event_date_utc END, e.event_date_utc DESC, e.id
         LIMIT ? OFFSET ?`,
      )
      .all(communityId, at, at, limit, offset) as CommunityEventRow[];
  }

  /** Events from `from` (inclusive) to `until` (exclusive; null: no end), in time order. */
  listBetween(communityId: string, from: string, until: string | null): CommunityEventRow[] {
    return this.db
      .prepare(
        `${selectEvents} WHERE e.community_id = ? AND e.event_date_utc >= ? AND (? IS NULL OR e.event_date_utc < ?)
         ORDER BY e.event_date_utc, e.id`,
      )
      .all(communityId, from, until, until) as CommunityEventRow[];
  }

  /** Stores an event under a slug of its title, numbered when the community already uses it. */
  insert(event: NewCommunityEvent): CommunityEventRow {
    const id = event.id ?? randomUUID();
    this.db
      .prepare(
        `INSERT INTO community_events (id, community_id, title, description, event_date_utc, recurrence_type, is_free, slug, series_count, created_by)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
      )
      .run(
        id,
        event.communityId,
        event.title,
        event.description ?? null,
        new Date(event.eventDateUtc).toISOString(),
        event.recurrenceType ?? 0,
        event.isFree ? 1 : 0,
        this.freeSlug(event.communityId, slugFromTitle(event.title)),
        event.seriesCount ?? null,
        event.createdBy ?? null,
      );
    return this.findById(id)!;
  }

  private freeSlug(communityId: string, base: string): string {
    const taken = new Set(
      (
        this.db
          .prepare("SELECT slug FROM community_events WHERE community_id = ? AND (slug = ? COLLATE NOCASE OR slug LIKE ? ESCAPE '\\')")
          .all(communityId, base, `${base.replace(/[\\%_]/g, '\\$&')}-%`) as { slug: string }[]
      ).map((row) => row.slug.toLowerCase()),
    );
    if (!taken.has(base)) return base;
    let n = 2;
    while (taken.has(`${base}-${n}`)) n++;
    return `${base}-${n}`;
  }
}
