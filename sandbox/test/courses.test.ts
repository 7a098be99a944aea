import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { ContentStatus } from '../src/communities/content-status.js';
import { demoCommunities, demoCourses, demoLessonId, demoLessons } from '../src/db/demo-ids.js';
import { demoPeople } from './support/demo-people.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const people = {
  mia: demo.member,
  sam: 'sam@nestwick.test',
  leo: 'leo@nestwick.test',
  priya: 'priya@nestwick.test',
  caleb: demo.creator,
  nora: demo.owner,
  olive: demo.operator,
};
type Person = keyof typeof people;
const { as } = demoPeople(() => box, people);
const { marketMinds, pixelForge, trailRunners } = demoCommunities;

const courseView = (communityId: string, courseId: string) => `/community/${communityId}/courses/${courseId}/view`;
const lessonView = (communityId: string, lessonId: string) => `/community/${communityId}/courses/lessons/${lessonId}/view`;
const completion = (communityId: string, lessonId: string) => `/community/${communityId}/courses/lessons/${lessonId}/complete`;
const unknownId = (prefix: string) => `${prefix}-0000-4000-8000-000000000999`;

interface LessonItem {
  id: string;
  title: string;
  sortOrder: number;
  videoStatus: number;
  videoDuration?: number;
  isCompleted: boolean;
}
interface Resource {
  fileName: string;
  fileUrl: string;
  fileSize: number;
  contentType: string;
}
interface Course {
  lessonGroups: { id: string; title: string; lessons: LessonItem[] }[];
  lessons: LessonItem[];
  completedLessonIds: string[];
  progressPercent: number;
  isCompleted: boolean;
  completedAt?: string;
  resources: Resource[];
  [field: string]: unknown;
}

async function courseOf(person: Person, communityId: string, courseId: string): Promise<Course> {
  const answer = await as(person, 'GET', courseView(communityId, courseId));
  assert.equal(answer.status, 200, answer.body.message);
  return answer.body.course;
}

/** Every lesson as delivered: the sections' lessons, then the loose ones. */
const delivered = (course: Course) => [...course.lessonGroups.flatMap((group) => group.lessons), ...course.lessons];

async function homeCard(person: Person, communityId: string, courseId: string): Promise<Record<string, unknown>> {
  const home = await as(person, 'GET', `/community/${communityId}/home`);
  return home.body.community.courses.find((card: { id: string }) => card.id === courseId);
}

async function certificatesOf(person: Person): Promise<Record<string, unknown>[]> {
  const answer = await as(person, 'GET', '/user/certificates');
  assert.equal(answer.status, 200, answer.body.message);
  return answer.body.certificates;
}

const investingBasicsLessons = [1, 2, 3, 4, 5, 6].map(demoLessonId);

