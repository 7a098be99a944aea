import { computed, inject, Injectable, signal } from '@angular/core';
import { settle } from '../../core/api/request-state';
import { EventsView } from '../events/event-records';
import { EventsApi } from '../events/events.api';
import { eventsOnDay } from '../shared/event-time';
import { CommunityEventCard } from './community-home-records';

export const EVENTS_PAGE_SIZE = 20;

/**
 * The events tab of one community home: the list and its paging, list or month view, the month on
 * display with its events, and the day picked in it. Provided by the home page itself, so each
 * page has its own. Answers for a community or month no longer shown are dropped.
 */
@Injectable()
export class CommunityEventsState {
  private readonly api = inject(EventsApi);

  readonly events = signal<CommunityEventCard[]>([]);
  readonly loadingMore = signal(false);
  private readonly more = signal(false);
  /** Whether the sentinel may ask for the next page. */
  readonly canLoadMore = computed(() => this.more() && !this.loadingMore());

  readonly view = signal<EventsView>('list');
  readonly calendarYear = signal(new Date().getFullYear());
  /** 0–11. */
  readonly calendarMonth = signal(new Date().getMonth());
  readonly monthEvents = signal<CommunityEventCard[]>([]);
  readonly monthLoading = signal(false);
  /** Day of the month on display, or null. */
  readonly selectedDay = signal<number | null>(null);
  readonly selectedDayEvents = computed(() => {
    const day = this.selectedDay();
    return day === null ? [] : eventsOnDay(this.monthEvents(), this.calendarYear(), this.calendarMonth(), day);
  });

  private readonly shownCommunity = signal<string | null>(null);
  /** The community whose events are shown; null until its home has arrived. */
  readonly communityId = this.shownCommunity.asReadonly();

  private page = 1;
  private total = 0;
  /** Bumped on every reset: list pages asked for before it are dropped. */
  private listGeneration = 0;
  /** Bumped on every month request and reset: only the latest answer is applied. */
  private monthGeneration = 0;

  /**
   * After each load of a community home: its first page of events and `eventCount`. The view and
   * the calendar month stay as they were; in month view that month is loaded for this community.
   */
  reset(communityId: string, firstEvents: CommunityEventCard[], eventCount: number): void {
    if (communityId !== this.shownCommunity()) this.selectedDay.set(null);
    this.shownCommunity.set(communityId);
    this.listGeneration++;
    this.events.set(firstEvents);
    this.page = 1;
    this.total = eventCount;
    this.more.set(firstEvents.length < eventCount);
    this.loadingMore.set(false);
    this.monthGeneration++;
    this.monthEvents.set([]);
    this.monthLoading.set(false);
    if (this.view() === 'month') void this.loadMonth();
  }

  /** The view asked for by the address, with the month to show (0–11) when it names one. */
  requestView(view: EventsView, year?: number, month?: number): void {
    const monthChanges = year !== undefined && month !== undefined && (year !== this.calendarYear() || month !== this.calendarMonth());
    if (monthChanges) {
      this.calendarYear.set(year);
      this.calendarMonth.set(month);
    }
    const viewChanges = view !== this.view();
    this.view.set(view);
    this.selectedDay.set(null);
    if (view === 'month' && (viewChanges || monthChanges)) void this.loadMonth();
  }

  /** The view switch: clears the picked day; the month view loads its month. */
  setView(view: EventsView): void {
    if (view === this.view()) return;
    this.view.set(view);
    this.selectedDay.set(null);
    if (view === 'month') void this.loadMonth();
  }

  previousMonth(): void {
    const month = this.calendarMonth();
    this.showMonth(month === 0 ? this.calendarYear() - 1 : this.calendarYear(), month === 0 ? 11 : month - 1);
  }

  nextMonth(): void {
    const month = this.calendarMonth();
    this.showMonth(month === 11 ? this.calendarYear() + 1 : this.calendarYear(), month === 11 ? 0 : month + 1);
  }

  /** Picking the picked day again (or null) puts it down. */
  selectDay(day: number | null): void {
    this.selectedDay.set(day === this.selectedDay() ? null : day);
  }

  async loadMore(): Promise<void> {
    const communityId = this.shownCommunity();
    if (!communityId || !this.canLoadMore()) return;
    const generation = this.listGeneration;
    const next = this.page + 1;
    this.loadingMore.set(true);
    const outcome = await settle(this.api.getCommunityEventsFeed(communityId, next, EVENTS_PAGE_SIZE), (answer) => answer, {
      fallback: 'Failed to load events',
    });
    if (generation !== this.listGeneration) return;
    this.loadingMore.set(false);
    if (!outcome.ok) return;
    const listed = new Set(this.events().map((event) => event.id));
    const fresh = (outcome.value.events ?? []).filter((event) => !listed.has(event.id));
    this.events.update((events) => [...events, ...fresh]);
    this.page = next;
    this.more.set(outcome.value.hasMore === true && this.events().length < this.total);
  }

  private showMonth(year: number, month: number): void {
    this.calendarYear.set(year);
    this.calendarMonth.set(month);
    this.selectedDay.set(null);
    void this.loadMonth();
  }

  /** Before the community has arrived there is nothing to ask; its reset loads the month. */
  private async loadMonth(): Promise<void> {
    const generation = ++this.monthGeneration;
    this.monthEvents.set([]);
    const communityId = this.shownCommunity();
    if (!communityId) {
      this.monthLoading.set(false);
      return;
    }
    this.monthLoading.set(true);
    const outcome = await settle(
      this.api.getCommunityEventsForMonth(communityId, this.calendarYear(), this.calendarMonth() + 1),
      (answer) => answer.events ?? [],
      { fallback: 'Failed to load events' },
    );
    if (generation !== this.monthGeneration) return;
    this.monthLoading.set(false);
    if (outcome.ok) this.monthEvents.set(outcome.value);
  }
}
