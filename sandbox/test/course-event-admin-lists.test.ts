import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { demoCommunities, demoCourses, demoEvents } from '../src/db/demo-ids.js';
import { demoPeople } from './support/demo-people.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const { as } = demoPeople(() => box, { mia: demo.member, caleb: demo.creator, nora: demo.owner, priya: 'priya@nestwick.test' });

const { marketMinds } = demoCommunities;
const courses = `/community/${marketMinds}/courses`;
const events = `/community/${marketMinds}/events`;

describe("the creator's course and event lists", () => {
  test('a plain member, a paid member and another community\'s owner get 403; without a token 401', async () => {
    for (const path of [courses, events, `${courses}?page=1&pageSize=500`, `${events}?filter=upcoming`]) {
      for (const person of ['mia', 'priya', 'nora'] as const) {
        const answer = await as(person, 'GET', path);
        assert.equal(answer.status, 403, `${person} ${path}`);
        assert.equal(answer.body.success, false);
      }
      assert.equal((await box.api('GET', path)).status, 401);
    }
  });

  test('the course list carries the list item fields, every status, paged 1/10 by default', async () => {
    const answer = await as('caleb', 'GET', courses);
    assert.equal(answer.status, 200, answer.body.message);
    assert.equal(answer.body.success, true);
    const list = answer.body.courses as Record<string, any>[];
    assert.equal(answer.body.totalCount, list.length);
    assert.ok(list.length <= 10);
    const basics = list.find((course) => course.id === demoCourses.investingBasics)!;
    assert.ok(basics, 'Investing Basics listed');
    assert.deepEqual(Object.keys(basics).sort(), ['createdAt', 'description', 'id', 'isFree', 'lessonCount', 'planIds', 'publishedLessonCount', 'status', 'title']);
    assert.equal(basics.isFree, true);
    assert.ok(Array.isArray(basics.planIds));
    assert.equal(typeof basics.status, 'number');
    assert.ok(basics.lessonCount >= basics.publishedLessonCount);
    const paid = list.find((course) => course.id === demoCourses.readingFinancialStatements)!;
    assert.equal(paid.isFree, false);
    // Another community's course is not listed.
    assert.equal(list.some((course) => course.id === demoCourses.pixelArtWeekend), false);
  });

  test('course paging: pageSize 1 gives one course per page, a bad page is 400', async () => {
    const first = await as('caleb', 'GET', `${courses}?page=1&pageSize=1`);
    const second = await as('caleb', 'GET', `${courses}?page=2&pageSize=1`);
    assert.equal(first.body.courses.length, 1);
    assert.equal(second.body.courses.length, 1);
    assert.notEqual(first.body.courses[0].id, second.body.courses[0].id);
    assert.equal((await as('caleb', 'GET', `${courses}?page=abc`)).status, 400);
    assert.equal((await as('caleb', 'GET', `${courses}?pageSize=501`)).status, 400);
  });

  test('the event list: all events without filter or paging, with the list item fields', async () => {
    const answer = await as('caleb', 'GET', events);
    assert.equal(answer.status, 200, answer.body.message);
    const list = answer.body.events as Record<string, any>[];
    const ids = list.map((event) => event.id);
    for (const id of [demoEvents.weeklyMarketReview, demoEvents.proQa, demoEvents.kickOffStream]) assert.ok(ids.includes(id), id);
    assert.equal(ids.includes(demoEvents.saturdayLongRun), false);
    assert.equal(answer.body.totalCount, list.length);
    const qa = list.find((event) => event.id === demoEvents.proQa)!;
    assert.deepEqual(Object.keys(qa).sort(), ['createdByName', 'eventDateUtc', 'id', 'isFree', 'planIds', 'recurrenceType', 'title']);
    assert.equal(qa.isFree, false);
    assert.ok(!Number.isNaN(Date.parse(qa.eventDateUtc)));
  });

  test('event filter, search and paging', async () => {
    const upcoming = (await as('caleb', 'GET', `${events}?filter=upcoming`)).body.events as Record<string, any>[];
    const past = (await as('caleb', 'GET', `${events}?filter=past`)).body.events as Record<string, any>[];
    const now = Date.now();
    assert.ok(upcoming.length > 0 && upcoming.every((event) => Date.parse(event.eventDateUtc) >= now));
    assert.ok(past.some((event) => event.id === demoEvents.kickOffStream));
    assert.ok(past.every((event) => Date.parse(event.eventDateUtc) < now));
    const all = (await as('caleb', 'GET', events)).body;
    assert.equal(upcoming.length + past.length, all.totalCount);
    const qa = (await as('caleb', 'GET', `${events}?search=${encodeURIComponent(all.events.find((e: any) => e.id === demoEvents.proQa).title)}`)).body;
    assert.ok(qa.events.some((event: any) => event.id === demoEvents.proQa));
    const paged = (await as('caleb', 'GET', `${events}?page=1&pageSize=1`)).body;
    assert.equal(paged.events.length, 1);
    assert.equal(paged.totalCount, all.totalCount);
    assert.equal((await as('caleb', 'GET', `${events}?filter=soon`)).status, 400);
  });

  test('the literal member paths still win: /courses/published and /events/feed answer members', async () => {
    const published = await as('mia', 'GET', `${courses}/published`);
    assert.equal(published.status, 200, published.body.message);
    assert.ok(Array.isArray(published.body.courses));
    const feed = await as('mia', 'GET', `${events}/feed`);
    assert.equal(feed.status, 200, feed.body.message);
    assert.ok(Array.isArray(feed.body.events));
  });
});
