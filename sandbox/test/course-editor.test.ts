import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { randomUUID } from 'node:crypto';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { demoCommunities, demoCourses, demoLessons, demoOptionsExplained, demoPlans } from '../src/db/demo-ids.js';
import { buildRouter } from '../src/sandbox-server.js';
import { demoPeople } from './support/demo-people.js';
import { fileForm, htmlPage, smallPdf, svgPicture } from './support/sample-files.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

const video = readFileSync(fileURLToPath(new URL('../../demo-media/demo-video.mp4', import.meta.url)));

let box: TestSandbox;
before(async () => (box = await startTestSandbox({ SANDBOX_VIDEO_PROCESSING_MS: '0' })));
after(() => box.close());

type Person = 'mia' | 'caleb' | 'nora' | 'priya';
const { as, session } = demoPeople<Person>(() => box, { mia: demo.member, caleb: demo.creator, nora: demo.owner, priya: 'priya@nestwick.test' });

const { marketMinds, indieSoundLab, trailRunners } = demoCommunities;
const courses = `/community/${marketMinds}/courses`;

const courseBody = (changes: Record<string, unknown> = {}) => ({ title: 'Options Basics', description: 'Calls and puts.', isFree: true, planIds: [], oneTimePurchasePrice: null, status: 0, ...changes });

async function newCourse(changes: Record<string, unknown> = {}, base = courses, person: Person = 'caleb'): Promise<string> {
  const answer = await as(person, 'POST', base, courseBody(changes));
  assert.equal(answer.status, 201, answer.body.message);
  return answer.body.course.id;
}

async function newLesson(courseId: string, changes: Record<string, unknown> = {}, base = courses, person: Person = 'caleb'): Promise<string> {
  const answer = await as(person, 'POST', `${base}/${courseId}/lessons`, { title: 'A lesson', content: '<p>Hi</p>', status: 1, ...changes });
  assert.equal(answer.status, 201, answer.body.message);
  return answer.body.lesson.id;
}

async function newSection(courseId: string, title: string): Promise<string> {
  const answer = await as('caleb', 'POST', `${courses}/${courseId}/groups`, { title });
  assert.equal(answer.status, 201, answer.body.message);
  return answer.body.group.id;
}

async function upload(person: Person, path: string, form: FormData) {
  const { token } = await session(person);
  const response = await fetch(`${box.baseUrl}/api${path}`, { method: 'POST', body: form, headers: { authorization: `Bearer ${token}` } });
  return { status: response.status, body: (await response.json()) as Record<string, any> };
}

/** Uploads are addressed at the public address; the test sandbox listens on a port of its own. */
const served = (url: string) => fetch(`${box.baseUrl}${new URL(url).pathname}`);

const editorCourse = async (courseId: string) => (await as('caleb', 'GET', `${courses}/${courseId}`)).body.course as Record<string, any>;

describe('rights on the course editor', () => {
  test('a plain member and another community\'s owner get 403 on every operation', async () => {
    const courseId = await newCourse();
    const lessonId = await newLesson(courseId);
    const one = `${courses}/${courseId}`;
    const lesson = `${courses}/lessons/${lessonId}`;
    const operations: [string, string, unknown][] = [
      ['GET', courses, undefined],
      ['GET', one, undefined],
      ['POST', courses, courseBody()],
      ['PUT', one, courseBody()],
      ['DELETE', one, undefined],
      ['GET', `${courses}/instructors`, undefined],
      ['DELETE', `${one}/resources/${randomUUID()}`, undefined],
      ['POST', `${one}/groups`, { title: 'S' }],
      ['PUT', `${one}/groups/${randomUUID()}`, { title: 'S' }],
      ['DELETE', `${one}/groups/${randomUUID()}`, undefined],
      ['PUT', `${one}/reorder`, { items: [] }],
      ['PUT', `${one}/lessons/reorder`, { lessonIds: [] }],
      ['GET', lesson, undefined],
      ['POST', `${one}/lessons`, { title: 'L' }],
      ['PUT', `${one}/lessons/${lessonId}`, { title: 'L' }],
      ['DELETE', lesson, undefined],
      ['POST', `${lesson}/upload-url`, {}],
      ['POST', `${lesson}/upload-complete`, {}],
      ['POST', `${lesson}/reset-video`, {}],
    ];
    for (const [method, path, body] of operations) {
      for (const person of ['mia', 'nora', 'priya'] as const) {
        const answer = await as(person, method, path, body);
        assert.equal(answer.status, 403, `${person} ${method} ${path}`);
        assert.equal(answer.body.success, false);
      }
    }
    for (const path of [`${one}/resources`, `${one}/lessons/${lessonId}/resources`]) {
      assert.equal((await upload('mia', path, fileForm(smallPdf, 'a.pdf', 'application/pdf'))).status, 403, path);
    }
    assert.equal((await editorCourse(courseId)).lessons.length, 1, 'nothing was changed');
  });

  test("another community's course, lesson or section under this community is not found", async () => {
    const theirs = `/community/${trailRunners}/courses`;
    const courseId = await newCourse({}, theirs, 'nora');
    const lessonId = await newLesson(courseId, {}, theirs, 'nora');
    const sectionId = (await as('nora', 'POST', `${theirs}/${courseId}/groups`, { title: 'Theirs' })).body.group.id;
    const mine = await newCourse();
    for (const [method, path] of [
      ['GET', `${courses}/${courseId}`],
      ['GET', `${courses}/lessons/${lessonId}`],
      ['DELETE', `${courses}/lessons/${lessonId}`],
      ['PUT', `${courses}/${mine}/lessons/${lessonId}`],
      ['PUT', `${courses}/${mine}/groups/${sectionId}`],
      ['GET', `${courses}/${randomUUID()}`],
      ['GET', `${courses}/not-an-id`],
    ] as const) {
      const answer = await as('caleb', method, path, method === 'PUT' ? { title: 'x' } : undefined);
      assert.equal(answer.status, 404, `${method} ${path}`);
    }
  });
});

