import { localDateValue, localDayEnd, localInputValues, localMoment, localTimeValue } from './local-date-time';

/** What the case is, local date, local time, the UTC instant. */
type Case = [string, string, string, string];
interface ZoneTable {
  zone: string;
  cases: Case[];
  /** A local date and a time its clocks skip. */
  gap: [string, string];
}

// Node reads TZ again whenever it is assigned, so each zone is set before any Date is made.
const ZONES: ZoneTable[] = [
  {
    zone: 'Europe/Berlin',
    cases: [
      ['a winter time', '2027-01-15', '09:30', '2027-01-15T08:30:00.000Z'],
      ['the last minute before the clocks go forward', '2027-03-28', '01:59', '2027-03-28T00:59:00.000Z'],
      ['the first minute after', '2027-03-28', '03:00', '2027-03-28T01:00:00.000Z'],
      ['a summer time', '2027-07-01', '18:00', '2027-07-01T16:00:00.000Z'],
      ['a time that happens twice, as its first occurrence', '2027-10-31', '02:30', '2027-10-31T00:30:00.000Z'],
    ],
    gap: ['2027-03-28', '02:30'],
  },
  {
    zone: 'America/New_York',
    cases: [
      ['a winter time', '2027-03-13', '09:30', '2027-03-13T14:30:00.000Z'],
      ['a summer time the day after the change', '2027-03-15', '09:30', '2027-03-15T13:30:00.000Z'],
      ['midnight', '2027-11-07', '00:00', '2027-11-07T04:00:00.000Z'],
    ],
    gap: ['2027-03-14', '02:15'],
  },
];

describe.each(ZONES)('local dates and times in $zone', ({ zone, cases, gap }) => {
  beforeAll(() => vi.stubEnv('TZ', zone));
  afterAll(() => vi.unstubAllEnvs());

  it.each(cases)('%s goes to UTC and back', (_label, date, time, utc) => {
    const moment = localMoment(date, time);
    expect(moment.ok && moment.moment.toISOString()).toBe(utc);
    expect(localInputValues(utc)).toEqual({ date, time });
    const back = new Date(utc);
    expect([localDateValue(back), localTimeValue(back)]).toEqual([date, time]);
  });

  it('refuses a time the clocks skip rather than moving it', () => {
    expect(localMoment(gap[0], gap[1])).toEqual({ ok: false, reason: 'skipped' });
  });

  it('ends a day at 23:59 local time, on the day of a change too', () => {
    const end = localDayEnd(gap[0])!;
    expect([localDateValue(end), localTimeValue(end)]).toEqual([gap[0], '23:59']);
  });
});

describe('unreadable inputs', () => {
  it.each([
    ['', '10:00'],
    ['2027-01-05', ''],
    ['2027-02-30', '10:00'],
    ['2027-13-01', '10:00'],
    ['2027-01-05', '24:00'],
    ['5 Jan', '10:00'],
  ])('%j %j', (date, time) => {
    expect(localMoment(date, time)).toEqual({ ok: false, reason: 'unreadable' });
  });

  it('gives empty inputs for a missing or unreadable instant', () => {
    expect(localInputValues(null)).toEqual({ date: '', time: '' });
    expect(localInputValues('soon')).toEqual({ date: '', time: '' });
  });
});
