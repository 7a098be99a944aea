import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import Database from 'better-sqlite3';
import { openDatabase } from '../src/db/database.js';
import { migrations } from '../src/db/migrations.js';
import { CommunityEventStore } from '../src/events/community-event-store.js';
import { toEventView } from '../src/events/event-records.js';
import { demoCommunities, demoDevlogCount, demoEventSlugs, demoEvents, demoPosts } from '../src/db/demo-ids.js';
import { demoPeople } from './support/demo-people.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const people = { mia: demo.member, caleb: demo.creator, olive: demo.operator, priya: 'priya@nestwick.test' };
const { as } = demoPeople(() => box, people);
const { marketMinds, pixelForge, trailRunners, homeKitchen } = demoCommunities;
const unknownCommunity = 'c0000000-0000-4000-8000-000000000999';

async function ok(person: keyof typeof people, path: string): Promise<Record<string, any>> {
  const answer = await as(person, 'GET', path);
  assert.equal(answer.status, 200, `${path}: ${answer.body.message}`);
  assert.equal(answer.body.success, true);
  return answer.body;
}

async function addEvents(communityId: string, events: Record<string, unknown>[]): Promise<{ id: string; slug: string }[]> {
  const answer = await box.api('POST', '/test-control/events', { body: { communityId, events } });
  assert.equal(answer.status, 201, answer.body.message);
  return answer.body.events;
}

describe('posts feed', () => {
  test('pages through all of Pixel Forge\'s posts in the home\'s order and stops at the count', async () => {
    const home = (await ok('olive', `/community/${pixelForge}/home`)).community;
    assert.equal(home.postCount, demoDevlogCount);
    const first = await ok('olive', `/community/${pixelForge}/posts/feed`);
    const second = await ok('olive', `/community/${pixelForge}/posts/feed?page=2&pageSize=20`);
    assert.deepEqual([first.posts.length, first.hasMore, second.posts.length, second.hasMore], [20, true, 5, false]);
    assert.deepEqual(first.posts.map((p: any) => p.id), home.posts.map((p: any) => p.id), 'page 1 is the home\'s first page');
    const ids = [...first.posts, ...second.posts].map((p: any) => p.id);
    assert.equal(new Set(ids).size, demoDevlogCount);
    assert.equal(ids.at(-1), demoPosts.devlog, 'the oldest entry comes last');
    const small = await Promise.all([1, 2, 3].map((page) => ok('olive', `/community/${pixelForge}/posts/feed?page=${page}&pageSize=10`)));
    assert.deepEqual(small.map((p) => [p.posts.length, p.hasMore]), [[10, true], [10, true], [5, false]]);
    const beyond = await ok('olive', `/community/${pixelForge}/posts/feed?page=4&pageSize=10`);
    assert.deepEqual([beyond.posts, beyond.hasMore], [[], false]);
  });

  test('locks follow the reader: paid posts are locked for a free member only', async () => {
    const lockOf = async (person: 'mia' | 'caleb') =>
      (await ok(person, `/community/${marketMinds}/posts/feed`)).posts.find((p: any) => p.id === demoPosts.proDeepDive).isLocked;
    assert.deepEqual([await lockOf('mia'), await lockOf('caleb')], [true, false]);
  });
});

describe('events feed', () => {
  test('pages Trail Runners\' events with the next event first, as the home lists them', async () => {
    const home = (await ok('priya', `/community/${trailRunners}/home`)).community;
    assert.equal(home.eventCount, 7);
    const pages = await Promise.all([1, 2, 3].map((page) => ok('priya', `/community/${trailRunners}/events/feed?page=${page}&pageSize=3`)));
    assert.deepEqual(pages.map((p) => [p.events.length, p.hasMore]), [[3, true], [3, true], [1, false]]);
    const ids = pages.flatMap((p) => p.events.map((e: any) => e.id));
    assert.deepEqual(ids, home.events.map((e: any) => e.id));
    assert.equal(ids[0], demoEvents.saturdayLongRun);
    const clinic = pages.flatMap((p) => p.events).find((e: any) => e.id === demoEvents.hillRepeatsClinic);
    assert.deepEqual([clinic.isFree, clinic.isLocked], [false, true]);
    const all = await ok('priya', `/community/${trailRunners}/events/feed`);
    assert.deepEqual([all.events.length, all.hasMore], [7, false]);
  });

  test('the club day holds five events on one UTC day nine days ahead, two of them paid', async () => {
    const { events } = await ok('mia', `/community/${trailRunners}/events/feed`);
    const clubDay = events.filter((e: any) => Date.parse(e.eventDateUtc) > Date.now() + 8 * 86_400_000);
    assert.equal(clubDay.length, 5);
    assert.equal(new Set(clubDay.map((e: any) => e.eventDateUtc.slice(0, 10))).size, 1);
    assert.equal(clubDay.filter((e: any) => !e.isFree).length, 2);
    assert.ok(clubDay.every((e: any) => !e.isLocked), 'Mia pays');
  });
});

