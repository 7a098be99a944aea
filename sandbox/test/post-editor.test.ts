import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { demoCommunities, demoEditorPostCount, demoEditorPostId, demoEditorPosts, demoPlans, demoPosts } from '../src/db/demo-ids.js';
import { buildRouter } from '../src/sandbox-server.js';
import Database from 'better-sqlite3';
import { openDatabase } from '../src/db/database.js';
import { migrations } from '../src/db/migrations.js';
import { demoPeople } from './support/demo-people.js';
import { fileForm, onePixelPng, pngOfSize, smallGif, smallJpeg, smallPdf, smallWebp, svgPicture } from './support/sample-files.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

const video = readFileSync(fileURLToPath(new URL('../../demo-media/demo-video.mp4', import.meta.url)));

let box: TestSandbox;
before(async () => (box = await startTestSandbox({ SANDBOX_VIDEO_PROCESSING_MS: '50' })));
after(() => box.close());

const { session, as } = demoPeople(() => box, {
  mia: demo.member,
  caleb: demo.creator,
  priya: 'priya@nestwick.test',
  sam: 'sam@nestwick.test',
  leo: 'leo@nestwick.test',
});
type Person = 'mia' | 'caleb' | 'priya' | 'sam' | 'leo';

const { marketMinds, indieSoundLab } = demoCommunities;
const posts = `/community/${marketMinds}/posts`;
const MiB = 1024 * 1024;

/** A post body as the editor sends it. */
function postBody(changes: Record<string, unknown> = {}): Record<string, unknown> {
  return {
    title: 'Quarterly outlook',
    excerpt: 'What we watch this quarter',
    content: '<p>Rates, <strong>earnings</strong> and patience.</p>',
    isFree: true,
    planIds: [],
    oneTimePurchasePrice: null,
    status: 0,
    scheduledPublishAt: null,
    sendEmailNotification: false,
    ...changes,
  };
}

async function created(changes: Record<string, unknown> = {}): Promise<Record<string, any>> {
  const answer = await as('caleb', 'POST', posts, postBody(changes));
  assert.equal(answer.status, 201, answer.body.message);
  return answer.body.post;
}

async function upload(person: Person, path: string, form: FormData) {
  const { token } = await session(person);
  const response = await fetch(`${box.baseUrl}/api${path}`, { method: 'POST', body: form, headers: { authorization: `Bearer ${token}` } });
  return { status: response.status, body: (await response.json()) as Record<string, any> };
}

const put = (uploadUrl: string, body: Uint8Array, type = 'video/mp4') =>
  fetch(`${box.baseUrl}${new URL(uploadUrl).pathname}`, { method: 'PUT', headers: { 'content-type': type }, body: new Blob([new Uint8Array(body)]) });

async function until(check: () => Promise<boolean>): Promise<void> {
  for (let i = 0; i < 500 && !(await check()); i++) await new Promise((resolve) => setTimeout(resolve, 10));
}

const mailsTo = async (email: string): Promise<Record<string, any>[]> =>
  (await box.api('GET', `/test-control/emails?to=${encodeURIComponent(email)}`)).body.emails;

describe('the demo', () => {
  test('Market Minds\' creator finds drafts, archived posts and videos that members never see', async () => {
    const { db } = box.sandbox.services;
    const ids = Array.from({ length: demoEditorPostCount }, (_, i) => demoEditorPostId(i + 1));
    const byStatus = db
      .prepare(`SELECT status, COUNT(*) AS n, SUM(view_count > 0) AS viewed FROM posts WHERE id IN (SELECT value FROM json_each(?)) GROUP BY status`)
      .all(JSON.stringify(ids));
    assert.deepEqual(byStatus, [
      { status: 0, n: 13, viewed: 0 },
      { status: 2, n: 8, viewed: 8 },
    ]);
    const read = async (id: string) => (await as('caleb', 'GET', `${posts}/${id}`)).body.post;
    const videos = await Promise.all([demoEditorPosts.readyVideo, demoEditorPosts.interruptedVideo, demoEditorPosts.failedVideo].map(read));
    assert.deepEqual(
      videos.map((v) => [v.videoStatus, typeof v.muxPlaybackId, v.videoDuration]),
      [
        [3, 'string', 3.966],
        [1, 'undefined', undefined],
        [4, 'undefined', undefined],
      ],
    );
    assert.equal((await fetch(`${box.baseUrl}/stream/${videos[0].muxPlaybackId}.m3u8`)).status, 200);
    const archived = await read(demoEditorPosts.mostViewedArchived);
    assert.deepEqual([archived.status, archived.viewCount, typeof archived.publishedAt], [2, 512, 'string']);
    const premium = await read(demoEditorPostId(3));
    assert.deepEqual([premium.isFree, premium.planIds], [false, [demoPlans.proInvestor]]);
    assert.equal((await read(demoEditorPostId(6))).oneTimePurchasePrice, 9.99);

    for (const id of ids) assert.equal((await as('sam', 'GET', `${posts}/${id}/view`)).status, 404, id);
    const shop = (await as('mia', 'GET', `/community/${marketMinds}/home`)).body.community.shopContentItems.map((item: any) => item.contentId ?? item.id);
    assert.ok(shop.includes(demoPosts.proDeepDive));
    assert.ok(!ids.some((id) => shop.includes(id)), 'a draft on sale is not in the shop');
  });
});

