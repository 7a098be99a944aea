import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { after, before, describe, test } from 'node:test';
import { demoCommunities, demoEvents, demoPastMarketRecaps, demoPlans, demoWeeklyMarketReviewOccurrences } from '../src/db/demo-ids.js';
import { expandSeries } from '../src/events/event-series.js';
import { buildRouter } from '../src/sandbox-server.js';
import { demoPeople } from './support/demo-people.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

type Person = 'mia' | 'caleb' | 'nora' | 'priya';
const { as, session } = demoPeople<Person>(() => box, { mia: demo.member, caleb: demo.creator, nora: demo.owner, priya: 'priya@nestwick.test' });

const { marketMinds, trailRunners } = demoCommunities;
const events = `/community/${marketMinds}/events`;

const eventBody = (changes: Record<string, unknown> = {}) => ({
  title: 'Earnings Night',
  description: '<p>Live.</p>',
  eventDateUtc: '2031-03-01T18:00:00.000Z',
  isFree: true,
  planIds: [],
  oneTimePurchasePrice: null,
  recurrenceType: 0,
  sendEmailNotification: false,
  ...changes,
});

async function created(changes: Record<string, unknown> = {}, base = events, person: Person = 'caleb'): Promise<Record<string, any>> {
  const answer = await as(person, 'POST', base, eventBody(changes));
  assert.equal(answer.status, 201, answer.body.message);
  return answer.body.event;
}

const editorEvent = async (id: string) => (await as('caleb', 'GET', `${events}/${id}`)).body.event as Record<string, any>;
const series = (groupId: string) =>
  box.sandbox.services.events.seriesOf(groupId).map((row) => ({ id: row.id, at: row.event_date_utc, title: row.title, isFree: row.is_free, count: row.series_count }));

describe('series expansion', () => {
  const cases: [string, string, number, string, string[] | number | null][] = [
    ['does not repeat', '2030-01-10T09:00:00.000Z', 0, '2030-12-31T00:00:00.000Z', ['2030-01-10T09:00:00.000Z']],
    ['daily, end inclusive', '2030-01-10T09:00:00.000Z', 1, '2030-01-12T09:00:00.000Z', ['2030-01-10T09:00:00.000Z', '2030-01-11T09:00:00.000Z', '2030-01-12T09:00:00.000Z']],
    ['weekly until a date later in the week', '2030-01-07T23:30:00.000Z', 2, '2030-01-25T22:59:00.000Z', ['2030-01-07T23:30:00.000Z', '2030-01-14T23:30:00.000Z', '2030-01-21T23:30:00.000Z']],
    ['weekly until the same day before the start time', '2030-01-07T23:30:00.000Z', 2, '2030-01-07T23:59:00.000Z', ['2030-01-07T23:30:00.000Z']],
    [
      'monthly on the 31st falls on each month\'s last day',
      '2030-01-31T15:00:00.000Z',
      3,
      '2030-05-31T15:00:00.000Z',
      ['2030-01-31T15:00:00.000Z', '2030-02-28T15:00:00.000Z', '2030-03-31T15:00:00.000Z', '2030-04-30T15:00:00.000Z', '2030-05-31T15:00:00.000Z'],
    ],
    ['monthly on the 29th in a leap year', '2032-01-29T08:00:00.000Z', 3, '2032-03-01T00:00:00.000Z', ['2032-01-29T08:00:00.000Z', '2032-02-29T08:00:00.000Z']],
    ['yearly from 29 February', '2032-02-29T12:00:00.000Z', 4, '2036-03-01T00:00:00.000Z', ['2032-02-29T12:00:00.000Z', '2033-02-28T12:00:00.000Z', '2034-02-28T12:00:00.000Z', '2035-02-28T12:00:00.000Z', '2036-02-29T12:00:00.000Z']],
    ['daily, exactly 500', '2030-01-01T10:00:00.000Z', 1, '2031-05-15T10:00:00.000Z', 500],
    ['daily, 501 is past the cap', '2030-01-01T10:00:00.000Z', 1, '2031-05-16T10:00:00.000Z', null],
    ['daily for twenty years', '2030-01-01T10:00:00.000Z', 1, '2050-01-01T10:00:00.000Z', null],
  ];
  for (const [name, first, type, end, expected] of cases) {
    test(name, () => {
      const dates = expandSeries(new Date(first), type, new Date(end));
      if (typeof expected === 'number') assert.equal(dates?.length, expected);
      else assert.deepEqual(dates?.map((date) => date.toISOString()) ?? null, expected);
    });
  }
});