describe('a course as a member takes it', () => {
  test('lessons come in their stored order, each with its own sortOrder; Mia has finished Investing Basics', async () => {
    const course = await courseOf('mia', marketMinds, demoCourses.investingBasics);
    assert.deepEqual(Object.keys(course).sort(), [
      'completedAt', 'completedLessonIds', 'createdByName', 'description', 'heroColor', 'id', 'instructorName', 'isCompleted',
      'lessonGroups', 'lessons', 'progressPercent', 'resources', 'title',
    ]);
    assert.deepEqual([course.title, course.heroColor, course.createdByName, course.instructorName], ['Investing Basics', '#48bb78', 'Caleb Brooks', 'Dana Whitfield']);
    assert.deepEqual(
      course.lessonGroups.map((group) => [group.title, group.lessons.map((lesson) => lesson.sortOrder)]),
      [['Accounts', [3, 1, 2]], ['Index Funds', [4, 5]]],
    );
    assert.deepEqual(course.lessonGroups[0]!.lessons.map((lesson) => lesson.id), [demoLessons.openingAnAccount, demoLessons.whyInvest, demoLessons.retirementAccounts]);
    assert.deepEqual(course.lessons.map((lesson) => [lesson.id, lesson.sortOrder]), [[demoLessons.firstPortfolio, 6]]);
    const lessons = delivered(course);
    assert.deepEqual(Object.keys(lessons[0]!).sort(), ['id', 'isCompleted', 'sortOrder', 'title', 'videoDuration', 'videoStatus']);
    assert.equal(lessons.reduce((sum, lesson) => sum + (lesson.videoDuration ?? 0), 0), 3725);
    assert.deepEqual(lessons.filter((lesson) => lesson.videoStatus === 3).map((lesson) => lesson.id), [demoLessons.indexFundHoldings]);
    assert.deepEqual([...course.completedLessonIds].sort(), investingBasicsLessons);
    assert.ok(lessons.every((lesson) => lesson.isCompleted));
    assert.deepEqual([course.progressPercent, course.isCompleted], [100, true]);
    assert.ok(Date.parse(course.completedAt!) < Date.now(), 'completed when the demo was made');
  });

  test('sections of a paid course, loose lessons only, and a stored author name', async () => {
    const statements = await courseOf('sam', marketMinds, demoCourses.readingFinancialStatements);
    assert.deepEqual(
      statements.lessonGroups.map((group) => [group.title, group.lessons.length]),
      [['The Income Statement', 3], ['The Balance Sheet', 3], ['The Cash Flow Statement', 3]],
    );
    assert.deepEqual([statements.createdByName, 'instructorName' in statements, statements.lessons], ['Market Minds Research', false, []]);
    const pixels = await courseOf('sam', pixelForge, demoCourses.pixelArtWeekend);
    assert.deepEqual([pixels.lessonGroups, pixels.lessons.map((lesson) => lesson.sortOrder)], [[], [1, 2, 3, 4, 5]]);
    assert.ok(pixels.lessons.every((lesson) => !('videoDuration' in lesson) && lesson.videoStatus === 0));
    assert.deepEqual([pixels.progressPercent, pixels.isCompleted, 'completedAt' in pixels, pixels.resources], [0, false, false, []]);
  });

  test("Mia is 5 of 16 into First Ultra Plan: Continue's lesson is sortOrder 4, and the home card counts the same", async () => {
    const course = await courseOf('mia', trailRunners, demoCourses.firstUltraPlan);
    assert.equal(delivered(course).length, 16);
    assert.deepEqual([course.completedLessonIds.length, course.progressPercent, course.isCompleted, 'completedAt' in course], [5, 31, false, false]);
    const bySortOrder = [
      ...course.lessonGroups.flatMap((group) => [...group.lessons].sort((a, b) => a.sortOrder - b.sortOrder)),
      ...[...course.lessons].sort((a, b) => a.sortOrder - b.sortOrder),
    ];
    const firstIncomplete = bySortOrder.find((lesson) => !course.completedLessonIds.includes(lesson.id))!;
    assert.deepEqual([firstIncomplete.id, firstIncomplete.sortOrder], [demoLessons.ultraFirstIncomplete, 4]);
    assert.ok(bySortOrder.some((lesson) => lesson.sortOrder > 4 && lesson.isCompleted), 'not simply the first five');
    assert.match(String(course.thumbnailUrl), /\/demo-media\/ridge-30k\.svg$/);
    const card = await homeCard('mia', trailRunners, demoCourses.firstUltraPlan);
    assert.deepEqual([card.lessonCount, card.completedLessonCount, card.isCompleted, card.isLocked], [16, 5, false, false]);
  });

  test("a lesson answers its HTML, its video and whether it is done; the stream plays the lesson's playback id", async () => {
    const answer = await as('mia', 'GET', lessonView(marketMinds, demoLessons.indexFundHoldings));
    assert.equal(answer.status, 200, answer.body.message);
    const lesson = answer.body.lesson;
    assert.deepEqual(Object.keys(lesson).sort(), ['content', 'id', 'isCompleted', 'muxPlaybackId', 'resources', 'title', 'videoStatus']);
    assert.deepEqual([lesson.title, lesson.videoStatus, lesson.isCompleted, lesson.resources], ['What an Index Fund Holds', 3, true, []]);
    assert.match(lesson.content, /^<h2>.*<\/p>$/s);
    const playlist = await fetch(`${box.baseUrl}/stream/${lesson.muxPlaybackId}.m3u8`);
    assert.equal(playlist.status, 200);
    assert.match(await playlist.text(), /^#EXTM3U/);
    const plain = (await as('mia', 'GET', lessonView(marketMinds, demoLessons.whyInvest))).body.lesson;
    assert.deepEqual([plain.videoStatus, 'muxPlaybackId' in plain], [0, false]);
  });

  test('course and lesson downloads are served with the bytes their sizes state', async () => {
    const course = await courseOf('mia', marketMinds, demoCourses.investingBasics);
    const lesson = (await as('mia', 'GET', lessonView(marketMinds, demoLessons.firstPortfolio))).body.lesson;
    const resources: Resource[] = [...course.resources, ...lesson.resources];
    assert.deepEqual(
      resources.map((resource) => [resource.fileName, resource.contentType]),
      [['Investing Basics Workbook.pdf', 'application/pdf'], ['Fund Comparison.csv', 'text/csv'], ['Portfolio Tracker.csv', 'text/csv']],
    );
    assert.equal(resources[2]!.fileSize, 1536);
    for (const resource of resources) {
      const served = await fetch(`${box.baseUrl}${new URL(resource.fileUrl).pathname}`);
      const bytes = Buffer.from(await served.arrayBuffer());
      assert.deepEqual([served.status, bytes.length, served.headers.get('content-type')], [200, resource.fileSize, resource.contentType], resource.fileName);
      if (resource.contentType === 'application/pdf') assert.equal(bytes.subarray(0, 5).toString('latin1'), '%PDF-');
    }
  });
});

describe('completing lessons', () => {
  test("completing and uncompleting can be repeated and show in the view, the home's card and the course list", async () => {
    const path = completion(marketMinds, demoLessons.whyInvest);
    for (let round = 0; round < 2; round++) {
      const done = await as('priya', 'POST', path, {});
      assert.deepEqual([done.status, done.body.success, done.body.isCompleted], [200, true, true]);
    }
    const course = await courseOf('priya', marketMinds, demoCourses.investingBasics);
    assert.deepEqual([course.completedLessonIds, course.progressPercent, course.isCompleted], [[demoLessons.whyInvest], 16, false]);
    assert.equal((await as('priya', 'GET', lessonView(marketMinds, demoLessons.whyInvest))).body.lesson.isCompleted, true);
    const card = await homeCard('priya', marketMinds, demoCourses.investingBasics);
    assert.deepEqual([card.lessonCount, card.completedLessonCount, card.isCompleted], [6, 1, false]);
    const list = await as('priya', 'GET', `/community/${marketMinds}/courses/published`);
    assert.deepEqual(list.body.courses, (await as('priya', 'GET', `/community/${marketMinds}/home`)).body.community.courses, 'the list has the home cards');

    for (let round = 0; round < 2; round++) {
      const undone = await as('priya', 'DELETE', path);
      assert.deepEqual([undone.status, undone.body.success, undone.body.isCompleted], [200, true, false]);
    }
    const after = await courseOf('priya', marketMinds, demoCourses.investingBasics);
    assert.deepEqual([after.completedLessonIds, after.progressPercent], [[], 0]);
    assert.equal((await homeCard('priya', marketMinds, demoCourses.investingBasics)).completedLessonCount, 0);
  });

  test('the certificate comes with the last lesson and goes when a lesson is marked incomplete again', async () => {
    assert.deepEqual(await certificatesOf('priya'), []);
    for (const lessonId of investingBasicsLessons.slice(0, -1)) assert.equal((await as('priya', 'POST', completion(marketMinds, lessonId), {})).status, 200);
    assert.deepEqual(await certificatesOf('priya'), [], 'five of six earn nothing');
    const beforeLast = new Date().toISOString();
    assert.equal((await as('priya', 'POST', completion(marketMinds, demoLessons.firstPortfolio), {})).status, 200);

    const course = await courseOf('priya', marketMinds, demoCourses.investingBasics);
    assert.deepEqual([course.progressPercent, course.isCompleted], [100, true]);
    assert.ok(course.completedAt! >= beforeLast, 'the date of the last completion');
    assert.deepEqual(await certificatesOf('priya'), [
      {
        courseId: demoCourses.investingBasics,
        courseTitle: 'Investing Basics',
        communityId: marketMinds,
        communityName: 'Market Minds',
        instructorName: 'Dana Whitfield',
        completedAt: course.completedAt,
      },
    ]);
    const card = await homeCard('priya', marketMinds, demoCourses.investingBasics);
    assert.deepEqual([card.lessonCount, card.completedLessonCount, card.isCompleted], [6, 6, true]);

    assert.equal((await as('priya', 'DELETE', completion(marketMinds, demoLessons.whyInvest))).status, 200);
    assert.deepEqual(await certificatesOf('priya'), []);
    const reopened = await courseOf('priya', marketMinds, demoCourses.investingBasics);
    assert.deepEqual([reopened.progressPercent, reopened.isCompleted, 'completedAt' in reopened], [83, false, false]);
  });

  test('completing a lesson again keeps its first time, so the certificate keeps its date', async () => {
    const before = await courseOf('mia', marketMinds, demoCourses.investingBasics);
    assert.equal((await as('mia', 'POST', completion(marketMinds, demoLessons.firstPortfolio), {})).status, 200);
    const after = await courseOf('mia', marketMinds, demoCourses.investingBasics);
    assert.equal(after.completedAt, before.completedAt);
    const certificates = await certificatesOf('mia');
    assert.deepEqual(
      certificates.map((certificate) => [certificate.courseId, certificate.completedAt]),
      [[demoCourses.investingBasics, before.completedAt]],
      'First Ultra Plan is not finished',
    );
  });

  test('a lesson that is no longer published is not delivered, counted or opened', async () => {
    const db = box.sandbox.services.db;
    const setStatus = (status: number) => db.prepare('UPDATE course_lessons SET status = ? WHERE id = ?').run(status, demoLessons.costsAndTracking);
    setStatus(ContentStatus.Draft);
    try {
      const course = await courseOf('mia', marketMinds, demoCourses.investingBasics);
      assert.equal(delivered(course).length, 5);
      assert.ok(!course.completedLessonIds.includes(demoLessons.costsAndTracking));
      assert.equal((await as('mia', 'GET', lessonView(marketMinds, demoLessons.costsAndTracking))).status, 404);
      assert.equal((await homeCard('mia', marketMinds, demoCourses.investingBasics)).lessonCount, 5);
    } finally {
      setStatus(ContentStatus.Published);
    }
  });
});

describe('who may take a course', () => {
  const paidLesson = demoLessons.incomeStatement;
  const refusals: { name: string; person: Person; method: string; path: string; status: number; message: string }[] = [
    { name: 'an unknown course', person: 'mia', method: 'GET', path: courseView(marketMinds, unknownId('e9000000')), status: 404, message: 'Course not found' },
    { name: 'a course id that is no id', person: 'mia', method: 'GET', path: courseView(marketMinds, 'investing-basics'), status: 404, message: 'Course not found' },
    { name: 'a course of another community', person: 'mia', method: 'GET', path: courseView(trailRunners, demoCourses.investingBasics), status: 404, message: 'Course not found' },
    { name: 'an unknown community', person: 'mia', method: 'GET', path: courseView(unknownId('c0000000'), demoCourses.investingBasics), status: 404, message: 'Community not found' },
    { name: 'an unknown lesson', person: 'mia', method: 'GET', path: lessonView(marketMinds, unknownId('eb000000')), status: 404, message: 'Lesson not found' },
    { name: 'a lesson id that is no id', person: 'mia', method: 'GET', path: lessonView(marketMinds, "1' OR '1'='1"), status: 404, message: 'Lesson not found' },
    { name: 'a lesson of another community', person: 'mia', method: 'GET', path: lessonView(trailRunners, demoLessons.whyInvest), status: 404, message: 'Lesson not found' },
    { name: 'completing a lesson of another community', person: 'mia', method: 'POST', path: completion(trailRunners, demoLessons.whyInvest), status: 404, message: 'Lesson not found' },
    { name: 'a course id as a lesson id', person: 'mia', method: 'GET', path: lessonView(marketMinds, demoCourses.investingBasics), status: 404, message: 'Lesson not found' },
    { name: 'a non-member on a free course', person: 'mia', method: 'GET', path: courseView(pixelForge, demoCourses.pixelArtWeekend), status: 403, message: 'Join this community to take its courses' },
    { name: 'a non-member on a free lesson', person: 'olive', method: 'GET', path: lessonView(marketMinds, demoLessons.whyInvest), status: 403, message: 'Join this community to take its courses' },
    { name: 'a non-member completing', person: 'olive', method: 'POST', path: completion(marketMinds, demoLessons.whyInvest), status: 403, message: 'Join this community to take its courses' },
    { name: 'a free member on a paid course', person: 'mia', method: 'GET', path: courseView(marketMinds, demoCourses.readingFinancialStatements), status: 403, message: 'Upgrade to access this course' },
    { name: 'a free member on a paid lesson', person: 'mia', method: 'GET', path: lessonView(marketMinds, paidLesson), status: 403, message: 'Upgrade to access this course' },
    { name: 'a free member completing a paid lesson', person: 'mia', method: 'POST', path: completion(marketMinds, paidLesson), status: 403, message: 'Upgrade to access this course' },
    { name: 'a free member uncompleting a paid lesson', person: 'mia', method: 'DELETE', path: completion(marketMinds, paidLesson), status: 403, message: 'Upgrade to access this course' },
    { name: 'a free member of another community on its paid course', person: 'priya', method: 'GET', path: courseView(trailRunners, demoCourses.firstUltraPlan), status: 403, message: 'Upgrade to access this course' },
  ];
  for (const { name, person, method, path, status, message } of refusals) {
    test(`${name}: ${status} "${message}"`, async () => {
      const answer = await as(person, method, path, method === 'POST' ? {} : undefined);
      assert.deepEqual([answer.status, answer.body.success, answer.body.message], [status, false, message]);
    });
  }

  test('a refused completion is not kept', async () => {
    assert.equal((await as('mia', 'POST', completion(marketMinds, paidLesson), {})).status, 403);
    assert.equal((await homeCard('mia', marketMinds, demoCourses.readingFinancialStatements)).completedLessonCount, 0);
    assert.equal((await as('sam', 'GET', courseView(marketMinds, demoCourses.readingFinancialStatements))).body.course.completedLessonIds.length, 0);
  });

  const admitted: { name: string; person: Person; communityId: string; courseId: string }[] = [
    { name: 'a paying member', person: 'sam', communityId: marketMinds, courseId: demoCourses.readingFinancialStatements },
    { name: 'the owner without a paid plan', person: 'caleb', communityId: marketMinds, courseId: demoCourses.readingFinancialStatements },
    { name: 'an admin without a paid plan', person: 'caleb', communityId: trailRunners, courseId: demoCourses.firstUltraPlan },
    { name: 'the owner of the paid course', person: 'nora', communityId: trailRunners, courseId: demoCourses.firstUltraPlan },
  ];
  for (const { name, person, communityId, courseId } of admitted) {
    test(`${name} opens a paid course`, async () => {
      const course = await courseOf(person, communityId, courseId);
      assert.equal(course.id, courseId);
    });
  }

  test("an admin completes a paid course's lesson like anyone else", async () => {
    const lessonId = demoLessonId(21);
    assert.equal((await as('caleb', 'POST', completion(trailRunners, lessonId), {})).status, 200);
    assert.deepEqual((await courseOf('caleb', trailRunners, demoCourses.firstUltraPlan)).completedLessonIds, [lessonId]);
  });

  const signedInOnly: [method: string, path: string][] = [
    ['GET', `/community/${marketMinds}/courses/published`],
    ['GET', courseView(marketMinds, demoCourses.investingBasics)],
    ['GET', lessonView(marketMinds, demoLessons.whyInvest)],
    ['POST', completion(marketMinds, demoLessons.whyInvest)],
    ['DELETE', completion(marketMinds, demoLessons.whyInvest)],
    ['GET', '/user/certificates'],
  ];
  for (const [method, path] of signedInOnly) {
    test(`${method} ${path.replace(/[0-9a-f-]{36}/g, '{id}')} without a token is 401`, async () => {
      const answer = await box.api(method, path);
      assert.deepEqual([answer.status, answer.body.success], [401, false]);
    });
  }
});