describe('who may work on posts', () => {
  test('every operation, reads too, is for the community\'s owner and admins; a post of another community is not found there', async () => {
    const post = await created();
    const one = `${posts}/${post.id}`;
    const operations: [string, string, unknown?][] = [
      ['GET', posts],
      ['POST', posts, postBody()],
      ['GET', one],
      ['PUT', one, postBody()],
      ['DELETE', one],
      ['POST', `${one}/upload-url`, {}],
      ['POST', `${one}/upload-complete`, {}],
      ['POST', `${one}/reset-video`, {}],
      ['GET', `/community/${marketMinds}/email-broadcast-status`],
    ];
    for (const person of ['mia', 'priya'] as const) {
      for (const [method, path, body] of operations) {
        const answer = await as(person, method, path, body);
        assert.deepEqual([answer.status, answer.body.success], [403, false], `${person} ${method} ${path}`);
      }
      const image = await upload(person, `${posts}/upload-image`, fileForm(onePixelPng, 'a.png', 'image/png'));
      assert.equal(image.status, 403, `${person} uploads an image`);
    }
    assert.equal((await box.api('GET', posts)).status, 401);

    // Priya owns Indie Sound Lab: Market Minds' post named under her community's path is unknown there.
    const hers = `/community/${indieSoundLab}/posts/${post.id}`;
    for (const [method, path, body] of [
      ['GET', hers],
      ['PUT', hers, postBody()],
      ['DELETE', hers],
      ['POST', `${hers}/upload-url`, {}],
      ['POST', `${hers}/upload-complete`, {}],
      ['POST', `${hers}/reset-video`, {}],
    ] as [string, string, unknown?][]) {
      const answer = await as('priya', method, path, body);
      assert.deepEqual([answer.status, answer.body.message], [404, 'Post not found'], `${method} ${path}`);
    }
    assert.equal((await as('caleb', 'GET', one)).body.post.title, 'Quarterly outlook', 'untouched by the refusals');
  });
});