describe('rights on the event editor', () => {
  test('a plain member and other communities\' admins get 403 on every editor operation', async () => {
    const event = await created();
    const operations: [string, string, unknown][] = [
      ['GET', events, undefined],
      ['POST', events, eventBody()],
      ['PUT', `${events}/${event.id}`, eventBody()],
      ['DELETE', `${events}/${event.id}`, undefined],
      ['DELETE', `${events}/${event.id}?scope=series`, undefined],
    ];
    for (const [method, path, body] of operations) {
      for (const person of ['mia', 'nora', 'priya'] as const) {
        const answer = await as(person, method, path, body);
        assert.equal(answer.status, 403, `${person} ${method} ${path}`);
      }
    }
    // A member reads the event as members do, without the editor's fields.
    const read = (await as('mia', 'GET', `${events}/${event.id}`)).body.event;
    assert.deepEqual(['planIds' in read, 'oneTimePurchasePrice' in read], [false, false]);
    assert.equal((await editorEvent(event.id)).title, 'Earnings Night');
  });

  test("another community's event under this community is not found", async () => {
    const theirs = await created({}, `/community/${trailRunners}/events`, 'nora');
    for (const [method, body] of [['PUT', eventBody()], ['DELETE', undefined]] as const) {
      assert.equal((await as('caleb', method, `${events}/${theirs.id}`, body)).status, 404);
    }
    assert.equal((await as('caleb', 'PUT', `${events}/${randomUUID()}`, eventBody())).status, 404);
    assert.equal((await as('nora', 'GET', `/community/${trailRunners}/events/${theirs.id}`)).body.event.title, 'Earnings Night');
  });
});

