import { ChangeDetectionStrategy, Component, computed, input, output } from '@angular/core';
import { plainText } from '../../core/html/plain-text';
import { CommunityEventCard } from '../home/community-home-records';
import { eventCardDateTime, eventInstant, eventListBadge, eventMonthShort, isPastEvent, recurrenceLabel } from './event-time';

/**
 * One event in a list: date block, title, time badge, local date and time, description as text,
 * access and recurrence tags. A click is reported; the host decides where it leads (a locked
 * event to the membership offer).
 */
@Component({
  selector: 'app-event-card',
  template: `
    <button type="button" class="event-card" [class.past]="past()" (click)="opened.emit()">
      <span class="date-block" aria-hidden="true">
        <span class="month">{{ monthShort() }}</span>
        <span class="day">{{ start()?.getDate() }}</span>
      </span>
      <span class="body">
        <span class="title-row">
          <span class="title">{{ event().title }}</span>
          @if (badge(); as badge) {
            <span class="badge" [attr.data-badge]="badge">{{ badge }}</span>
          }
        </span>
        <span class="when">{{ dateTime() }}</span>
        @if (description()) {
          <span class="description">{{ description() }}</span>
        }
        <span class="tags">
          <span class="tag" [class.free]="event().isFree">{{ event().isFree ? 'Free' : 'Members Only' }}</span>
          @if (recurrence(); as recurrence) {
            <span class="tag">{{ recurrence }}</span>
          }
          @if (event().isLocked) {
            <span class="tag locked"> Upgrade Required </span>
          }
        </span>
      </span>
    </button>
  `,
  styles: `
    :host {
      display: block;
    }
    .event-card {
      display: flex;
      gap: 14px;
      width: 100%;
      padding: 14px;
      border: 1px solid var(--border-color);
      border-radius: 12px;
      background: var(--bg-elevated);
      color: var(--text-primary);
      text-align: left;
      cursor: pointer;
    }
    .event-card:hover {
      background: var(--bg-hover);
    }
    .event-card:focus-visible {
      outline: 2px solid var(--accent-blue);
      outline-offset: 2px;
    }
    .date-block {
      flex: 0 0 56px;
      display: flex;
      flex-direction: column;
      align-items: center;
      justify-content: center;
      height: 60px;
      border-radius: 10px;
      background: var(--accent-blue);
      color: #fff;
    }
    .month {
      font-size: 12px;
      font-weight: 700;
      letter-spacing: 0.05em;
    }
    .day {
      font-size: 22px;
      font-weight: 800;
      line-height: 1.1;
    }
    .body {
      display: flex;
      flex-direction: column;
      gap: 4px;
      min-width: 0;
      flex: 1 1 auto;
    }
    .title-row {
      display: flex;
      align-items: center;
      gap: 8px;
      flex-wrap: wrap;
    }
    .title {
      font-weight: 700;
      font-size: 16px;
      overflow-wrap: anywhere;
    }
    .badge,
    .tag {
      padding: 2px 8px;
      border-radius: 999px;
      font-size: 12px;
      font-weight: 600;
      color: var(--text-primary);
      background: var(--bg-input);
      border: 1px solid var(--border-color);
    }
    .badge {
      --tone: var(--accent-blue);
      border-color: var(--tone);
      background: color-mix(in srgb, var(--tone) 18%, transparent);
    }
    .badge[data-badge='Starting Soon'] {
      --tone: var(--error-red);
    }
    .badge[data-badge='Today'] {
      --tone: var(--success-green);
    }
    .badge[data-badge='Past'] {
      --tone: var(--text-muted);
    }
    .when,
    .description {
      font-size: 13px;
      color: var(--text-secondary);
    }
    .description {
      display: -webkit-box;
      -webkit-line-clamp: 2;
      -webkit-box-orient: vertical;
      overflow: hidden;
      overflow-wrap: anywhere;
    }
    .tags {
      display: flex;
      gap: 6px;
      flex-wrap: wrap;
      margin-top: 2px;
    }
    .tag.free {
      border-color: var(--success-green);
    }
    .tag.locked {
      border-color: var(--error-red);
    }
    /* Past events recede by colour, not by transparency, so their text keeps its contrast. */
    .past .date-block {
      background: var(--bg-input);
      color: var(--text-secondary);
    }
    .past .title {
      color: var(--text-secondary);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class EventCardComponent {
  readonly event = input.required<CommunityEventCard>();
  /** The moment the badge and the dimming are measured against. */
  readonly now = input<Date>(new Date());
  readonly opened = output<void>();

  protected readonly start = computed(() => eventInstant(this.event().eventDateUtc));
  protected readonly past = computed(() => isPastEvent(this.event().eventDateUtc, this.now()));
  protected readonly badge = computed(() => eventListBadge(this.event().eventDateUtc, this.now()));
  protected readonly monthShort = computed(() => {
    const start = this.start();
    return start ? eventMonthShort(start) : '';
  });
  protected readonly dateTime = computed(() => {
    const start = this.start();
    return start ? eventCardDateTime(start) : '';
  });
  protected readonly description = computed(() => plainText(this.event().description));
  protected readonly recurrence = computed(() => recurrenceLabel(this.event().recurrenceType));
}