describe('writing a post', () => {
  test('a created post reads back with every field of the editor', async () => {
    const post = await created({
      title: '  Semis deep dive  ',
      excerpt: '  Chips and cycles ',
      heroImageUrl: 'https://images.example.org/cover.png',
      isFree: false,
      planIds: [demoPlans.proInvestor],
      oneTimePurchasePrice: 4.5,
      status: 0,
    });
    const read = (await as('caleb', 'GET', `${posts}/${post.id}`)).body.post;
    assert.deepEqual(read, {
      id: post.id,
      title: 'Semis deep dive',
      excerpt: 'Chips and cycles',
      content: '<p>Rates, <strong>earnings</strong> and patience.</p>',
      heroImageUrl: 'https://images.example.org/cover.png',
      isFree: false,
      planIds: [demoPlans.proInvestor],
      oneTimePurchasePrice: 4.5,
      status: 0,
      videoStatus: 0,
      createdAt: read.createdAt,
      viewCount: 0,
    });
    assert.equal('publishedAt' in read, false, 'a draft has no publication time');

    const updated = await as('caleb', 'PUT', `${posts}/${post.id}`, postBody({ title: 'Semis, revised', isFree: true, planIds: [demoPlans.proInvestor], oneTimePurchasePrice: null, status: 1 }));
    assert.equal(updated.status, 200, updated.body.message);
    assert.deepEqual([updated.body.post.title, updated.body.post.isFree, updated.body.post.planIds, updated.body.post.oneTimePurchasePrice, updated.body.post.status], [
      'Semis, revised',
      true,
      [],
      null,
      1,
    ]);
    assert.ok(Date.parse(updated.body.post.publishedAt) <= Date.now());
  });

  test('refused bodies: each answers 400 with its reason and stores nothing', async () => {
    const otherCommunityPlan = demoPlans.pixelForgeFree;
    const freePlan = demoPlans.marketMindsFree;
    const cases: [string, Record<string, unknown>, RegExp][] = [
      ['a blank title', { title: '   ' }, /^Title is required$/],
      ['no title', { title: undefined }, /^Title is required$/],
      ['a 10,000-character title', { title: 'x'.repeat(10_000) }, /title must be at most 200 characters/],
      ['201 emoji', { title: '📈'.repeat(201) }, /title must be at most 200 characters/],
      ['a title that is no text', { title: 42 }, /title must be text/],
      ['a 501-character excerpt', { excerpt: 'e'.repeat(501) }, /excerpt must be at most 500 characters/],
      ['content beyond 500,000 characters', { content: 'c'.repeat(500_001) }, /content must be at most 500000 characters/],
      ['another community\'s plan', { isFree: false, planIds: [otherCommunityPlan] }, /planIds must name paid plans of this community/],
      ['the free plan', { isFree: false, planIds: [freePlan] }, /planIds must name paid plans of this community/],
      ['no plan id at all', { isFree: false, planIds: ['nope'] }, /planIds must name paid plans/],
      ['plan ids that are no list', { isFree: false, planIds: demoPlans.proInvestor }, /planIds must be a list/],
      ['a price of 0.49', { oneTimePurchasePrice: 0.49 }, /at least \$0\.50/],
      ['a price of 0', { oneTimePurchasePrice: 0 }, /at least \$0\.50/],
      ['a price as text', { oneTimePurchasePrice: '9.99' }, /at least \$0\.50/],
      ['status 3', { status: 3 }, /status must be 0/],
      ['status as text', { status: '1' }, /status must be 0/],
      ['an access choice that is not made', { isFree: null }, /isFree must be true or false/],
      ['a date without a zone', { status: 1, scheduledPublishAt: '2031-05-01T10:00:00' }, /scheduledPublishAt must be an ISO 8601/],
      ['a date that is no date', { status: 1, scheduledPublishAt: 'tomorrow' }, /scheduledPublishAt must be an ISO 8601/],
      ['a cover that is a script', { heroImageUrl: 'javascript:alert(1)' }, /heroImageUrl must be an http or https address/],
    ];
    const before = (await as('caleb', 'GET', `${posts}?pageSize=500`)).body.totalCount;
    for (const [name, changes, message] of cases) {
      const answer = await as('caleb', 'POST', posts, postBody(changes));
      assert.equal(answer.status, 400, name);
      assert.equal(answer.body.success, false, name);
      assert.match(answer.body.message, message, name);
    }
    assert.equal((await as('caleb', 'GET', `${posts}?pageSize=500`)).body.totalCount, before);

    const accepted: [string, Record<string, unknown>, string][] = [
      ['200 emoji', { title: '📈'.repeat(200) }, '📈'.repeat(200)],
      ['200 characters after trimming', { title: `  ${'t'.repeat(200)}  ` }, 't'.repeat(200)],
      ['a paid post without plans', { isFree: false, planIds: [], title: 'Paid, no plans' }, 'Paid, no plans'],
      ['a price of 0.50', { oneTimePurchasePrice: 0.5, title: 'Fifty cents' }, 'Fifty cents'],
    ];
    for (const [name, changes, title] of accepted) {
      const post = await created(changes);
      assert.equal(post.title, title, name);
    }
    // The longest body arrives whole, even in characters of three bytes.
    const longest = await created({ content: '€'.repeat(500_000) });
    assert.equal((await as('caleb', 'GET', `${posts}/${longest.id}`)).body.post.content.length, 500_000);
  });

  test('the list pages, filters by status and searches title and excerpt with % and _ taken literally', async () => {
    const tag = randomUUID().slice(0, 8);
    await created({ title: `${tag} 100% gains` });
    await created({ title: `${tag} 100 gains` });
    await created({ title: `${tag} a_b`, status: 1 });
    await created({ title: `${tag} axb`, excerpt: 'plain' });
    await created({ title: `${tag} quiet`, excerpt: `in the excerpt: ${tag} 100% sure`, status: 2 });
    const titles = async (query: string) => (await as('caleb', 'GET', `${posts}?${query}`)).body.posts.map((p: any) => p.title).sort();
    assert.deepEqual(await titles(`search=${encodeURIComponent(`${tag} 100%`)}`), [`${tag} 100% gains`, `${tag} quiet`]);
    assert.deepEqual(await titles(`search=${encodeURIComponent(`${tag} a_b`)}`), [`${tag} a_b`]);
    assert.deepEqual(await titles(`search=${encodeURIComponent(`${tag.toUpperCase()} AXB`)}`), [`${tag} axb`], 'any letter case');
    assert.deepEqual(await titles(`search=${tag}&status=1`), [`${tag} a_b`]);
    assert.deepEqual(await titles(`search=${tag}&status=2`), [`${tag} quiet`]);

    const first = await as('caleb', 'GET', `${posts}?search=${tag}&page=1&pageSize=2`);
    const third = await as('caleb', 'GET', `${posts}?search=${tag}&page=3&pageSize=2`);
    assert.equal(first.body.totalCount, 5);
    assert.deepEqual([first.body.posts.length, third.body.posts.length], [2, 1]);
    const items = (await as('caleb', 'GET', `${posts}?search=${tag}&pageSize=10`)).body.posts;
    const keysOf = (title: string) => Object.keys(items.find((p: any) => p.title === title)).sort();
    assert.deepEqual(keysOf(`${tag} a_b`), ['createdAt', 'excerpt', 'id', 'isFree', 'planIds', 'publishedAt', 'status', 'title', 'viewCount']);
    assert.deepEqual(keysOf(`${tag} axb`), ['createdAt', 'excerpt', 'id', 'isFree', 'planIds', 'status', 'title', 'viewCount'], 'a draft has no publication time');
    for (const bad of ['status=3', 'status=x', 'page=0', 'pageSize=501']) {
      assert.equal((await as('caleb', 'GET', `${posts}?${bad}`)).status, 400, bad);
    }
  });

  test('a deleted post is gone for its creator and its readers', async () => {
    const post = await created({ status: 1, oneTimePurchasePrice: 2 });
    assert.equal((await as('mia', 'GET', `${posts}/${post.id}/view`)).status, 200);
    assert.equal((await as('caleb', 'DELETE', `${posts}/${post.id}`)).body.success, true);
    assert.equal((await as('caleb', 'GET', `${posts}/${post.id}`)).status, 404);
    assert.equal((await as('mia', 'GET', `${posts}/${post.id}/view`)).status, 404);
    assert.equal((await as('caleb', 'DELETE', `${posts}/${post.id}`)).status, 404);
    assert.equal(box.sandbox.services.shopContent.priceOf('post', post.id), null, 'no longer on sale');
  });
});