describe('creating and editing events', () => {
  test('bad bodies are refused with their reasons', async () => {
    const cases: [Record<string, unknown>, RegExp][] = [
      [{ title: '  ' }, /Title is required/],
      [{ title: 'x'.repeat(300) }, /at most 200/],
      [{ eventDateUtc: '' }, /Event date is required/],
      [{ eventDateUtc: '2031-02-30T10:00' }, /ISO 8601/],
      [{ recurrenceType: 5, recurrenceEndDateUtc: '2031-04-01T00:00:00Z' }, /recurrenceType/],
      [{ recurrenceType: 2 }, /End date is required for recurring events/],
      [{ recurrenceType: 2, recurrenceEndDateUtc: '2031-02-28T00:00:00Z' }, /must be after the event date/],
      [{ recurrenceType: 1, recurrenceEndDateUtc: '2051-03-01T18:00:00Z' }, /at most 500 events/],
      [{ isFree: false, planIds: [demoPlans.marketMindsFree] }, /paid plans of this community/],
      [{ isFree: false, planIds: [demoPlans.indieSoundLabFree] }, /paid plans of this community/],
      [{ oneTimePurchasePrice: 0.1 }, /at least \$0\.50/],
    ];
    for (const [changes, message] of cases) {
      const answer = await as('caleb', 'POST', events, eventBody(changes));
      assert.equal(answer.status, 400, JSON.stringify(changes));
      assert.match(answer.body.message, message);
    }
    assert.equal((await as('caleb', 'POST', events, eventBody({ title: '🎉'.repeat(200) }))).status, 201, 'emoji count once');
    const event = await created();
    assert.equal((await as('caleb', 'PUT', `${events}/${event.id}`, eventBody({ updateScope: 'everything' }))).status, 400);
  });

  test('a paid, priced event keeps its plans and price for the editor', async () => {
    const event = await created({ isFree: false, planIds: [demoPlans.proInvestor], oneTimePurchasePrice: 12.5 });
    const read = await editorEvent(event.id);
    assert.deepEqual([read.isFree, read.planIds, read.oneTimePurchasePrice, read.recurrenceType, 'seriesCount' in read], [false, [demoPlans.proInvestor], 12.5, 0, false]);
    await as('caleb', 'PUT', `${events}/${event.id}`, eventBody({ isFree: true }));
    const free = await editorEvent(event.id);
    assert.deepEqual([free.isFree, free.planIds, free.oneTimePurchasePrice], [true, [], null]);
  });

  test('a weekly series is stored as its occurrences; single and series updates', async () => {
    const first = await created({ title: 'Desk Hour', eventDateUtc: '2031-01-06T15:00:00.000Z', recurrenceType: 2, recurrenceEndDateUtc: '2031-02-03T23:59:00.000Z' });
    const read = await editorEvent(first.id);
    assert.deepEqual([read.seriesCount, read.recurrenceType, read.recurrenceEndDateUtc], [5, 2, '2031-02-03T23:59:00.000Z']);
    const occurrences = series(read.recurrenceGroupId);
    assert.deepEqual(
      occurrences.map((o) => o.at),
      ['2031-01-06T15:00:00.000Z', '2031-01-13T15:00:00.000Z', '2031-01-20T15:00:00.000Z', '2031-01-27T15:00:00.000Z', '2031-02-03T15:00:00.000Z'],
    );
    const listed = (await as('caleb', 'GET', `${events}?search=Desk%20Hour&filter=upcoming`)).body;
    assert.equal(listed.totalCount, 5);
    assert.ok(listed.events.every((event: { recurrenceGroupId: string }) => event.recurrenceGroupId === read.recurrenceGroupId));

    const third = occurrences[2]!;
    const single = await as('caleb', 'PUT', `${events}/${third.id}`, eventBody({ title: 'Desk Hour (moved)', eventDateUtc: '2031-01-21T15:00:00.000Z', updateScope: 'single' }));
    assert.equal(single.status, 200, single.body.message);
    assert.deepEqual(series(read.recurrenceGroupId).map((o) => [o.title, o.at]).slice(1, 4), [
      ['Desk Hour', '2031-01-13T15:00:00.000Z'],
      ['Desk Hour (moved)', '2031-01-21T15:00:00.000Z'],
      ['Desk Hour', '2031-01-27T15:00:00.000Z'],
    ]);

    // Moving the series an hour later moves every occurrence an hour; texts and access go to all.
    const second = occurrences[1]!;
    const whole = await as('caleb', 'PUT', `${events}/${second.id}`, eventBody({
      title: 'Desk Hour Live',
      eventDateUtc: '2031-01-13T16:00:00.000Z',
      isFree: false,
      planIds: [demoPlans.proInvestor],
      oneTimePurchasePrice: 5,
      updateScope: 'series',
    }));
    assert.equal(whole.status, 200, whole.body.message);
    const after = series(read.recurrenceGroupId);
    assert.deepEqual(after.map((o) => o.at), ['2031-01-06T16:00:00.000Z', '2031-01-13T16:00:00.000Z', '2031-01-21T16:00:00.000Z', '2031-01-27T16:00:00.000Z', '2031-02-03T16:00:00.000Z']);
    assert.ok(after.every((o) => o.title === 'Desk Hour Live' && o.isFree === 0));
    for (const o of after) {
      const edited = await editorEvent(o.id);
      assert.deepEqual([edited.planIds, edited.oneTimePurchasePrice], [[demoPlans.proInvestor], 5]);
    }
  });

  test('deleting one occurrence leaves the rest counted; deleting the series removes them all', async () => {
    const first = await created({ title: 'Morning Brief', eventDateUtc: '2031-06-02T12:00:00.000Z', recurrenceType: 1, recurrenceEndDateUtc: '2031-06-05T23:00:00.000Z' });
    const groupId = (await editorEvent(first.id)).recurrenceGroupId;
    const [, second, third] = series(groupId);
    const one = await as('caleb', 'DELETE', `${events}/${second!.id}`);
    assert.equal(one.status, 200);
    assert.deepEqual(series(groupId).map((o) => o.count), [3, 3, 3]);
    assert.equal((await editorEvent(third!.id)).seriesCount, 3);
    const all = await as('caleb', 'DELETE', `${events}/${third!.id}?scope=series`);
    assert.deepEqual([all.status, all.body.deletedCount], [200, 3]);
    assert.deepEqual(series(groupId), []);
    assert.equal((await as('caleb', 'GET', `${events}/${first.id}`)).status, 404);
    assert.equal((await as('caleb', 'DELETE', `${events}/${first.id}?scope=whole`)).status, 404);
  });

  test('500 occurrences are accepted in one save', async () => {
    const first = await created({ title: 'Tape Reading', eventDateUtc: '2032-01-01T10:00:00.000Z', recurrenceType: 1, recurrenceEndDateUtc: '2033-05-14T10:00:00.000Z' });
    assert.equal((await editorEvent(first.id)).seriesCount, 500);
  });
});

