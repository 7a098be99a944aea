import { ConfirmAction } from '../../core/components/confirm-dialog.component';
import { eventInstant, eventTime, recurrenceLabel } from '../../community/shared/event-time';
import { CreatorEventListItem } from './creator-event-records';

/** "Mar 1, 2027, 5:00 PM" in local time; "—" when the date is unreadable. */
export function eventListDateTime(eventDateUtc: string): string {
  const start = eventInstant(eventDateUtc);
  if (!start) return '—';
  return `${start.toLocaleDateString('en-US', { month: 'short', day: 'numeric', year: 'numeric' })}, ${eventTime(start)}`;
}

export function isRecurringEvent(event: Pick<CreatorEventListItem, 'recurrenceType' | 'recurrenceGroupId'>): boolean {
  return event.recurrenceType > 0 && !!event.recurrenceGroupId;
}

export interface DeleteQuestion {
  title: string;
  message: string;
  icon: 'warning' | 'delete';
  actions: readonly ConfirmAction[];
}

/** An occurrence of a series asks whether the rest goes too; any other event asks once. */
export function deleteQuestion(event: CreatorEventListItem): DeleteQuestion {
  if (isRecurringEvent(event)) {
    const label = (recurrenceLabel(event.recurrenceType) ?? '').toLowerCase();
    return {
      title: 'Delete Recurring Event',
      message: `"${event.title}" is part of a recurring ${label} series. Would you like to delete just this event or the entire series?`,
      icon: 'warning',
      actions: [
        { label: 'This Event Only', value: 'single', style: 'outlined' },
        { label: 'Entire Series', value: 'series', style: 'danger' },
      ],
    };
  }
  return {
    title: 'Delete Event',
    message: `Are you sure you want to delete "${event.title}"? This action cannot be undone.`,
    icon: 'delete',
    actions: [{ label: 'Delete', value: 'single', style: 'danger' }],
  };
}

/** "No upcoming events." or, under a search, "No upcoming events matching your search." */
export function emptySectionText(section: 'upcoming' | 'past', searching: boolean): string {
  return `No ${section} events${searching ? ' matching your search' : ''}.`;
}
