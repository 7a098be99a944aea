import {
  calendarDayLabel,
  calendarMonthLabel,
  eventCardDateTime,
  eventCountdown,
  eventDetailDate,
  eventFullDateTime,
  eventListBadge,
  eventMonthShort,
  eventPageBadge,
  eventsByDay,
  eventsOnDay,
  monthGrid,
} from './event-time';

const ZONES = ['UTC', 'America/New_York', 'Pacific/Auckland'] as const;
type Zone = (typeof ZONES)[number];

const MINUTE = 60 * 1000;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;

/** A local wall-clock moment: year, month 0–11, day, hour, minute. Built inside the test, after the zone is set. */
type Local = readonly [number, number, number, number, number];
const local = ([year, month, day, hour, minute]: Local) => new Date(year, month, day, hour, minute);

describe.each(ZONES)('event times in %s', (zone: Zone) => {
  // Node reads TZ again whenever it is assigned.
  beforeAll(() => {
    vi.stubEnv('TZ', zone);
  });
  afterAll(() => {
    vi.unstubAllEnvs();
  });

  it('runs in the zone it names', () => {
    expect(Intl.DateTimeFormat().resolvedOptions().timeZone).toBe(zone);
  });

  describe('list badge by local calendar days', () => {
    it.each<[string, Local, Local, string]>([
      ['one minute ago', [2025, 2, 5, 12, 0], [2025, 2, 5, 11, 59], 'Past'],
      ['59 minutes ahead', [2025, 2, 5, 12, 0], [2025, 2, 5, 12, 59], 'Starting Soon'],
      ['exactly one hour ahead', [2025, 2, 5, 12, 0], [2025, 2, 5, 13, 0], 'Starting Soon'],
      ['later today', [2025, 2, 5, 0, 10], [2025, 2, 5, 23, 50], 'Today'],
      ['tomorrow at 00:30, 90 minutes ahead', [2025, 2, 5, 23, 0], [2025, 2, 6, 0, 30], 'Tomorrow'],
      ['seven days ahead', [2025, 2, 5, 12, 0], [2025, 2, 12, 23, 0], 'This Week'],
      ['eight days ahead', [2025, 2, 5, 12, 0], [2025, 2, 13, 0, 30], 'Upcoming'],
      ['tomorrow across a year end', [2025, 11, 31, 20, 0], [2026, 0, 1, 9, 0], 'Tomorrow'],
      // Days of 23 hours: spring forward in New York (8 March) and Auckland (27 September).
      ['tomorrow after the New York spring day', [2026, 2, 8, 12, 0], [2026, 2, 9, 12, 0], 'Tomorrow'],
      ['eight days over the New York spring day', [2026, 2, 7, 12, 0], [2026, 2, 15, 12, 0], 'Upcoming'],
      ['tomorrow after the Auckland spring day', [2026, 8, 27, 12, 0], [2026, 8, 28, 12, 0], 'Tomorrow'],
      ['eight days over the Auckland spring day', [2026, 8, 26, 12, 0], [2026, 9, 4, 12, 0], 'Upcoming'],
      // Days of 25 hours: fall back in New York (1 November) and Auckland (5 April).
      ['seven days over the New York autumn day', [2026, 9, 31, 0, 30], [2026, 10, 7, 23, 30], 'This Week'],
      ['today on the Auckland autumn day', [2026, 3, 5, 0, 30], [2026, 3, 5, 23, 30], 'Today'],
    ])('%s', (_label, now, start, badge) => {
      expect(eventListBadge(local(start).toISOString(), local(now))).toBe(badge);
    });

    it('gives no badge for an unreadable time', () => {
      expect(eventListBadge('soon', new Date())).toBeNull();
    });
  });

  describe('event page badge and countdown by elapsed time', () => {
    it.each<[string, number, string, string | null]>([
      ['one minute ago', -MINUTE, 'Past Event', null],
      ['right now', 0, 'Starting Soon', null],
      ['30 seconds ahead', 30 * 1000, 'Starting Soon', 'in 0 minutes'],
      ['one minute ahead', MINUTE, 'Starting Soon', 'in 1 minute'],
      ['five minutes and 59 seconds ahead', 5 * MINUTE + 59 * 1000, 'Starting Soon', 'in 5 minutes'],
      ['one hour ahead', HOUR, 'Starting Soon', 'in 1 hour'],
      ['90 minutes ahead', 90 * MINUTE, 'Today', 'in 1 hour'],
      ['23 hours 59 minutes ahead', DAY - MINUTE, 'Today', 'in 23 hours'],
      ['24 hours ahead', DAY, 'Today', 'in 1 day'],
      ['30 hours ahead', 30 * HOUR, 'Tomorrow', 'in 1 day'],
      ['48 hours ahead', 2 * DAY, 'Tomorrow', 'in 2 days'],
      ['49 hours ahead', 49 * HOUR, 'This Week', 'in 2 days'],
      ['seven days ahead', 7 * DAY, 'This Week', 'in 7 days'],
      ['seven days and a minute ahead', 7 * DAY + MINUTE, 'Upcoming', 'in 7 days'],
      ['29 days ahead', 29 * DAY, 'Upcoming', 'in 29 days'],
      ['30 days ahead', 30 * DAY, 'Upcoming', 'in 1 month'],
      ['45 days ahead', 45 * DAY, 'Upcoming', 'in 1 month'],
      ['61 days ahead', 61 * DAY, 'Upcoming', 'in 2 months'],
    ])('%s', (_label, ahead, badge, countdown) => {
      const now = local([2026, 2, 7, 12, 0]);
      const start = new Date(now.getTime() + ahead).toISOString();
      expect(eventPageBadge(start, now)).toBe(badge);
      expect(eventCountdown(start, now)).toBe(countdown);
    });

    it('counts real hours over the spring-forward night, not wall-clock ones', () => {
      const now = local([2026, 2, 7, 12, 0]);
      const start = local([2026, 2, 8, 11, 30]).toISOString();
      expect(eventPageBadge(start, now)).toBe('Today');
      expect(eventCountdown(start, now)).toBe(zone === 'America/New_York' ? 'in 22 hours' : 'in 23 hours');
    });
  });

  describe('date texts in local time', () => {
    const TEXTS: Record<Zone, { short: string; card: string; full: string; detail: string }> = {
      UTC: { short: 'DEC', card: 'Tue, Dec 1, 2026 at 2:05 AM', full: 'Tuesday, December 1, 2026 at 2:05 AM', detail: 'Tuesday, Dec 1, 2026' },
      'America/New_York': { short: 'NOV', card: 'Mon, Nov 30, 2026 at 9:05 PM', full: 'Monday, November 30, 2026 at 9:05 PM', detail: 'Monday, Nov 30, 2026' },
      'Pacific/Auckland': { short: 'DEC', card: 'Tue, Dec 1, 2026 at 3:05 PM', full: 'Tuesday, December 1, 2026 at 3:05 PM', detail: 'Tuesday, Dec 1, 2026' },
    };

    it('writes the card, hero and detail dates of one instant', () => {
      const start = new Date('2026-12-01T02:05:00Z');
      const expected = TEXTS[zone];
      expect(eventMonthShort(start)).toBe(expected.short);
      expect(eventCardDateTime(start)).toBe(expected.card);
      expect(eventFullDateTime(start)).toBe(expected.full);
      expect(eventDetailDate(start)).toBe(expected.detail);
    });

    it('names calendar months and days', () => {
      expect(calendarMonthLabel(2025, 11)).toBe('December 2025');
      expect(calendarDayLabel(2025, 11, 5)).toBe('December 5, 2025');
      expect(calendarDayLabel(2026, 0, 1)).toBe('January 1, 2026');
    });
  });

  describe('month grid from local dates', () => {
    it.each<[string, number, number, number, number]>([
      ['a month starting on Saturday', 2026, 7, 6, 31],
      ['a month starting on Sunday', 2026, 1, 0, 28],
      ['a leap February', 2028, 1, 2, 29],
      ['December before a year end', 2025, 11, 1, 31],
      ['January after it', 2027, 0, 5, 31],
      ['the New York spring month', 2026, 2, 0, 31],
      ['the New York autumn month', 2026, 10, 0, 30],
      ['the Auckland autumn month', 2026, 3, 3, 30],
      ['the Auckland spring month', 2026, 8, 2, 30],
    ])('%s', (_label, year, month, blanks, length) => {
      const grid = monthGrid(year, month);
      expect(grid.leadingBlanks).toBe(blanks);
      expect(grid.days.map((cell) => cell.day)).toEqual(Array.from({ length }, (_, index) => index + 1));
      for (const cell of grid.days) {
        expect([cell.date.getFullYear(), cell.date.getMonth(), cell.date.getDate(), cell.date.getHours()]).toEqual([year, month, cell.day, 0]);
      }
    });
  });

  describe('events of a day by local year, month and day', () => {
    // A December answer: UTC December with 14 hours on either side, as the server sends it.
    const ANSWER = [
      { title: 'early margin', eventDateUtc: '2026-11-30T12:00:00Z' },
      { title: 'first night', eventDateUtc: '2026-12-01T02:00:00Z' },
      { title: 'fifth', eventDateUtc: '2026-12-05T15:00:00Z' },
      { title: 'new year eve', eventDateUtc: '2026-12-31T20:00:00Z' },
      { title: 'late margin', eventDateUtc: '2027-01-01T10:00:00Z' },
    ];
    // A November event on the 5th must not land on 5 December.
    const STRAY = { title: 'november fifth', eventDateUtc: '2026-11-05T15:00:00Z' };

    const PLACED: Record<Zone, Record<number, string[]>> = {
      UTC: { 1: ['first night'], 5: ['fifth'], 31: ['new year eve'] },
      'America/New_York': { 5: ['fifth'], 31: ['new year eve'] },
      'Pacific/Auckland': { 1: ['early margin', 'first night'], 6: ['fifth'] },
    };

    it('places each event on its own local day of the month shown', () => {
      const placed: Record<number, string[]> = {};
      for (const cell of monthGrid(2026, 11).days) {
        const titles = eventsOnDay([...ANSWER, STRAY], 2026, 11, cell.day).map((event) => event.title);
        if (titles.length) placed[cell.day] = titles;
      }
      expect(placed).toEqual(PLACED[zone]);
      const byDay = eventsByDay([...ANSWER, STRAY], 2026, 11);
      expect(Object.fromEntries([...byDay].map(([day, events]) => [day, events.map((event) => event.title)]))).toEqual(PLACED[zone]);
    });

    it('finds an evening event of New York on 30 November only there', () => {
      const onNovember30 = eventsOnDay(ANSWER, 2026, 10, 30).map((event) => event.title);
      expect(onNovember30.includes('first night')).toBe(zone === 'America/New_York');
    });
  });
});
