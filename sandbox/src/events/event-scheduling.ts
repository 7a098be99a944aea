import { randomUUID } from 'node:crypto';
import type { CommunityRow } from '../communities/community-store.js';
import type { PaidAccessSaving } from '../communities/paid-access-saving.js';
import type { Db } from '../db/database.js';
import { badRequest } from '../http/api-error.js';
import type { CommunityEventRow, CommunityEventStore } from './community-event-store.js';
import type { EventAnnouncement } from './event-announcement.js';
import type { EventInput, NewEventInput, UpdateScope } from './event-input.js';
import { expandSeries, maxSeriesLength } from './event-series.js';

export const eventContentType = 'event';

/** What a save did: the event as now stored, and how many members were mailed (null: none asked, or the day's allowance was spent). */
export interface SavedEvent {
  event: CommunityEventRow;
  emailedMembers: number | null;
  emailRefused: boolean;
}

/**
 * Scheduling a community's events from the editor. A repeating event is stored as its
 * occurrences, one per date of the series, sharing one group; edits and deletions touch one
 * occurrence or the whole series. A save that asks for it mails the members once, however many
 * occurrences it wrote.
 */
export class EventScheduling {
  constructor(
    private readonly parts: {
      db: Db;
      events: CommunityEventStore;
      paidAccess: PaidAccessSaving;
      announcement: EventAnnouncement;
    },
  ) {}

  create(community: CommunityRow, creatorId: string, input: NewEventInput): SavedEvent {
    const { db, events } = this.parts;
    const end = input.recurrenceEndDateUtc === null ? null : new Date(input.recurrenceEndDateUtc);
    const dates = expandSeries(new Date(input.eventDateUtc), input.recurrenceType, end);
    if (dates === null) throw badRequest(`A series can have at most ${maxSeriesLength} events: choose an earlier end date`);
    const groupId = input.recurrenceType !== 0 ? randomUUID() : null;
    const rows = db.transaction(() => {
      const stored = events.insertAll(
        dates.map((date) => ({
          communityId: community.id,
          title: input.title,
          description: input.description,
          eventDateUtc: date.toISOString(),
          recurrenceType: input.recurrenceType,
          isFree: input.isFree,
          seriesCount: groupId ? dates.length : null,
          recurrenceGroupId: groupId,
          recurrenceEndDateUtc: end?.toISOString() ?? null,
          createdBy: creatorId,
        })),
      );
      for (const row of stored) this.saveAccess(community, row.id, input);
      return stored;
    })();
    return this.announced(community, rows[0]!, creatorId, input);
  }

  update(community: CommunityRow, event: CommunityEventRow, editorId: string, input: EventInput, scope: UpdateScope): SavedEvent {
    const { db, events } = this.parts;
    const targets = this.scopeOf(event, scope);
    const shiftMs = input.eventDateUtc - Date.parse(event.event_date_utc);
    db.transaction(() => {
      events.update(
        targets.map((row) => row.id),
        { title: input.title, description: input.description, isFree: input.isFree },
        shiftMs,
      );
      for (const row of targets) this.saveAccess(community, row.id, input);
    })();
    return this.announced(community, events.findById(event.id)!, editorId, input);
  }

  delete(event: CommunityEventRow, scope: UpdateScope): number {
    const { db, events, paidAccess } = this.parts;
    const targets = this.scopeOf(event, scope);
    db.transaction(() => {
      for (const row of targets) paidAccess.remove(eventContentType, row.id);
      events.delete(targets.map((row) => row.id));
    })();
    return targets.length;
  }

  /** "series" reaches every occurrence of the event's series; an event of no series is its own. */
  private scopeOf(event: CommunityEventRow, scope: UpdateScope): CommunityEventRow[] {
    if (scope === 'single' || event.recurrence_group_id === null) return [event];
    return this.parts.events.seriesOf(event.recurrence_group_id);
  }

  private saveAccess(community: CommunityRow, eventId: string, input: EventInput): void {
    this.parts.paidAccess.save(community.id, eventContentType, eventId, input);
  }

  private announced(community: CommunityRow, event: CommunityEventRow, senderId: string, input: EventInput): SavedEvent {
    if (!input.sendEmailNotification) return { event, emailedMembers: null, emailRefused: false };
    const emailed = this.parts.announcement.announce(community, event, senderId);
    return { event, emailedMembers: emailed, emailRefused: emailed === null };
  }
}