describe('e-mail about events', () => {
  const aboutEvent = async (title: string) =>
    box.sandbox.services.db.prepare('SELECT to_email AS "to", subject FROM sent_emails WHERE subject = ? ORDER BY id').all(`Market Minds: ${title}`) as { to: string; subject: string }[];

  test('one e-mail per asking save, a whole series included; members who turned event e-mails off get none', async () => {
    const mia = await session('mia');
    const off = await as('mia', 'PUT', `/community/${marketMinds}/email-preferences`, { postEmailsEnabled: true, eventEmailsEnabled: false });
    assert.equal(off.status, 200, off.body.message);
    const used = box.sandbox.services.emailQuota.status(marketMinds).used;

    const event = await created({ title: 'Dividend Day', recurrenceType: 2, recurrenceEndDateUtc: '2031-04-01T00:00:00.000Z', sendEmailNotification: true });
    const first = await aboutEvent('Dividend Day');
    assert.ok(first.length > 0);
    assert.equal(new Set(first.map((mail) => mail.to)).size, first.length, 'one mail to each member for the whole series');
    assert.equal(first.some((mail) => mail.to === demo.member), false, `${mia.userId} turned event mails off`);
    assert.equal(first.some((mail) => mail.to === demo.creator), false, 'the sender is not mailed');
    assert.equal(box.sandbox.services.emailQuota.status(marketMinds).used, used + 1);

    await as('caleb', 'PUT', `${events}/${event.id}`, eventBody({ title: 'Dividend Day', updateScope: 'series', sendEmailNotification: false }));
    assert.equal((await aboutEvent('Dividend Day')).length, first.length, 'a save that does not ask sends nothing');
    await as('caleb', 'PUT', `${events}/${event.id}`, eventBody({ title: 'Dividend Day', updateScope: 'series', sendEmailNotification: true }));
    assert.equal((await aboutEvent('Dividend Day')).length, first.length * 2);

    box.sandbox.services.emailQuota.setUsed(marketMinds, 6);
    const spent = await as('caleb', 'POST', events, eventBody({ title: 'Quota Night', sendEmailNotification: true }));
    assert.equal(spent.status, 201);
    assert.match(spent.body.message, /daily e-mail limit/);
    assert.deepEqual(await aboutEvent('Quota Night'), []);
  });
});

describe('routing', () => {
  test('the literal event paths win over their :eventId twin', () => {
    const router = buildRouter(box.sandbox.services);
    const id = randomUUID();
    const cases: [string, string, string][] = [
      ['GET', `${events}/feed`, '/community/:communityId/events/feed'],
      ['GET', `${events}/month`, '/community/:communityId/events/month'],
      ['GET', `${events}/${id}`, '/community/:communityId/events/:eventId'],
      ['PUT', `${events}/${id}`, '/community/:communityId/events/:eventId'],
      ['DELETE', `${events}/${id}`, '/community/:communityId/events/:eventId'],
    ];
    for (const [method, path, pattern] of cases) {
      const match = router.match(method, path);
      assert.equal(match.kind === 'found' ? match.route.pattern : match.kind, pattern, `${method} ${path}`);
    }
  });
});

describe('the demo', () => {
  test('the Weekly Market Review is a real weekly series of 12; the recaps are past; the workshop is paid and priced', async () => {
    const read = await editorEvent(demoEvents.weeklyMarketReview);
    assert.equal(read.seriesCount, 12);
    const occurrences = series(read.recurrenceGroupId);
    assert.deepEqual(occurrences.map((o) => o.id), [demoEvents.weeklyMarketReview, ...demoWeeklyMarketReviewOccurrences]);
    const gaps = occurrences.slice(1).map((o, index) => Date.parse(o.at) - Date.parse(occurrences[index]!.at));
    assert.ok(gaps.every((gap) => gap === 7 * 86_400_000));
    assert.ok(Date.parse(read.recurrenceEndDateUtc) >= Date.parse(occurrences.at(-1)!.at));

    const past = (await as('caleb', 'GET', `${events}?filter=past&page=1&pageSize=50`)).body.events as { id: string; eventDateUtc: string }[];
    assert.ok(demoPastMarketRecaps.every((id) => past.some((event) => event.id === id)));
    const times = past.map((event) => Date.parse(event.eventDateUtc));
    assert.deepEqual(times, [...times].sort((a, b) => b - a), 'past events latest first');

    const workshop = await editorEvent(demoEvents.optionsWorkshop);
    assert.deepEqual([workshop.isFree, workshop.planIds, workshop.oneTimePurchasePrice], [false, [demoPlans.proInvestor], 14.99]);
  });
});