describe('what members see', () => {
  test('drafts, archived and scheduled posts stay hidden until their time comes', async () => {
    const homeCount = async () => (await as('mia', 'GET', `/community/${marketMinds}/home`)).body.community.postCount;
    const feedIds = async () => (await as('mia', 'GET', `${posts}/feed?pageSize=100`)).body.posts.map((p: any) => p.id);
    const countBefore = await homeCount();
    const draft = await created({ title: 'Draft only' });
    const archived = await created({ title: 'Archived', status: 2 });
    const soon = new Date(Date.now() + 3_600_000).toISOString();
    const scheduled = await created({ title: 'Later', status: 1, scheduledPublishAt: soon });
    assert.deepEqual([scheduled.status, scheduled.publishedAt], [1, soon], 'a future time schedules the post');

    for (const post of [draft, archived, scheduled]) {
      assert.equal((await as('mia', 'GET', `${posts}/${post.id}/view`)).status, 404, post.title);
      assert.equal((await as('mia', 'GET', `${posts}/${post.id}/comments`)).status, 404, post.title);
      assert.equal((await as('caleb', 'GET', `${posts}/${post.id}/view`)).status, 404, `${post.title}: the member page is for published posts`);
    }
    assert.equal(await homeCount(), countBefore);
    const listed = await feedIds();
    assert.ok(![draft.id, archived.id, scheduled.id].some((id) => listed.includes(id)));
    assert.equal(
      (await as('mia', 'GET', '/feed?pageSize=50')).body.items.some((item: any) => item.blogPost?.id === scheduled.id),
      false,
      'not in the member feed either',
    );

    // Its time comes: the next request finds it out.
    box.sandbox.services.db.prepare('UPDATE posts SET published_at = ? WHERE id = ?').run(new Date(Date.now() - 1000).toISOString(), scheduled.id);
    assert.equal((await as('mia', 'GET', `${posts}/${scheduled.id}/view`)).status, 200);
    assert.equal(await homeCount(), countBefore + 1);
    assert.ok((await feedIds()).includes(scheduled.id));
  });

  test('a post scheduled a moment ahead is out on the first request after that moment', async () => {
    const at = new Date(Date.now() + 400).toISOString();
    const post = await created({ title: 'In a moment', status: 1, scheduledPublishAt: at });
    assert.equal((await as('mia', 'GET', `${posts}/${post.id}/view`)).status, 404);
    await new Promise((resolve) => setTimeout(resolve, Date.parse(at) - Date.now() + 20));
    const view = await as('mia', 'GET', `${posts}/${post.id}/view`);
    assert.equal(view.status, 200);
    assert.equal(view.body.post.publishedAt, at, 'published at the scheduled time');
  });

  test('a paid post opens to the members of its plans; without plans, to every paying member', async () => {
    const { db } = box.sandbox.services;
    const gold = randomUUID();
    db.prepare("INSERT INTO billing_plans (id, community_id, name, is_free, price_monthly, sort_order) VALUES (?, ?, 'Gold', 0, 49, 9)").run(gold, marketMinds);
    const goldOnly = await created({ title: 'Gold only', isFree: false, planIds: [gold], status: 1 });
    const proOnly = await created({ title: 'Pro only', isFree: false, planIds: [demoPlans.proInvestor], status: 1 });
    const anyPaid = await created({ title: 'Any paying member', isFree: false, planIds: [], status: 1 });
    const reads: [Person, string, number][] = [
      ['sam', goldOnly.id, 403],
      ['sam', proOnly.id, 200],
      ['sam', anyPaid.id, 200],
      ['mia', proOnly.id, 403],
      ['mia', anyPaid.id, 403],
      ['caleb', goldOnly.id, 200],
    ];
    for (const [person, postId, status] of reads) {
      assert.equal((await as(person, 'GET', `${posts}/${postId}/view`)).status, status, `${person} reads ${postId}`);
    }
    const feed = (await as('sam', 'GET', `${posts}/feed?pageSize=100`)).body.posts;
    const locked = Object.fromEntries(feed.filter((p: any) => [goldOnly.id, proOnly.id, anyPaid.id].includes(p.id)).map((p: any) => [p.title, p.isLocked]));
    assert.deepEqual(locked, { 'Gold only': true, 'Pro only': false, 'Any paying member': false });
    for (const [postId, hasAccess] of [[goldOnly.id, false], [proOnly.id, true]] as const) {
      const access = await as('sam', 'GET', `/community/${marketMinds}/content-access/post/${postId}`);
      assert.equal(access.status, 200, access.body.message);
      assert.equal(access.body.hasAccess, hasAccess, "the access check agrees");
    }
    // The demo's own paid post has no plans and stays open to Sam as before.
    assert.equal((await as('sam', 'GET', `${posts}/${demoPosts.proDeepDive}/view`)).status, 200);
  });
});

