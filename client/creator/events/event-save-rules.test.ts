import { createEventBody, EventForm, eventStart, seriesEnd, updateEventBody } from './event-save-rules';

const FORM: EventForm = {
  title: '  Market open  ',
  description: '<p>Live</p>',
  date: '2027-03-01',
  time: '09:30',
  recurrenceType: 0,
  until: '',
  isFree: true,
  planIds: [],
  price: null,
  sendEmail: true,
};

describe('event saves', () => {
  beforeAll(() => vi.stubEnv('TZ', 'America/New_York'));
  afterAll(() => vi.unstubAllEnvs());

  it.each([
    ['a blank title', { title: '   ' }, 'Title is required'],
    ['no date', { date: '' }, 'Event date is required'],
    ['no time', { time: '' }, 'Event time is required'],
    ['no access choice', { isFree: null }, 'Please select an access level'],
    ['a price below 50 cents', { price: 0.49 }, 'One-time purchase price must be at least $0.50'],
    ['a time the clocks skip', { date: '2027-03-14', time: '02:30' }, 'That time does not exist on this day in your time zone (the clocks move forward). Please choose another time'],
  ] as const)('refuses %s', (_label, change: Partial<EventForm>, problem) => {
    expect(eventStart({ ...FORM, ...change })).toEqual({ ok: false, problem });
  });

  it('checks in order: a blank title comes before a missing date', () => {
    expect(eventStart({ ...FORM, title: '', date: '' })).toEqual({ ok: false, problem: 'Title is required' });
  });

  it.each([
    ['no Until date', '', '10:00', 'End date is required for recurring events'],
    ['an Until day before the first date', '2027-02-28', '10:00', 'Recurrence end date must be after the event date'],
    ['the same day, starting at 23:59', '2027-03-01', '23:59', 'Recurrence end date must be after the event date'],
  ])('a series with %s is refused', (_label, until, time, problem) => {
    const start = eventStart({ ...FORM, time });
    expect(start.ok && seriesEnd(until, start.start)).toEqual({ ok: false, problem });
  });

  it('a series ending on its first day is accepted when it starts before 23:59', () => {
    const start = eventStart(FORM);
    expect(start.ok && seriesEnd('2027-03-01', start.start)).toEqual({ ok: true, end: new Date('2027-03-02T04:59:00.000Z') });
  });

  it('a single new event sends its start in UTC and no end', () => {
    const start = eventStart(FORM);
    expect(start.ok && createEventBody(FORM, start.start, null)).toEqual({
      title: 'Market open',
      description: '<p>Live</p>',
      eventDateUtc: '2027-03-01T14:30:00.000Z',
      isFree: true,
      planIds: [],
      oneTimePurchasePrice: null,
      recurrenceType: 0,
      sendEmailNotification: true,
    });
  });

  it('a new weekly event sends the end of its Until day; paid access keeps its plans and price', () => {
    const form: EventForm = { ...FORM, recurrenceType: 2, until: '2027-04-01', isFree: false, planIds: ['pro'], price: 12.5, sendEmail: false };
    const start = eventStart(form);
    const end = start.ok ? seriesEnd(form.until, start.start) : null;
    const body = start.ok && end?.ok ? createEventBody(form, start.start, end.end) : null;
    expect(body).toMatchObject({
      eventDateUtc: '2027-03-01T14:30:00.000Z',
      recurrenceType: 2,
      // New York is on summer time by April: 23:59 there is 03:59 UTC the next day.
      recurrenceEndDateUtc: '2027-04-02T03:59:00.000Z',
      isFree: false,
      planIds: ['pro'],
      oneTimePurchasePrice: 12.5,
      sendEmailNotification: false,
    });
  });

  it('an update carries its scope and neither repetition nor end; free access drops chosen plans', () => {
    const form: EventForm = { ...FORM, recurrenceType: 2, until: '2027-04-01', planIds: ['pro'] };
    const start = eventStart(form);
    const body = start.ok ? updateEventBody(form, start.start, 'series') : null;
    expect(body).toEqual({
      title: 'Market open',
      description: '<p>Live</p>',
      eventDateUtc: '2027-03-01T14:30:00.000Z',
      isFree: true,
      planIds: [],
      oneTimePurchasePrice: null,
      sendEmailNotification: true,
      updateScope: 'series',
    });
  });
});
