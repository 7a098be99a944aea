import { HttpErrorResponse } from '@angular/common/http';
import { TestBed } from '@angular/core/testing';
import { Subject } from 'rxjs';
import { CommunityEventsFeedAnswer, CommunityEventsMonthAnswer } from '../events/event-records';
import { EventsApi } from '../events/events.api';
import { CommunityEventsState } from './community-events-state';
import { CommunityEventCard } from './community-home-records';

const settled = () => new Promise((resolve) => setTimeout(resolve));

function events(prefix: string, count: number, eventDateUtc = '2026-03-10T18:00:00Z'): CommunityEventCard[] {
  return Array.from({ length: count }, (_, index) => ({ id: `${prefix}${index + 1}`, title: `${prefix} ${index + 1}`, eventDateUtc, isFree: true }));
}

describe('community events state', () => {
  let feed: { communityId: string; page: number; pageSize: number; answer: Subject<CommunityEventsFeedAnswer> }[];
  let months: { communityId: string; year: number; month: number; answer: Subject<CommunityEventsMonthAnswer> }[];
  let state: CommunityEventsState;

  beforeEach(() => {
    feed = [];
    months = [];
    const api = {
      getCommunityEventsFeed: (communityId: string, page: number, pageSize: number) => {
        const answer = new Subject<CommunityEventsFeedAnswer>();
        feed.push({ communityId, page, pageSize, answer });
        return answer;
      },
      getCommunityEventsForMonth: (communityId: string, year: number, month: number) => {
        const answer = new Subject<CommunityEventsMonthAnswer>();
        months.push({ communityId, year, month, answer });
        return answer;
      },
    };
    TestBed.configureTestingModule({ providers: [CommunityEventsState, { provide: EventsApi, useValue: api }] });
    state = TestBed.inject(CommunityEventsState);
  });

  function answer<T>(subject: Subject<T>, value: T): Promise<unknown> {
    subject.next(value);
    subject.complete();
    return settled();
  }

  describe('list paging', () => {
    it('asks for nothing when the first page already holds eventCount', async () => {
      state.reset('c1', events('e', 20), 20);
      await state.loadMore();
      expect(feed).toEqual([]);
      expect(state.canLoadMore()).toBe(false);
    });

    it('pages by 20, skips listed events, and stops at eventCount even while the server says more', async () => {
      state.reset('c1', events('e', 20), 25);
      void state.loadMore();
      void state.loadMore();
      expect(feed.map(({ communityId, page, pageSize }) => [communityId, page, pageSize])).toEqual([['c1', 2, 20]]);
      // An event moved up meanwhile comes again on page 2.
      await answer(feed[0]!.answer, { success: true, events: [...events('e', 20).slice(19), ...events('f', 5)], hasMore: true });
      expect(state.events().map((event) => event.id)).toEqual([...events('e', 20), ...events('f', 5)].map((event) => event.id));
      expect(state.canLoadMore()).toBe(false);
    });

    it('ends loading on a failure and tries the same page again', async () => {
      state.reset('c1', events('e', 20), 60);
      void state.loadMore();
      feed[0]!.answer.error(new HttpErrorResponse({ status: 500 }));
      await settled();
      expect(state.loadingMore()).toBe(false);
      expect(state.events().length).toBe(20);
      void state.loadMore();
      expect(feed[1]!.page).toBe(2);
    });

    it('drops a page that arrives for a community no longer shown', async () => {
      state.reset('c1', events('e', 20), 60);
      void state.loadMore();
      state.reset('c2', events('g', 3), 3);
      await answer(feed[0]!.answer, { success: true, events: events('f', 20), hasMore: true });
      expect(state.events().map((event) => event.id)).toEqual(['g1', 'g2', 'g3']);
      expect(state.loadingMore()).toBe(false);
      expect(state.canLoadMore()).toBe(false);
    });
  });

  describe('month view', () => {
    it('defers the month asked for before the community arrives, then loads it with the month counted from 1', async () => {
      state.requestView('month', 2025, 11);
      expect(months).toEqual([]);
      state.reset('c1', [], 0);
      expect(months.map(({ communityId, year, month }) => [communityId, year, month])).toEqual([['c1', 2025, 12]]);
      expect(state.monthLoading()).toBe(true);
      await answer(months[0]!.answer, { success: true, events: events('d', 2, '2025-12-05T15:00:00Z') });
      expect(state.monthLoading()).toBe(false);
      expect(state.monthEvents().length).toBe(2);
    });

    it('wraps over year ends both ways and clears the picked day', () => {
      state.reset('c1', [], 0);
      state.requestView('month', 2025, 11);
      state.selectDay(5);
      state.nextMonth();
      expect([state.calendarYear(), state.calendarMonth(), state.selectedDay()]).toEqual([2026, 0, null]);
      state.previousMonth();
      state.previousMonth();
      expect([state.calendarYear(), state.calendarMonth()]).toEqual([2025, 10]);
      expect(months.map(({ year, month }) => `${year}-${month}`)).toEqual(['2025-12', '2026-1', '2025-12', '2025-11']);
    });

    it('applies only the answer for the month on display', async () => {
      state.reset('c1', [], 0);
      state.requestView('month', 2025, 11);
      state.nextMonth();
      await answer(months[0]!.answer, { success: true, events: events('december', 1, '2025-12-05T15:00:00Z') });
      expect(state.monthEvents()).toEqual([]);
      expect(state.monthLoading()).toBe(true);
      await answer(months[1]!.answer, { success: true, events: events('january', 1, '2026-01-05T15:00:00Z') });
      expect(state.monthEvents().map((event) => event.id)).toEqual(['january1']);
      expect(state.monthLoading()).toBe(false);
    });

    it('keeps the month across communities and drops the old community\'s answer', async () => {
      state.reset('c1', [], 0);
      state.requestView('month', 2026, 2);
      state.reset('c2', [], 0);
      await answer(months[0]!.answer, { success: true, events: events('old', 1, '2026-03-05T15:00:00Z') });
      expect(state.monthEvents()).toEqual([]);
      expect(months[1]).toMatchObject({ communityId: 'c2', year: 2026, month: 3 });
    });

    it('switching views clears the day; going back to list asks for no month', () => {
      state.reset('c1', [], 0);
      state.setView('month');
      state.selectDay(9);
      state.selectDay(9);
      expect(state.selectedDay()).toBeNull();
      state.selectDay(9);
      state.setView('list');
      expect(state.selectedDay()).toBeNull();
      expect(months.length).toBe(1);
    });

    it('lists the picked day\'s events by local date', async () => {
      state.reset('c1', [], 0);
      state.requestView('month', 2026, 2);
      const local = (day: number, hour: number) => new Date(2026, 2, day, hour).toISOString();
      await answer(months[0]!.answer, {
        success: true,
        events: [
          { id: 'a', title: 'a', eventDateUtc: local(5, 9), isFree: true },
          { id: 'b', title: 'b', eventDateUtc: local(6, 9), isFree: true },
          { id: 'c', title: 'c', eventDateUtc: local(5, 23), isFree: false },
        ],
      });
      state.selectDay(5);
      expect(state.selectedDayEvents().map((event) => event.id)).toEqual(['a', 'c']);
    });
  });
});