describe('e-mailing members about a post', () => {
  test('one broadcast at the first publication only, to members who kept post e-mails, within the daily allowance', async () => {
    const control = (used: number) => box.api('POST', '/test-control/email-broadcast-quota', { body: { communityId: marketMinds, used } });
    assert.deepEqual((await control(0)).body, { success: true, used: 0, limit: 6, remaining: 6 });
    const optOut = await as('priya', 'PUT', `/community/${marketMinds}/email-preferences`, { postEmailsEnabled: false, eventEmailsEnabled: true });
    assert.equal(optOut.status, 200);
    const counts = async () =>
      Object.fromEntries(
        await Promise.all(
          ['member@nestwick.test', 'sam@nestwick.test', 'priya@nestwick.test', demo.creator].map(async (email) => [email, (await mailsTo(email)).length] as const),
        ),
      );
    const start = await counts();
    const grown = async () => {
      const now = await counts();
      return Object.fromEntries(Object.entries(now).map(([email, n]) => [email, n - start[email]!]));
    };

    const draft = await created({ title: 'Mailed draft?', sendEmailNotification: true });
    assert.deepEqual(Object.values(await grown()), [0, 0, 0, 0], 'a draft mails nobody');
    const published = await as('caleb', 'PUT', `${posts}/${draft.id}`, postBody({ title: 'Now out', status: 1, sendEmailNotification: true }));
    assert.equal(published.status, 200);
    assert.deepEqual(await grown(), { 'member@nestwick.test': 1, 'sam@nestwick.test': 1, 'priya@nestwick.test': 0, [demo.creator]: 0 });
    const mail = (await mailsTo('member@nestwick.test')).at(-1)!;
    assert.match(mail.subject, /^New post in Market Minds: Now out$/);
    assert.match(mail.body, new RegExp(`/app/community/${marketMinds}/post/${draft.id}`));
    assert.match(mail.link, /\/unsubscribe\?token=/);
    const token = new URL(mail.link).searchParams.get('token')!;
    assert.equal((await box.api('GET', `/email/unsubscribe/validate?token=${encodeURIComponent(token)}`)).body.contentType, 'posts');

    for (const changes of [{ title: 'Now out, edited' }, { status: 0 }, { status: 1 }]) {
      await as('caleb', 'PUT', `${posts}/${draft.id}`, postBody({ ...changes, status: changes.status ?? 1, sendEmailNotification: true }));
    }
    assert.deepEqual((await grown())['member@nestwick.test'], 1, 'updates, even back through a draft, mail nobody');
    assert.equal((await as('caleb', 'GET', `/community/${marketMinds}/email-broadcast-status`)).body.used, 1);

    // A scheduled post mails when it goes out, not when it is saved.
    const scheduled = await created({ title: 'Scheduled mail', status: 1, scheduledPublishAt: new Date(Date.now() + 3_600_000).toISOString(), sendEmailNotification: true });
    assert.equal((await grown())['member@nestwick.test'], 1);
    box.sandbox.services.db.prepare('UPDATE posts SET published_at = ? WHERE id = ?').run(new Date(Date.now() - 1).toISOString(), scheduled.id);
    await as('mia', 'GET', `${posts}/feed`);
    assert.equal((await grown())['member@nestwick.test'], 2);
    assert.equal((await mailsTo('member@nestwick.test')).at(-1)!.subject, 'New post in Market Minds: Scheduled mail');

    // With the day's sends used up the post still saves, unsent.
    assert.deepEqual((await control(6)).body.remaining, 0);
    const late = await as('caleb', 'POST', posts, postBody({ title: 'Over the limit', status: 1, sendEmailNotification: true }));
    assert.equal(late.status, 201);
    assert.equal((await grown())['member@nestwick.test'], 2);
    assert.deepEqual((await as('caleb', 'GET', `/community/${marketMinds}/email-broadcast-status`)).body, { success: true, used: 6, limit: 6, remaining: 0 });
    const unmailed = await as('caleb', 'POST', posts, postBody({ title: 'Without e-mail', status: 1, sendEmailNotification: false }));
    assert.equal(unmailed.status, 201);
    assert.equal((await control(7)).status, 400);
    await control(0);
  });
});