describe('course and lesson fields', () => {
  test('a course keeps what the editor saved and reads it back', async () => {
    const instructors = (await as('caleb', 'GET', `${courses}/instructors`)).body.instructors as { id: string; name: string }[];
    const caleb = instructors.find((person) => person.name === 'Caleb Brooks')!;
    assert.ok(caleb, 'the owner is an instructor');
    const courseId = await newCourse({
      title: '  Options Explained  ',
      heroColor: '#3B82F6',
      isFree: false,
      planIds: [demoPlans.proInvestor],
      oneTimePurchasePrice: 29.5,
      instructorId: caleb.id,
      status: 1,
    });
    const course = await editorCourse(courseId);
    assert.deepEqual(
      [course.title, course.heroColor, course.isFree, course.planIds, course.oneTimePurchasePrice, course.status, course.instructorId, course.instructorName],
      ['Options Explained', '#3b82f6', false, [demoPlans.proInvestor], 29.5, 1, caleb.id, caleb.name],
    );
    assert.deepEqual([course.lessons, course.lessonGroups, course.resources], [[], [], []]);
    const listed = (await as('caleb', 'GET', `${courses}?pageSize=500`)).body.courses.find((item: { id: string }) => item.id === courseId);
    assert.ok(listed.createdAt, 'a new course has its creation time');

    const cleared = await as('caleb', 'PUT', `${courses}/${courseId}`, courseBody({ title: 'Options Explained', isFree: true }));
    assert.equal(cleared.status, 200, cleared.body.message);
    const after = await editorCourse(courseId);
    assert.deepEqual([after.isFree, after.planIds, after.oneTimePurchasePrice, 'heroColor' in after, 'instructorId' in after], [true, [], null, false, false]);
  });

  test('bad course and lesson bodies are refused with their reasons', async () => {
    const cases: [Record<string, unknown>, RegExp][] = [
      [{ title: '   ' }, /Course title is required/],
      [{ title: 'x'.repeat(300) }, /at most 200/],
      [{ heroColor: '#zzz' }, /#rrggbb/],
      [{ isFree: 'yes' }, /isFree/],
      [{ isFree: false, planIds: [demoPlans.marketMindsFree] }, /paid plans of this community/],
      [{ isFree: false, planIds: [demoPlans.indieSoundLabFree] }, /paid plans of this community/],
      [{ oneTimePurchasePrice: 0.2 }, /at least \$0\.50/],
      [{ status: 7 }, /status/],
      [{ instructorId: (await session('mia')).userId }, /owner or an admin/],
    ];
    for (const [changes, message] of cases) {
      const answer = await as('caleb', 'POST', courses, courseBody(changes));
      assert.equal(answer.status, 400, JSON.stringify(changes));
      assert.match(answer.body.message, message);
    }
    // 200 characters as people count them: emoji count once.
    assert.equal((await as('caleb', 'POST', courses, courseBody({ title: '📈'.repeat(200) }))).status, 201);
    const courseId = await newCourse();
    for (const [body, message] of [
      [{ title: '' }, /Lesson title is required/],
      [{ title: 'L', lessonGroupId: randomUUID() }, /section of this course/],
      [{ title: 'L', status: 3 }, /status/],
    ] as const) {
      const answer = await as('caleb', 'POST', `${courses}/${courseId}/lessons`, body);
      assert.equal(answer.status, 400);
      assert.match(answer.body.message, message);
    }
  });

  test('resources: a PDF and a CSV are kept and served as downloads; large, HTML, SVG and empty files are refused', async () => {
    const courseId = await newCourse({ status: 1 });
    const pdf = await upload('caleb', `${courses}/${courseId}/resources`, fileForm(smallPdf, 'Guide.pdf', 'application/pdf'));
    assert.equal(pdf.status, 201, pdf.body.message);
    assert.deepEqual([pdf.body.resource.fileName, pdf.body.resource.contentType, pdf.body.resource.fileSize], ['Guide.pdf', 'application/pdf', smallPdf.length]);
    const csv = await upload('caleb', `${courses}/${courseId}/resources`, fileForm(Buffer.from('symbol,price\nABC,1\n'), 'prices.csv', 'text/csv'));
    assert.equal(csv.status, 201, csv.body.message);
    assert.equal(csv.body.resource.contentType, 'text/csv');
    const download = await served(csv.body.resource.fileUrl);
    assert.equal(download.headers.get('content-disposition')?.startsWith('attachment'), true);

    const refused: [Buffer, string, number, RegExp][] = [
      [Buffer.alloc(60 * 1024 * 1024), 'big.pdf', 413, /under 50MB/],
      [htmlPage, 'page.html', 400, /cannot be attached/],
      [htmlPage, 'page.csv', 400, /cannot be attached/],
      [svgPicture, 'drawing.svg', 400, /cannot be attached/],
      [Buffer.alloc(0), 'empty.csv', 400, /empty/],
    ];
    for (const [bytes, name, status, message] of refused) {
      const answer = await upload('caleb', `${courses}/${courseId}/resources`, fileForm(bytes, name, 'application/octet-stream'));
      assert.equal(answer.status, status, name);
      assert.match(answer.body.message, message);
    }
    const course = await editorCourse(courseId);
    assert.deepEqual(
      course.resources.map((resource: { fileName: string }) => resource.fileName),
      ['Guide.pdf', 'prices.csv'],
    );
    const deleted = await as('caleb', 'DELETE', `${courses}/${courseId}/resources/${pdf.body.resource.id}`);
    assert.equal(deleted.status, 200);
    assert.equal((await served(pdf.body.resource.fileUrl)).status, 404, 'the file is gone');
  });

  test('a lesson video goes through the video service: waiting, processing, ready with duration; reset clears it', async () => {
    const courseId = await newCourse();
    const lessonId = await newLesson(courseId);
    const lesson = `${courses}/lessons/${lessonId}`;
    const { uploadUrl } = (await as('caleb', 'POST', `${lesson}/upload-url`, {})).body;
    assert.equal((await as('caleb', 'GET', lesson)).body.lesson.videoStatus, 1);
    const put = await fetch(`${box.baseUrl}${new URL(uploadUrl).pathname}`, { method: 'PUT', headers: { 'content-type': 'video/mp4' }, body: new Blob([new Uint8Array(video)]) });
    assert.equal(put.status, 200);
    let read: Record<string, any> = {};
    for (let i = 0; i < 300; i++) {
      read = (await as('caleb', 'GET', lesson)).body.lesson;
      if (read.videoStatus === 3) break;
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
    assert.equal(read.videoStatus, 3);
    assert.ok(read.muxPlaybackId);
    assert.ok(read.videoDuration > 0);
    assert.equal((await as('caleb', 'POST', `${lesson}/upload-complete`, {})).body.success, true);
    await as('caleb', 'POST', `${lesson}/reset-video`, {});
    const reset = (await as('caleb', 'GET', lesson)).body.lesson;
    assert.deepEqual([reset.videoStatus, 'muxPlaybackId' in reset], [0, false]);
  });
});

describe('course structure', () => {
  test('reorder rewrites sections, lesson sections and order, and members get that order', async () => {
    const courseId = await newCourse({ status: 1 });
    const [a, b] = [await newSection(courseId, 'A'), await newSection(courseId, 'B')];
    const [l1, l2, l3, l4] = [await newLesson(courseId, { lessonGroupId: a }), await newLesson(courseId, { lessonGroupId: a }), await newLesson(courseId), await newLesson(courseId)];
    const items = [
      { type: 'group', id: b, lessonIds: [l4, l1] },
      { type: 'group', id: a, lessonIds: [] },
      { type: 'lesson', id: l3 },
      { type: 'lesson', id: l2 },
    ];
    const saved = await as('caleb', 'PUT', `${courses}/${courseId}/reorder`, { items });
    assert.equal(saved.status, 200, saved.body.message);
    const course = await editorCourse(courseId);
    assert.deepEqual(
      course.lessonGroups.map((group: { id: string; lessons: { id: string }[] }) => [group.id, group.lessons.map((lesson) => lesson.id)]),
      [[b, [l4, l1]], [a, []]],
    );
    assert.deepEqual(course.lessons.map((lesson: { id: string }) => lesson.id), [l3, l2]);
    const member = (await as('mia', 'GET', `${courses}/${courseId}/view`)).body.course;
    assert.deepEqual(member.lessonGroups[0].lessons.map((lesson: { id: string; sortOrder: number }) => [lesson.id, lesson.sortOrder]), [[l4, 1], [l1, 2]]);
    assert.deepEqual(member.lessons.map((lesson: { id: string; sortOrder: number }) => [lesson.id, lesson.sortOrder]), [[l3, 3], [l2, 4]]);

    const ungrouped = await as('caleb', 'PUT', `${courses}/${courseId}/lessons/reorder`, { lessonIds: [l2, l3] });
    assert.equal(ungrouped.status, 200, ungrouped.body.message);
    assert.deepEqual((await editorCourse(courseId)).lessons.map((lesson: { id: string }) => lesson.id), [l2, l3]);
  });

  test('an order that is not exactly the course\'s sections and lessons is refused whole', async () => {
    const courseId = await newCourse();
    const section = await newSection(courseId, 'A');
    const [l1, l2] = [await newLesson(courseId, { lessonGroupId: section }), await newLesson(courseId)];
    const bad: unknown[][] = [
      [{ type: 'group', id: section, lessonIds: [l1] }],
      [{ type: 'group', id: section, lessonIds: [l1, l2] }, { type: 'lesson', id: l2 }],
      [{ type: 'group', id: section, lessonIds: [l1] }, { type: 'lesson', id: l2 }, { type: 'lesson', id: demoLessons.openingAnAccount }],
      [{ type: 'group', id: section, lessonIds: [l1] }, { type: 'lesson', id: l2 }, { type: 'group', id: randomUUID(), lessonIds: [] }],
      [{ type: 'chapter', id: section }],
    ];
    for (const items of bad) {
      const answer = await as('caleb', 'PUT', `${courses}/${courseId}/reorder`, { items });
      assert.equal(answer.status, 400, JSON.stringify(items));
    }
    assert.equal((await as('caleb', 'PUT', `${courses}/${courseId}/lessons/reorder`, { lessonIds: [l2, l1] })).status, 400);
    const course = await editorCourse(courseId);
    assert.deepEqual([course.lessonGroups[0].lessons.map((l: { id: string }) => l.id), course.lessons.map((l: { id: string }) => l.id)], [[l1], [l2]]);
  });

  test("Priya, admin of her own community, cannot pull a Market Minds lesson into her course's order", async () => {
    const hers = `/community/${indieSoundLab}/courses`;
    const courseId = await newCourse({}, hers, 'priya');
    const lessonId = await newLesson(courseId, {}, hers, 'priya');
    const answer = await as('priya', 'PUT', `${hers}/${courseId}/reorder`, {
      items: [{ type: 'lesson', id: lessonId }, { type: 'lesson', id: demoLessons.openingAnAccount }],
    });
    assert.equal(answer.status, 400);
    assert.equal(answer.body.success, false);
  });

  test('deleting a section ungroups its lessons at the end; deleting the course removes sections, lessons and files', async () => {
    const courseId = await newCourse();
    const section = await newSection(courseId, 'A');
    const loose = await newLesson(courseId);
    const grouped = [await newLesson(courseId, { lessonGroupId: section }), await newLesson(courseId, { lessonGroupId: section })];
    assert.equal((await as('caleb', 'DELETE', `${courses}/${courseId}/groups/${section}`)).status, 200);
    assert.deepEqual((await editorCourse(courseId)).lessons.map((l: { id: string }) => l.id), [loose, ...grouped]);

    const file = await upload('caleb', `${courses}/${courseId}/lessons/${loose}/resources`, fileForm(smallPdf, 'notes.pdf', 'application/pdf'));
    assert.equal(file.status, 201, file.body.message);
    assert.equal((await as('caleb', 'GET', `${courses}/lessons/${loose}`)).body.lesson.resources.length, 1);
    assert.equal((await as('caleb', 'DELETE', `${courses}/${courseId}`)).status, 200);
    assert.equal((await as('caleb', 'GET', `${courses}/${courseId}`)).status, 404);
    assert.equal((await as('caleb', 'GET', `${courses}/lessons/${loose}`)).status, 404);
    assert.equal((await served(file.body.resource.fileUrl)).status, 404);
    const db = box.sandbox.services.db;
    assert.equal((db.prepare('SELECT COUNT(*) AS n FROM course_lessons WHERE course_id = ?').get(courseId) as { n: number }).n, 0);
    assert.equal((db.prepare('SELECT COUNT(*) AS n FROM course_sections WHERE course_id = ?').get(courseId) as { n: number }).n, 0);
  });
});

describe('members and the editor', () => {
  test('members see published courses and published lessons only', async () => {
    const draft = await newCourse({ status: 0 });
    await newLesson(draft);
    const live = await newCourse({ status: 1 });
    const shown = await newLesson(live, { status: 1 });
    const hidden = await newLesson(live, { status: 0 });
    assert.equal((await as('mia', 'GET', `${courses}/${draft}/view`)).status, 404);
    const course = (await as('mia', 'GET', `${courses}/${live}/view`)).body.course;
    assert.deepEqual(course.lessons.map((lesson: { id: string }) => lesson.id), [shown]);
    assert.equal((await as('mia', 'GET', `${courses}/lessons/${hidden}/view`)).status, 404);
    const cards = (await as('mia', 'GET', `${courses}/published`)).body.courses.map((card: { id: string }) => card.id);
    assert.deepEqual([cards.includes(live), cards.includes(draft), cards.includes(demoCourses.investingBasics)], [true, false, true]);
  });
});

describe('routing', () => {
  test('the literal course paths win over their :courseId and :lessonId twins', () => {
    const router = buildRouter(box.sandbox.services);
    const id = randomUUID();
    const cases: [string, string, string][] = [
      ['GET', `${courses}/instructors`, '/community/:communityId/courses/instructors'],
      ['GET', `${courses}/published`, '/community/:communityId/courses/published'],
      ['GET', `${courses}/${id}`, '/community/:communityId/courses/:courseId'],
      ['GET', `${courses}/lessons/${id}`, '/community/:communityId/courses/lessons/:lessonId'],
      ['PUT', `${courses}/${id}/lessons/reorder`, '/community/:communityId/courses/:courseId/lessons/reorder'],
      ['PUT', `${courses}/${id}/lessons/${id}`, '/community/:communityId/courses/:courseId/lessons/:lessonId'],
      ['DELETE', `${courses}/lessons/${id}`, '/community/:communityId/courses/lessons/:lessonId'],
      ['POST', `${courses}/lessons/${id}/upload-url`, '/community/:communityId/courses/lessons/:lessonId/upload-url'],
    ];
    for (const [method, path, pattern] of cases) {
      const match = router.match(method, path);
      assert.equal(match.kind === 'found' ? match.route.pattern : match.kind, pattern, `${method} ${path}`);
    }
  });
});

describe('the demo', () => {
  test('the draft Options Explained has two sections, ungrouped lessons, every status and video state, a PDF and a CSV', async () => {
    const course = await editorCourse(demoCourses.optionsExplained);
    assert.equal(course.status, 0);
    assert.deepEqual(
      course.lessonGroups.map((group: { id: string; lessons: unknown[] }) => [group.id, group.lessons.length]),
      [[demoOptionsExplained.sections.calls, 2], [demoOptionsExplained.sections.puts, 2]],
    );
    assert.equal(course.lessons.length, 2);
    const all = [...course.lessonGroups.flatMap((group: { lessons: unknown[] }) => group.lessons), ...course.lessons] as { status: number; videoStatus: number }[];
    assert.deepEqual([...new Set(all.map((lesson) => lesson.status))].sort(), [0, 1, 2]);
    assert.deepEqual([...new Set(all.map((lesson) => lesson.videoStatus))].sort(), [0, 1, 2, 3, 4]);
    assert.deepEqual(course.resources.map((resource: { contentType: string }) => resource.contentType), ['application/pdf', 'text/csv']);
    assert.equal((await as('mia', 'GET', `${courses}/${demoCourses.optionsExplained}/view`)).status, 404, 'members never see the draft');
  });
});