describe('events of a calendar month', () => {
  test('reach 14 hours beyond the UTC month on both sides', async () => {
    const cases: [instant: string, inside: boolean][] = [
      ['2030-02-28T09:00:00.000Z', false], // 15 h before March
      ['2030-02-28T10:00:00.000Z', true], // 14 h before
      ['2030-02-28T11:00:00.000Z', true], // 13 h before
      ['2030-03-15T12:00:00.000Z', true],
      ['2030-04-01T13:00:00.000Z', true], // 13 h after
      ['2030-04-01T14:00:00.000Z', false], // 14 h after
      ['2030-04-01T15:00:00.000Z', false],
    ];
    const stored = await addEvents(
      homeKitchen,
      cases.map(([eventDateUtc], index) => ({ title: `Margin ${index}`, eventDateUtc, isFree: index !== 3 })),
    );
    const { events } = await ok('priya', `/community/${homeKitchen}/events/month?year=2030&month=3`);
    assert.deepEqual(
      events.map((e: any) => e.eventDateUtc),
      cases.filter(([, inside]) => inside).map(([instant]) => instant),
    );
    assert.deepEqual(events.map((e: any) => e.isLocked), [false, false, true, false]);
    assert.equal(stored.length, cases.length);
  });

  test('the year\'s last month and the first month of 1970 are served', async () => {
    await addEvents(homeKitchen, [
      { title: 'Last evening', eventDateUtc: '9999-12-31T20:00:00Z' },
      { title: 'First morning', eventDateUtc: '1970-01-01T08:00:00+01:00' },
    ]);
    const last = await ok('priya', `/community/${homeKitchen}/events/month?year=9999&month=12`);
    assert.deepEqual(last.events.map((e: any) => e.title), ['Last evening']);
    const first = await ok('priya', `/community/${homeKitchen}/events/month?year=1970&month=1`);
    assert.deepEqual(first.events.map((e: any) => [e.title, e.eventDateUtc]), [['First morning', '1970-01-01T07:00:00.000Z']]);
  });
});

describe('bad paging and calendar input', () => {
  const refused = [
    `/community/${pixelForge}/posts/feed?page=0`,
    `/community/${pixelForge}/posts/feed?page=abc`,
    `/community/${pixelForge}/posts/feed?pageSize=0`,
    `/community/${pixelForge}/posts/feed?pageSize=101`,
    `/community/${trailRunners}/events/feed?page=-1`,
    `/community/${trailRunners}/events/feed?pageSize=1.5`,
    `/community/${trailRunners}/events/month?year=1969&month=1`,
    `/community/${trailRunners}/events/month?year=10000&month=1`,
    `/community/${trailRunners}/events/month?year=abc&month=1`,
    `/community/${trailRunners}/events/month?month=1`,
    `/community/${trailRunners}/events/month?year=2026&month=0`,
    `/community/${trailRunners}/events/month?year=2026&month=13`,
    `/community/${trailRunners}/events/month?year=2026&month=-1`,
    `/community/${trailRunners}/events/month?year=2026`,
  ];
  for (const path of refused) {
    test(`${path.split('/').slice(3).join('/')} is 400`, async () => {
      const answer = await as('priya', 'GET', path);
      assert.deepEqual([answer.status, answer.body.success], [400, false]);
      assert.ok(answer.body.message);
    });
  }

  // The posts feed pages the public page too, so visitors read it without a token.
  const withoutToken: [string, number][] = [['posts/feed', 200], ['events/feed', 401], ['events/month?year=2026&month=1', 401]];
  for (const [path, status] of withoutToken) {
    test(`${path} of an unknown community is 404, and ${status} without a token`, async () => {
      const unknown = await as('priya', 'GET', `/community/${unknownCommunity}/${path}`);
      assert.deepEqual([unknown.status, unknown.body.message], [404, 'Community not found']);
      assert.equal((await box.api('GET', `/community/${trailRunners}/${path}`)).status, status);
    });
  }
});