describe('content images', () => {
  test('pictures up to 10 MiB by their content; larger files, renamed text and SVG are refused', async () => {
    const path = `${posts}/upload-image`;
    for (const [file, name, type] of [
      [smallJpeg, 'a.jpg', 'image/jpeg'],
      [smallGif, 'a.gif', 'image/gif'],
      [smallWebp, 'a.webp', 'image/webp'],
      [pngOfSize(10 * MiB), 'exact.png', 'image/png'],
    ] as const) {
      const answer = await upload('caleb', path, fileForm(file, name, type));
      assert.equal(answer.status, 200, name);
      assert.match(answer.body.url, /\/uploads\/[0-9a-f]{32}\.(jpg|gif|webp|png)$/);
    }
    const served = await fetch(`${box.baseUrl}${new URL((await upload('caleb', path, fileForm(onePixelPng, 'p.png', 'image/png'))).body.url).pathname}`);
    assert.deepEqual([served.status, served.headers.get('content-type'), served.headers.get('x-content-type-options')], [200, 'image/png', 'nosniff']);

    const refusals: [Uint8Array, string, string, number, string][] = [
      [pngOfSize(10 * MiB + 1), 'big.png', 'image/png', 413, 'Image must be less than 10MB'],
      [Buffer.from('just some text, not a picture\n'), 'notes.png', 'image/png', 400, 'Please select a JPG, PNG, GIF, or WEBP image'],
      [svgPicture, 'logo.svg', 'image/svg+xml', 400, 'Please select a JPG, PNG, GIF, or WEBP image'],
      [smallPdf, 'doc.png', 'image/png', 400, 'Please select a JPG, PNG, GIF, or WEBP image'],
    ];
    const stored = () => readdirSync(box.sandbox.services.settings.uploadsDir).length;
    const count = stored();
    for (const [file, name, type, status, message] of refusals) {
      const answer = await upload('caleb', path, fileForm(file, name, type));
      assert.deepEqual([answer.status, answer.body.message], [status, message], name);
    }
    assert.equal(stored(), count, 'nothing of a refused file is kept');
  });
});

