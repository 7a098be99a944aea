import { ChangeDetectionStrategy, Component, computed, inject, output } from '@angular/core';
import { Router } from '@angular/router';
import { EventCardComponent } from '../shared/event-card.component';
import { calendarDayLabel, calendarMonthLabel, eventsByDay, isPastEvent, isSameLocalDay, monthGrid } from '../shared/event-time';
import { InfiniteScrollDirective } from '../shared/infinite-scroll.directive';
import { CommunityEventsState } from './community-events-state';
import { CommunityEventCard } from './community-home-records';
import { EventDayDialogComponent } from './event-day-dialog.component';

const WEEKDAYS = ['Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat'];
/** Titles written into a calendar cell; the rest are counted. */
const TITLES_PER_DAY = 2;

interface CalendarCellTitle {
  id: string;
  title: string;
  past: boolean;
  locked: boolean;
}

interface CalendarCell {
  day: number;
  /** "December 5, 2025", read out in place of the bare day number. */
  label: string;
  today: boolean;
  eventCount: number;
  titles: CalendarCellTitle[];
  more: number;
}

/**
 * The events tab of a community home, over the page's `CommunityEventsState`: the list with its
 * paging, or a month calendar whose days open a dialog of their events. A locked event is
 * reported through `locked`; any other opens the event page, which is told the view to return to.
 */
