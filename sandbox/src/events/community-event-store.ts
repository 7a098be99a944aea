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
  recurrence_group_id: string | null;
  recurrence_end_date_utc: string | null;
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
  recurrenceGroupId?: string | null;
  recurrenceEndDateUtc?: string | null;
  createdBy?: string | null;
}

/** What an edit of one occurrence, or of a whole series, changes. */
export interface EditedEventFields {
  title: string;
  description: string;
  isFree: boolean;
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
    return this.insertAll([event])[0]!;
  }

  /** Stores events in one go (the occurrences of a series), each under a slug of its own. */
  insertAll(events: readonly NewCommunityEvent[]): CommunityEventRow[] {
    const insert = this.db.prepare(
      `INSERT INTO community_events (id, community_id, title, description, event_date_utc, recurrence_type, is_free, slug, series_count,
         recurrence_group_id, recurrence_end_date_utc, created_by)
       VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
    );
    const taken = new Map<string, Set<string>>();
    const ids = this.db.transaction(() =>
      events.map((event) => {
        const id = event.id ?? randomUUID();
        const base = slugFromTitle(event.title);
        const key = `${event.communityId}\n${base}`;
        let used = taken.get(key);
        if (!used) taken.set(key, (used = this.slugsLike(event.communityId, base)));
        const slug = freeSlug(used, base);
        used.add(slug);
        insert.run(
          id,
          event.communityId,
          event.title,
          event.description ?? null,
          new Date(event.eventDateUtc).toISOString(),
          event.recurrenceType ?? 0,
          event.isFree ? 1 : 0,
          slug,
          event.seriesCount ?? null,
          event.recurrenceGroupId ?? null,
          event.recurrenceEndDateUtc ?? null,
          event.createdBy ?? null,
        );
        return id;
      }),
    )();
    return ids.map((id) => this.findById(id)!);
  }

  /** The occurrences of a series, in time order. */
  seriesOf(groupId: string): CommunityEventRow[] {
    return this.db.prepare(`${selectEvents} WHERE e.recurrence_group_id = ? ORDER BY e.event_date_utc, e.id`).all(groupId) as CommunityEventRow[];
  }

  /** Writes an edit to the given occurrences, each moved by the same time (ms). */
  update(eventIds: readonly string[], fields: EditedEventFields, shiftMs: number): void {
    const update = this.db.prepare(
      `UPDATE community_events SET title = ?, description = ?, is_free = ?, event_date_utc = ?,
         recurrence_end_date_utc = CASE WHEN recurrence_end_date_utc IS NULL THEN NULL ELSE ? END
       WHERE id = ?`,
    );
    const read = this.db.prepare('SELECT event_date_utc, recurrence_end_date_utc FROM community_events WHERE id = ?');
    this.db.transaction(() => {
      for (const id of eventIds) {
        const row = read.get(id) as { event_date_utc: string; recurrence_end_date_utc: string | null } | undefined;
        if (!row) continue;
        const moved = (at: string) => new Date(Date.parse(at) + shiftMs).toISOString();
        update.run(fields.title, fields.description, fields.isFree ? 1 : 0, moved(row.event_date_utc), row.recurrence_end_date_utc ? moved(row.recurrence_end_date_utc) : null, id);
      }
    })();
  }

  /** Deletes occurrences; what is left of their series counts itself again. */
  delete(eventIds: readonly string[]): void {
    const groups = new Set<string>();
    const groupOf = this.db.prepare('SELECT recurrence_group_id FROM community_events WHERE id = ?');
    const remove = this.db.prepare('DELETE FROM community_events WHERE id = ?');
    this.db.transaction(() => {
      for (const id of eventIds) {
        const row = groupOf.get(id) as { recurrence_group_id: string | null } | undefined;
        if (row?.recurrence_group_id) groups.add(row.recurrence_group_id);
        remove.run(id);
      }
      const recount = this.db.prepare(
        'UPDATE community_events SET series_count = (SELECT COUNT(*) FROM community_events g WHERE g.recurrence_group_id = ?) WHERE recurrence_group_id = ?',
      );
      for (const group of groups) recount.run(group, group);
    })();
  }

  private slugsLike(communityId: string, base: string): Set<string> {
    return new Set(
      (
        this.db
          .prepare("SELECT slug FROM community_events WHERE community_id = ? AND (slug = ? COLLATE NOCASE OR slug LIKE ? ESCAPE '\\')")
          .all(communityId, base, `${base.replace(/[\\%_]/g, '\\$&')}-%`) as { slug: string }[]
      ).map((row) => row.slug.toLowerCase()),
    );
  }
}

/** The title's slug, numbered past the ones already taken. */
function freeSlug(taken: ReadonlySet<string>, base: string): string {
  if (!taken.has(base)) return base;
  let n = 2;
  while (taken.has(`${base}-${n}`)) n++;
  return `${base}-${n}`;
}