describe('a post\'s cover video', () => {
  const status = async (postId: string) => (await as('caleb', 'GET', `${posts}/${postId}`)).body.post;

  test('waiting, processing once the file is in (without upload-complete), then ready with its duration', async () => {
    const post = await created({ title: 'Untitled Post' });
    const started = await as('caleb', 'POST', `${posts}/${post.id}/upload-url`, {});
    assert.match(started.body.uploadUrl, /\/video-service\/uploads\/[A-Za-z0-9_-]+$/);
    assert.equal((await status(post.id)).videoStatus, 1);
    const sent = await put(started.body.uploadUrl, video);
    assert.equal(sent.status, 200);
    const state = await status(post.id);
    assert.ok([2, 3].includes(state.videoStatus), 'processing as soon as the file is in');
    await until(async () => (await status(post.id)).videoStatus === 3);
    const ready = await status(post.id);
    assert.equal(ready.videoStatus, 3);
    assert.match(ready.muxPlaybackId, /^[A-Za-z0-9]+$/);
    assert.equal(ready.videoDuration, 3.966, 'the length the MP4 declares');
    assert.equal((await fetch(`${box.baseUrl}/stream/${ready.muxPlaybackId}.m3u8`)).status, 200, 'it plays, even on a draft');
    assert.equal((await as('caleb', 'POST', `${posts}/${post.id}/upload-complete`, {})).body.videoStatus, 3, 'the notice changes nothing');
    const log = (await box.api('GET', '/test-control/video-service/uploads')).body.uploads.filter((u: any) => u.recordId === post.id);
    assert.deepEqual(log.map((u: any) => [u.recordKind, u.status, u.hadAuthorization]), [['post', 200, false]]);
  });

  test('a file that is no video fails; a forced status applies; reset voids the address and deletes the file', async () => {
    const post = await created();
    const { uploadUrl } = (await as('caleb', 'POST', `${posts}/${post.id}/upload-url`, {})).body;
    assert.equal((await put(uploadUrl, smallPdf, 'application/pdf')).status, 200);
    await until(async () => (await status(post.id)).videoStatus === 4);
    assert.deepEqual([(await status(post.id)).videoStatus, (await status(post.id)).muxPlaybackId], [4, undefined]);
    const forced = await box.api('POST', '/test-control/video-service/status', { body: { kind: 'post', recordId: post.id, status: 3 } });
    assert.equal(forced.status, 200);
    assert.equal((await status(post.id)).videoStatus, 3);

    const again = (await as('caleb', 'POST', `${posts}/${post.id}/upload-url`, {})).body.uploadUrl;
    assert.equal((await put(uploadUrl, video)).status, 410, 'an earlier address is void once a new one is given');
    const file = join(box.sandbox.services.settings.videoService.dir, `post-${post.id}.upload`);
    assert.equal((await put(again, video)).status, 200);
    assert.ok(existsSync(file));
    const reset = await as('caleb', 'POST', `${posts}/${post.id}/reset-video`, {});
    assert.equal(reset.status, 200);
    assert.deepEqual([(await status(post.id)).videoStatus, (await status(post.id)).muxPlaybackId], [0, undefined]);
    assert.equal(existsSync(file), false, 'the file is deleted');
    await new Promise((resolve) => setTimeout(resolve, 120));
    assert.equal((await status(post.id)).videoStatus, 0, 'processing of the old file does not come back after the reset');

    const open = (await as('caleb', 'POST', `${posts}/${post.id}/upload-url`, {})).body.uploadUrl;
    await as('caleb', 'POST', `${posts}/${post.id}/reset-video`, {});
    const latePut = await put(open, video);
    assert.equal(latePut.status, 410, 'a PUT after the reset is refused');
    assert.equal((await status(post.id)).videoStatus, 0);
    const none = await box.api('POST', '/test-control/video-service/status', { body: { kind: 'post', recordId: post.id, status: 3 } });
    assert.equal(none.status, 404, 'a reset post waits for no video');
  });
});

