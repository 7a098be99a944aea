import { isLockedFor } from '../communities/content-access.js';
import { compactRecord } from '../http/compact-record.js';
import type { CommunityEventRow } from './community-event-store.js';

/** An event as the community home and the event feeds list it, locked for viewers below its access. */
export function toEventCard(row: CommunityEventRow, role: number | null): Record<string, unknown> {
  return {
    id: row.id,
    title: row.title,
    description: row.description ?? '',
    eventDateUtc: row.event_date_utc,
    recurrenceType: row.recurrence_type,
    isFree: row.is_free === 1,
    isLocked: isLockedFor(row.is_free === 1, role),
  };
}

/** An event as its own page shows it. */
export function toEventView(row: CommunityEventRow): Record<string, unknown> {
  return compactRecord({
    id: row.id,
    communityId: row.community_id,
    slug: row.slug ?? undefined,
    title: row.title,
    description: row.description ?? undefined,
    eventDateUtc: row.event_date_utc,
    isFree: row.is_free === 1,
    recurrenceType: row.recurrence_type,
    seriesCount: row.series_count ?? undefined,
    createdByName: row.created_by_name ?? undefined,
  });
}

/** What the event editor reads beyond the event page: access, price and the series. */
export function toEventEditorFields(row: CommunityEventRow, planIds: string[], price: number | null): Record<string, unknown> {
  return compactRecord({
    planIds,
    oneTimePurchasePrice: price,
    recurrenceGroupId: row.recurrence_group_id ?? undefined,
    recurrenceEndDateUtc: row.recurrence_end_date_utc ?? undefined,
    seriesCount: row.series_count ?? undefined,
  });
}