@Component({
  selector: 'app-community-events-tab',
  imports: [EventCardComponent, EventDayDialogComponent, InfiniteScrollDirective],
  template: `
    <div class="view-switch" role="group" aria-label="Events view">
      <button type="button" [class.active]="state.view() === 'list'" [attr.aria-pressed]="state.view() === 'list'" (click)="state.setView('list')"> List </button>
      <button type="button" [class.active]="state.view() === 'month'" [attr.aria-pressed]="state.view() === 'month'" (click)="state.setView('month')"> Month </button>
    </div>

    @if (state.view() === 'list') {
      <div class="event-list">
        @for (event of state.events(); track event.id) {
          <app-event-card [event]="event" [now]="now" (opened)="open(event)" />
        }
      </div>
      <div class="sentinel" appInfiniteScroll [infiniteScrollDisabled]="!state.canLoadMore()" (scrolled)="state.loadMore()"></div>
      @if (state.loadingMore()) {
        <p class="loading"><span class="spinner" aria-hidden="true"></span> Loading more events...</p>
      }
    } @else {
      <section class="calendar" aria-labelledby="calendar-month">
        <header class="calendar-head">
          <button type="button" class="nav" aria-label="Previous month" (click)="state.previousMonth()">‹</button>
          <h3 id="calendar-month">{{ monthLabel() }}</h3>
          <button type="button" class="nav" aria-label="Next month" (click)="state.nextMonth()">›</button>
          @if (state.monthLoading()) {
            <span class="spinner month-spinner" role="status" aria-label="Loading events"></span>
          }
        </header>
        <div class="grid">
          @for (weekday of weekdays; track weekday) {
            <div class="weekday">{{ weekday }}</div>
          }
          @for (blank of blanks(); track $index) {
            <div class="blank"></div>
          }
          @for (cell of cells(); track cell.day) {
            <button
              type="button"
              class="cell"
              [class.today]="cell.today"
              [class.has-events]="cell.eventCount > 0"
              [class.selected]="state.selectedDay() === cell.day"
              [attr.aria-current]="cell.today ? 'date' : null"
              [attr.aria-pressed]="state.selectedDay() === cell.day"
              (click)="state.selectDay(cell.day)"
            >
              <span class="visually-hidden">{{ cell.label }}</span>
              <span class="day-number" aria-hidden="true">{{ cell.day }}</span>
              @for (entry of cell.titles; track entry.id) {
                <span class="cell-title" [class.past]="entry.past" [class.locked]="entry.locked">
                  @if (entry.locked) {
                    <span aria-hidden="true">🔒</span>
                  }
                  {{ entry.title }}
                </span>
              }
              @if (cell.more > 0) {
                <span class="more">+{{ cell.more }} more</span>
              }
            </button>
          }
        </div>
      </section>

      @if (state.selectedDay(); as day) {
        <app-event-day-dialog [title]="dayLabel(day)" [events]="state.selectedDayEvents()" [now]="now" (opened)="open($event)" (closed)="state.selectDay(null)" />
      }
    }
  `,
  styles: `
    :host {
      display: block;
    }
    .view-switch {
      display: inline-flex;
      border: 1px solid var(--border-color);
      border-radius: 8px;
      overflow: hidden;
      margin-bottom: 14px;
    }
    .view-switch button {
      padding: 6px 16px;
      border: none;
      background: transparent;
      color: var(--text-primary);
      font-weight: 600;
      cursor: pointer;
    }
    .view-switch button.active {
      background: var(--accent-blue);
      color: #fff;
    }
    .event-list {
      display: flex;
      flex-direction: column;
      gap: 10px;
    }
    .sentinel {
      height: 1px;
    }
    .loading {
      color: var(--text-secondary);
    }
    .calendar {
      background: var(--bg-elevated);
      border: 1px solid var(--border-color);
      border-radius: 12px;
      padding: 16px;
    }
    .calendar-head {
      display: flex;
      align-items: center;
      gap: 12px;
      margin-bottom: 12px;
    }
    .calendar-head h3 {
      margin: 0;
      font-size: 18px;
      min-width: 160px;
      text-align: center;
    }
    .nav {
      width: 32px;
      height: 32px;
      border-radius: 50%;
      border: 1px solid var(--border-color);
      background: var(--bg-input);
      color: var(--text-primary);
      font-size: 18px;
      cursor: pointer;
    }
    .month-spinner {
      color: var(--text-secondary);
    }
    .grid {
      display: grid;
      grid-template-columns: repeat(7, minmax(0, 1fr));
      gap: 4px;
    }
    .weekday {
      padding: 4px;
      font-size: 12px;
      font-weight: 700;
      text-align: center;
      color: var(--text-secondary);
    }
    .cell {
      display: flex;
      flex-direction: column;
      align-items: stretch;
      gap: 2px;
      min-height: 84px;
      padding: 4px;
      border: 1px solid var(--border-color);
      border-radius: 8px;
      background: var(--bg-secondary);
      color: var(--text-primary);
      text-align: left;
      cursor: pointer;
      min-width: 0;
    }
    .cell:hover {
      background: var(--bg-hover);
    }
    .cell.has-events {
      border-color: var(--accent-blue);
    }
    .cell.selected {
      outline: 2px solid var(--accent-blue);
    }
    .day-number {
      font-size: 13px;
      font-weight: 600;
    }
    .today .day-number {
      align-self: flex-start;
      padding: 0 6px;
      border-radius: 999px;
      background: var(--accent-blue);
      color: #fff;
    }
    .cell-title {
      padding: 1px 4px;
      border-radius: 4px;
      font-size: 11px;
      background: color-mix(in srgb, var(--accent-blue) 18%, transparent);
      white-space: nowrap;
      overflow: hidden;
      text-overflow: ellipsis;
    }
    .cell-title.past {
      background: var(--bg-input);
      color: var(--text-secondary);
    }
    .cell-title.locked {
      font-style: italic;
    }
    .more {
      font-size: 11px;
      color: var(--text-secondary);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CommunityEventsTabComponent {
  protected readonly state = inject(CommunityEventsState);
  private readonly router = inject(Router);

  /** A locked event was chosen: the page offers its membership plans. */
  readonly locked = output<void>();

  protected readonly weekdays = WEEKDAYS;
  /** Badges, dimming and the today mark are measured against the moment the tab was drawn. */
  protected readonly now = new Date();

  protected readonly monthLabel = computed(() => calendarMonthLabel(this.state.calendarYear(), this.state.calendarMonth()));
  private readonly grid = computed(() => monthGrid(this.state.calendarYear(), this.state.calendarMonth()));
  protected readonly blanks = computed(() => Array.from({ length: this.grid().leadingBlanks }));
  protected readonly cells = computed((): CalendarCell[] => {
    const year = this.state.calendarYear();
    const month = this.state.calendarMonth();
    const byDay = eventsByDay(this.state.monthEvents(), year, month);
    return this.grid().days.map(({ day }) => {
      const events = byDay.get(day) ?? [];
      return {
        day,
        label: calendarDayLabel(year, month, day),
        today: isSameLocalDay(this.now, year, month, day),
        eventCount: events.length,
        titles: events.slice(0, TITLES_PER_DAY).map((event) => ({
          id: event.id,
          title: event.title,
          past: isPastEvent(event.eventDateUtc, this.now),
          locked: event.isLocked === true,
        })),
        more: Math.max(0, events.length - TITLES_PER_DAY),
      };
    });
  });

  protected dayLabel(day: number): string {
    return calendarDayLabel(this.state.calendarYear(), this.state.calendarMonth(), day);
  }

  protected open(event: CommunityEventCard): void {
    if (event.isLocked) {
      this.state.selectDay(null);
      this.locked.emit();
      return;
    }
    const communityId = this.state.communityId();
    if (!communityId) return;
    const view = this.state.view();
    const queryParams: Record<string, string | number> = { eventsView: view };
    if (view === 'month') {
      queryParams['calYear'] = this.state.calendarYear();
      queryParams['calMonth'] = this.state.calendarMonth();
    }
    void this.router.navigate(['/app/community', communityId, 'event', event.id], { queryParams });
  }
}