describe('routing', () => {
  test('literal segments win over a post id', () => {
    const router = buildRouter(box.sandbox.services);
    const id = randomUUID();
    const cases: [string, string, string][] = [
      ['GET', `/community/${marketMinds}/posts/feed`, '/community/:communityId/posts/feed'],
      ['POST', `/community/${marketMinds}/posts/upload-image`, '/community/:communityId/posts/upload-image'],
      ['GET', `/community/${marketMinds}/posts/${id}`, '/community/:communityId/posts/:postId'],
      ['GET', `/community/${marketMinds}/posts`, '/community/:communityId/posts'],
      ['POST', `/community/${marketMinds}/posts/${id}/upload-url`, '/community/:communityId/posts/:postId/upload-url'],
    ];
    for (const [method, path, pattern] of cases) {
      const match = router.match(method, path);
      assert.equal(match.kind === 'found' ? match.route.pattern : match.kind, pattern, `${method} ${path}`);
    }
  });

  test('the creator reading the feed gets the feed, not a post named "feed"', async () => {
    const feed = await as('caleb', 'GET', `${posts}/feed`);
    assert.equal(feed.status, 200);
    assert.equal(typeof feed.body.hasMore, 'boolean');
  });
});

describe('the schema step for creators\' posts', () => {
  test('posts of an older database stay published, out already (never mailed), written when they came out', () => {
    const folder = mkdtempSync(join(tmpdir(), 'nestwick-post-editor-migration-'));
    const path = join(folder, 'old.db');
    try {
      const old = new Database(path);
      old.pragma('foreign_keys = ON');
      // The database as it stood before the posts step, wherever later steps put that one.
      const postsStep = migrations.findIndex((step) => step.includes('ALTER TABLE posts ADD COLUMN status'));
      migrations.slice(0, postsStep).forEach((step) => old.exec(step));
      old.pragma(`user_version = ${postsStep}`);
      old.prepare("INSERT INTO users (id, email, password_hash, first_name, last_name, created_at) VALUES ('u1', 'o@x.test', 'h', 'O', 'W', '2024-01-01')").run();
      old.prepare("INSERT INTO communities (id, name, slug, owner_id, created_at) VALUES ('c1', 'C', 'c', 'u1', '2024-01-01')").run();
      old.prepare("INSERT INTO posts (id, community_id, title, content, is_free, author_id, published_at) VALUES ('p1', 'c1', 'Old', '', 1, 'u1', '2024-02-01T00:00:00.000Z')").run();
      old.close();

      const db = openDatabase(path);
      const post = db.prepare('SELECT status, created_at, first_published_at, email_on_publish FROM posts').get();
      assert.deepEqual(post, { status: 1, created_at: '2024-02-01T00:00:00.000Z', first_published_at: '2024-02-01T00:00:00.000Z', email_on_publish: 0 });
      db.close();
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  });
});