describe('an event\'s page', () => {
  test('by id and by slug carries slug, series count and host', async () => {
    const byId = (await ok('mia', `/community/${marketMinds}/events/${demoEvents.weeklyMarketReview}`)).event;
    assert.deepEqual(
      [byId.title, byId.slug, byId.recurrenceType, byId.seriesCount, byId.createdByName, byId.isFree],
      ['Weekly Market Review', demoEventSlugs.weeklyMarketReview, 2, 12, 'Caleb Brooks', true],
    );
    const bySlug = (await ok('mia', `/community/by-slug/market-minds/events/${demoEventSlugs.weeklyMarketReview}`)).event;
    assert.deepEqual(bySlug, byId);
    const upperCase = (await ok('mia', `/community/by-slug/MARKET-MINDS/events/WEEKLY-MARKET-REVIEW`)).event;
    assert.equal(upperCase.id, byId.id);
    const trails = (await ok('priya', `/community/by-slug/trail-runners/events/${demoEventSlugs.saturdayLongRun}`)).event;
    assert.deepEqual([trails.createdByName, 'seriesCount' in trails], ['Nora Quinn', false]);
  });

  test('a paid event is for paying members and staff only', async () => {
    for (const [person, status] of [['priya', 403], ['mia', 200], ['caleb', 200], ['olive', 403]] as const) {
      const byId = await as(person, 'GET', `/community/${trailRunners}/events/${demoEvents.hillRepeatsClinic}`);
      const bySlug = await as(person, 'GET', `/community/by-slug/trail-runners/events/${demoEventSlugs.hillRepeatsClinic}`);
      assert.deepEqual([byId.status, bySlug.status], [status, status], person);
    }
  });

  const missing: [string, string, string][] = [
    ['an unknown event', `/community/${marketMinds}/events/e2000000-0000-4000-8000-000000000999`, 'Event not found'],
    ['an event of another community', `/community/${marketMinds}/events/${demoEvents.saturdayLongRun}`, 'Event not found'],
    ['an event id that is no id', `/community/${marketMinds}/events/weekly-market-review`, 'Event not found'],
    ['an unknown community', `/community/${unknownCommunity}/events/${demoEvents.weeklyMarketReview}`, 'Community not found'],
    ['an unknown slug', '/community/by-slug/market-minds/events/no-such-event', 'Event not found'],
    ['a slug of another community', `/community/by-slug/market-minds/events/${demoEventSlugs.saturdayLongRun}`, 'Event not found'],
    ['an unknown community slug', `/community/by-slug/no-such-community/events/${demoEventSlugs.weeklyMarketReview}`, 'Community not found'],
  ];
  for (const [name, path, message] of missing) {
    test(`${name} is 404`, async () => {
      const answer = await as('mia', 'GET', path);
      assert.deepEqual([answer.status, answer.body.message], [404, message]);
    });
  }

  test('test control numbers the slugs of events with the same title and keeps their instants', async () => {
    const [first, second] = await addEvents(homeKitchen, [
      { title: 'Bread Baking Live!', eventDateUtc: '2031-05-01T18:00:00Z', recurrenceType: 3, seriesCount: 6 },
      { title: 'Bread baking live', eventDateUtc: '2031-06-01T18:00:00Z', isFree: false },
    ]);
    assert.deepEqual([first!.slug, second!.slug], ['bread-baking-live', 'bread-baking-live-2']);
    const event = (await ok('priya', `/community/by-slug/home-kitchen/events/bread-baking-live`)).event;
    assert.deepEqual([event.eventDateUtc, event.recurrenceType, event.seriesCount, event.createdByName], ['2031-05-01T18:00:00.000Z', 3, 6, 'Nora Quinn']);
    const refused = await box.api('POST', '/test-control/events', { body: { communityId: homeKitchen, events: [{ title: 'x', eventDateUtc: '2031-05-01' }] } });
    assert.equal(refused.status, 400);
  });
});

describe('the schema step for the community home', () => {
  test('keeps the events and products of an older database, events without slug or host', () => {
    const folder = mkdtempSync(join(tmpdir(), 'nestwick-home-migration-'));
    const path = join(folder, 'old.db');
    try {
      const old = new Database(path);
      old.pragma('foreign_keys = ON');
      migrations.slice(0, 3).forEach((step) => old.exec(step));
      old.pragma('user_version = 3');
      old.prepare(`INSERT INTO users (id, email, password_hash, first_name, last_name, created_at) VALUES ('u1', 'o@x.test', 'h', 'O', 'W', '2024-01-01')`).run();
      old.prepare(`INSERT INTO communities (id, name, slug, owner_id, created_at) VALUES ('c1', 'C', 'c', 'u1', '2024-01-01')`).run();
      old.prepare(`INSERT INTO community_events (id, community_id, title, event_date_utc, is_free) VALUES ('e1', 'c1', 'Meet-up', '2024-03-01T10:00:00.000Z', 1)`).run();
      old.prepare(`INSERT INTO community_content (id, community_id, kind, title, is_free, price, created_at) VALUES ('p1', 'c1', 'digital-product', 'Pack', 0, 5, '2024-02-01')`).run();
      old.close();

      const db = openDatabase(path);
      const events = new CommunityEventStore(db);
      assert.deepEqual(toEventView(events.findById('e1')!), {
        id: 'e1',
        communityId: 'c1',
        title: 'Meet-up',
        eventDateUtc: '2024-03-01T10:00:00.000Z',
        isFree: true,
        recurrenceType: 0,
      });
      assert.equal(events.insert({ communityId: 'c1', title: 'Meet-up', eventDateUtc: '2024-04-01T10:00:00Z', isFree: true }).slug, 'meet-up');
      assert.deepEqual(db.prepare('SELECT delivery_type, download_url FROM community_content').get(), { delivery_type: 0, download_url: null });
      db.close();
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  });
});
