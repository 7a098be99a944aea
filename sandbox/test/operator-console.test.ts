import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  demoBlogPosts,
  demoCommunities,
  demoCourses,
  demoEventId,
  demoEvents,
  demoFeatureRequests,
  demoImportedDraftPostId,
  demoLessons,
  demoPosts,
  demoReports,
  demoSupportTickets,
} from '../src/db/demo-ids.js';
import { buildRouter } from '../src/sandbox-server.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';
import { fileForm, onePixelPng, pngOfSize, smallPdf } from './support/sample-files.js';

let box: TestSandbox;
const tokens: Record<string, string> = {};
before(async () => {
  box = await startTestSandbox();
  for (const [key, email] of Object.entries({ member: demo.member, creator: demo.creator, operator: demo.operator })) tokens[key] = (await box.signIn(email)).token;
});
after(() => box.close());

const mm = demoCommunities.marketMinds;
const as = (who: string, method: string, path: string, body?: unknown) => box.api(method, path, { token: tokens[who], body: body ?? (method === 'GET' || method === 'DELETE' ? undefined : {}) });

async function uploadAs(who: string, form: FormData) {
  const headers: Record<string, string> = tokens[who] ? { authorization: `Bearer ${tokens[who]}` } : {};
  const response = await fetch(`${box.baseUrl}/api/master-admin/blog/upload-image`, { method: 'POST', body: form, headers });
  return { status: response.status, body: (await response.json()) as Record<string, any> };
}

const blogBody = (changes: Record<string, unknown> = {}) => ({ title: 'Console notes', content: '<p>Body</p>', category: 'Creator Tips', status: 'Draft', ...changes });

// Every console operation with a body that passes its checks, so that only the caller decides.
const operations = (): [string, string, unknown?][] => [
  ['GET', '/master-admin/stats'],
  ['GET', '/master-admin/communities?page=1&pageSize=20'],
  ['GET', `/master-admin/communities/${mm}/members`],
  ['PUT', `/master-admin/communities/${mm}/email-limit`, { dailyEmailBroadcastLimit: 6 }],
  ['GET', '/master-admin/onboarding-communities'],
  ['PUT', '/master-admin/onboarding-communities', { communityIds: [mm] }],
  ['GET', `/master-admin/communities/${mm}/posts`],
  ['GET', `/master-admin/communities/${mm}/posts/${demoPosts.welcome}`],
  ['GET', `/master-admin/communities/${mm}/events`],
  ['GET', `/master-admin/communities/${mm}/events/${demoEvents.weeklyMarketReview}`],
  ['GET', `/master-admin/communities/${mm}/courses`],
  ['GET', `/master-admin/communities/${mm}/courses/${demoCourses.investingBasics}`],
  ['GET', `/master-admin/communities/${mm}/courses/${demoCourses.investingBasics}/lessons/${demoLessons.firstPortfolio}`],
  ['PUT', `/master-admin/communities/${mm}/members/${'__MIA__'}/email-preferences`, { postEmailsEnabled: true, eventEmailsEnabled: true }],
  ['GET', '/master-admin/blog'],
  ['GET', `/master-admin/blog/${demoBlogPosts.pricingTiers}`],
  ['POST', '/master-admin/blog', blogBody()],
  ['PUT', `/master-admin/blog/${demoBlogPosts.draftOnboarding}`, blogBody({ title: 'Onboarding Your First Hundred Members' })],
  ['GET', '/master-admin/support-tickets?status=0'],
  ['GET', `/master-admin/support-tickets/${demoSupportTickets.payoutDelayed}`],
  ['POST', `/master-admin/support-tickets/${demoSupportTickets.payoutDelayed}/messages`, { content: 'Looking into it.' }],
  ['PUT', `/master-admin/support-tickets/${demoSupportTickets.payoutDelayed}/status`, { status: 0 }],
  ['GET', '/master-admin/feature-requests?type=0&status=0'],
  ['GET', `/master-admin/feature-requests/${demoFeatureRequests.darkModeShop}`],
  ['POST', `/master-admin/feature-requests/${demoFeatureRequests.darkModeShop}/messages`, { content: 'Noted.' }],
  ['PUT', `/master-admin/feature-requests/${demoFeatureRequests.darkModeShop}/status`, { status: 0 }],
  ['GET', '/reports/admin?status=Pending'],
  ['GET', '/health/redis'],
  ['POST', '/master-admin/feed/warmup-all'],
  ['POST', `/master-admin/feed/warmup/${encodeURIComponent(demo.member)}`],
];

describe('the console is for master access only (200, or 201 for a reply)', () => {
  test('every operation: 401 without a token, 403 for a member and a creator, 200 for the operator', async () => {
    const miaId = (await box.signIn(demo.member)).user.id as string;
    for (const [method, rawPath, body] of operations()) {
      const path = rawPath.replace('__MIA__', miaId);
      assert.equal((await box.api(method, path, { body: body ?? (method === 'GET' ? undefined : {}) })).status, 401, `${method} ${path} without a token`);
      for (const who of ['member', 'creator']) {
        const refused = await as(who, method, path, body);
        assert.equal(refused.status, 403, `${method} ${path} as ${who}`);
        assert.equal(refused.body.message, 'Master access required');
      }
      const allowed = await as('operator', method, path, body);
      assert.equal(allowed.status, path.endsWith('/messages') ? 201 : 200, `${method} ${path} as operator: ${allowed.body.message}`);
      assert.equal(allowed.body.success, true);
    }
    for (const who of ['', 'creator']) assert.equal((await uploadAs(who, fileForm(onePixelPng, 'a.png', 'image/png'))).status, who ? 403 : 401);
    const deleted = `/master-admin/blog/${demoBlogPosts.archivedCaseStudy}`;
    assert.equal((await box.api('DELETE', deleted)).status, 401);
    for (const who of ['member', 'creator']) assert.equal((await as(who, 'DELETE', deleted)).status, 403);
    assert.equal((await as('operator', 'DELETE', deleted)).status, 200);
  });

  test('what the client claims about itself changes nothing: only the stored account counts', async () => {
    const claimed = await box.api('GET', '/master-admin/stats', { token: tokens.creator, headers: { 'x-master-access': 'true' } });
    assert.equal(claimed.status, 403);
  });
});

describe('statistics and communities', () => {
  test('figures come from the stored records', async () => {
    const { stats } = (await as('operator', 'GET', '/master-admin/stats')).body;
    const users = (box.sandbox.services.db.prepare('SELECT COUNT(*) AS n FROM users WHERE deleted_at IS NULL').get() as { n: number }).n;
    assert.equal(stats.totalUsers, users);
    assert.ok(stats.totalCommunities >= 5 && stats.totalPosts > 0 && stats.totalBlogPosts >= 5 && stats.totalPaidMembers > 0);
    assert.ok(stats.newUsersThisMonth <= stats.totalUsers);
  });

  test('search by name, address or owner e-mail in any case; % and _ and quotes are literal', async () => {
    const names = async (search: string) =>
      (await as('operator', 'GET', `/master-admin/communities?search=${encodeURIComponent(search)}`)).body.communities.map((c: any) => c.name);
    assert.deepEqual(await names('MARKET'), ['Market Minds']);
    assert.deepEqual(await names('trail-runners'), ['Trail Runners Club']);
    assert.deepEqual((await names('CREATOR@nestwick.test')).sort(), ['Market Minds', 'Pixel Forge']);
    for (const odd of ['%', '_', "' OR 1=1 --", '"']) assert.deepEqual(await names(odd), [], odd);
  });

  test('a row names its counts, today\'s sends and the limit; the limit is a whole number from 0 to 1000', async () => {
    const row = (await as('operator', 'GET', '/master-admin/communities?search=market')).body.communities[0];
    assert.ok(row.memberCount >= row.paidMemberCount + row.freeMemberCount && row.paidMemberCount > 0);
    assert.equal(row.emailBroadcastsSentToday, 2);
    for (const bad of [-1, 1001, 2.5, '3', null]) {
      assert.equal((await as('operator', 'PUT', `/master-admin/communities/${mm}/email-limit`, { dailyEmailBroadcastLimit: bad })).status, 400, String(bad));
    }
    const saved = await as('operator', 'PUT', `/master-admin/communities/${mm}/email-limit`, { dailyEmailBroadcastLimit: 9 });
    assert.equal(saved.body.dailyEmailBroadcastLimit, 9);
    assert.equal(box.sandbox.services.emailQuota.status(mm).limit, 9);
    assert.equal((await as('operator', 'PUT', '/master-admin/communities/00000000-0000-4000-8000-000000000000/email-limit', { dailyEmailBroadcastLimit: 1 })).status, 404);
  });
});

describe('members', () => {
  test('switches write the member\'s own preferences; last sign-in and blocks are read from the store', async () => {
    const { members, communityName } = (await as('operator', 'GET', `/master-admin/communities/${mm}/members?search=member@`)).body;
    assert.equal(communityName, 'Market Minds');
    const mia = members.find((m: any) => m.email === demo.member);
    assert.ok(mia.lastLoginAt, 'Mia signed in for this test');
    assert.equal(mia.isBlocked, false);
    const off = await as('operator', 'PUT', `/master-admin/communities/${mm}/members/${mia.userId}/email-preferences`, { postEmailsEnabled: false, eventEmailsEnabled: true });
    assert.deepEqual([off.body.postEmailsEnabled, off.body.eventEmailsEnabled], [false, true]);
    const own = await box.api('GET', `/community/${mm}/email-preferences`, { token: tokens.member });
    assert.deepEqual([own.body.postEmailsEnabled, own.body.eventEmailsEnabled], [false, true]);
    assert.equal((await as('operator', 'PUT', `/master-admin/communities/${mm}/members/${mia.userId}/email-preferences`, { postEmailsEnabled: false })).status, 400);
    assert.equal((await as('operator', 'PUT', `/master-admin/communities/${mm}/members/nobody/email-preferences`, { postEmailsEnabled: true, eventEmailsEnabled: true })).status, 404);
  });
});

describe('onboarding communities', () => {
  test('only existing ids, once each, in the order given', async () => {
    const ids = [demoCommunities.pixelForge, mm];
    const saved = await as('operator', 'PUT', '/master-admin/onboarding-communities', { communityIds: ids });
    assert.deepEqual(saved.body.communities.map((c: any) => c.communityId), ids);
    for (const bad of [[mm, mm], ['00000000-0000-4000-8000-000000000000'], ['x'], 'not a list']) {
      assert.equal((await as('operator', 'PUT', '/master-admin/onboarding-communities', { communityIds: bad })).status, 400, JSON.stringify(bad));
    }
    assert.deepEqual((await as('operator', 'GET', '/master-admin/onboarding-communities')).body.communities.map((c: any) => c.communityId), ids);
    await as('operator', 'PUT', '/master-admin/onboarding-communities', { communityIds: [mm] });
  });

  test('a new creator and a new admin join each onboarding community; memberships that exist stay as they are', async () => {
    const sam = await box.signIn('sam@nestwick.test');
    const roleIn = (userId: string, communityId: string) => box.sandbox.services.communities.roleOf(userId, communityId);
    await as('operator', 'PUT', '/master-admin/onboarding-communities', { communityIds: [demoCommunities.homeKitchen, mm] });
    const before = [roleIn(sam.user.id, demoCommunities.homeKitchen), roleIn(sam.user.id, mm)];
    assert.equal(before[0], null);
    assert.notEqual(before[1], null);
    const created = await box.api('POST', '/community', { token: sam.token, body: { name: 'Sam Builds', description: 'Sam builds furniture, tools and small gadgets, and shares each step of the work with the members here.', category: 'Technology' } });
    assert.ok([200, 201].includes(created.status), created.body.message);
    assert.deepEqual([roleIn(sam.user.id, demoCommunities.homeKitchen), roleIn(sam.user.id, mm)], [0, before[1]]);
    const caleb = await box.signIn(demo.creator);
    const nora = await box.signIn(demo.owner);
    const trailMembers = (await box.api('GET', `/community/${demoCommunities.trailRunners}/members?search=priya`, { token: nora.token })).body.members;
    const priya = trailMembers.find((m: any) => m.email === 'priya@nestwick.test');
    const priyaBefore = roleIn(priya.userId, demoCommunities.homeKitchen);
    assert.equal((await box.api('PUT', `/community/${demoCommunities.trailRunners}/members/${priya.id}`, { token: nora.token, body: { role: 2 } })).status, 200);
    assert.equal(priyaBefore, null);
    assert.equal(roleIn(priya.userId, demoCommunities.homeKitchen), 0, 'a new admin joins the onboarding community');
    await box.api('POST', '/community', { token: caleb.token, body: { name: 'Caleb Two', description: 'A second community where Caleb tries out new formats for his market notes and members vote on them.', category: 'Technology' } });
    await as('operator', 'PUT', '/master-admin/onboarding-communities', { communityIds: [mm] });
    assert.equal(roleIn(caleb.user.id, mm), 3);
  });
});

describe('content, read only', () => {
  test('posts with counts and the stored HTML; events, courses and lessons; unknown ids are 404', async () => {
    const list = (await as('operator', 'GET', `/master-admin/communities/${mm}/posts?search=imported`)).body;
    assert.deepEqual(list.posts.map((p: any) => p.id), [demoImportedDraftPostId]);
    const hostile = (await as('operator', 'GET', `/master-admin/communities/${mm}/posts/${demoImportedDraftPostId}`)).body.post;
    assert.match(hostile.content, /onerror/);
    const welcome = (await as('operator', 'GET', `/master-admin/communities/${mm}/posts/${demoPosts.welcome}`)).body.post;
    assert.equal(welcome.likeCount, 3);
    assert.equal(welcome.commentCount, 2);
    const events = (await as('operator', 'GET', `/master-admin/communities/${mm}/events`)).body.events;
    assert.ok(events.length > 0);
    const event = (await as('operator', 'GET', `/master-admin/communities/${mm}/events/${events[0].id}`)).body.event;
    assert.equal(typeof event.recurrenceType, 'number');
    const courses = (await as('operator', 'GET', `/master-admin/communities/${mm}/courses`)).body.courses;
    const withLessons = courses.find((c: any) => c.lessonCount > 0);
    const course = (await as('operator', 'GET', `/master-admin/communities/${mm}/courses/${withLessons.id}`)).body.course;
    assert.equal(course.lessons.length, withLessons.lessonCount);
    const lesson = await as('operator', 'GET', `/master-admin/communities/${mm}/courses/${course.id}/lessons/${course.lessons[0].id}`);
    assert.equal(lesson.body.lesson.title, course.lessons[0].title);
    for (const path of [
      `/master-admin/communities/${mm}/posts/${demoPosts.raceReport}`,
      `/master-admin/communities/${mm}/posts/not-an-id`,
      `/master-admin/communities/${mm}/events/${demoEventId(999)}`,
      `/master-admin/communities/${mm}/courses/00000000-0000-4000-8000-000000000000`,
      '/master-admin/communities/00000000-0000-4000-8000-000000000000/posts',
    ]) {
      assert.equal((await as('operator', 'GET', path)).status, 404, path);
    }
  });
});

describe('blog', () => {
  test('checks every field and gives each post its own address', async () => {
    for (const bad of [{ title: ' ' }, { title: 'x'.repeat(201) }, { content: '' }, { category: 'Recipes' }, { status: 'Scheduled' }, { publishedAt: 'tomorrow' }]) {
      assert.equal((await as('operator', 'POST', '/master-admin/blog', blogBody(bad))).status, 400, JSON.stringify(bad));
    }
    const first = (await as('operator', 'POST', '/master-admin/blog', blogBody({ title: 'Same Title' }))).body.post;
    const second = (await as('operator', 'POST', '/master-admin/blog', blogBody({ title: 'Same Title' }))).body.post;
    assert.equal(first.slug, 'same-title');
    assert.equal(second.slug, 'same-title-2');
    assert.equal(first.publishedAt, null);
    const tomorrow = new Date(Date.now() + 86_400_000).toISOString();
    const scheduled = (await as('operator', 'PUT', `/master-admin/blog/${first.id}`, blogBody({ title: 'Same Title', status: 'Published', publishedAt: tomorrow }))).body.post;
    assert.equal(scheduled.publishedAt, tomorrow);
    assert.equal((await as('operator', 'DELETE', `/master-admin/blog/${second.id}`)).status, 200);
    assert.equal((await as('operator', 'GET', `/master-admin/blog/${second.id}`)).status, 404);
    const listed = (await as('operator', 'GET', '/master-admin/blog?category=Platform%20News')).body.posts;
    assert.deepEqual(listed.map((p: any) => p.id), [demoBlogPosts.desktopRelease]);
  });

  test('images only, at most 10 MiB', async () => {
    const ok = await uploadAs('operator', fileForm(onePixelPng, 'a.png', 'image/png'));
    assert.match(ok.body.url, /\/uploads\//);
    assert.equal((await uploadAs('operator', fileForm(smallPdf, 'a.png', 'image/png'))).status, 400);
    assert.equal((await uploadAs('operator', fileForm(pngOfSize(10 * 1024 * 1024 + 1), 'big.png', 'image/png'))).status, 413);
  });
});

describe('diagnostics', () => {
  test('the probe answers its fields; a route fault makes it fail; warmup counts the users', async () => {
    const probe = (await as('operator', 'GET', '/health/redis')).body;
    assert.equal(probe.isConnected, true);
    assert.equal(typeof probe.pingMs, 'number');
    await box.api('POST', '/test-control/route-fault', { body: { method: 'GET', path: '/health/redis', status: 503, times: 1 } });
    const failed = await as('operator', 'GET', '/health/redis');
    assert.equal(failed.status, 503);
    assert.equal(failed.body.success, false);
    assert.match((await as('operator', 'POST', '/master-admin/feed/warmup-all')).body.message, /^Feed warmup queued for \d+ users$/);
    assert.equal((await as('operator', 'POST', '/master-admin/feed/warmup/nobody%40nowhere.test')).status, 404);
  });
});

describe('tickets, requests and reports of everyone', () => {
  test('searchable by subject, name and e-mail; the team answers in any status, its replies marked', async () => {
    const found = async (search: string) => (await as('operator', 'GET', `/master-admin/support-tickets?search=${encodeURIComponent(search)}`)).body.tickets.map((t: any) => t.id);
    assert.ok((await found('payout')).includes(demoSupportTickets.payoutDelayed));
    assert.ok((await found('CREATOR@NESTWICK')).includes(demoSupportTickets.customDomainHelp));
    assert.deepEqual(await found('%'), []);
    const closed = demoSupportTickets.customDomainHelp;
    const reply = await as('operator', 'POST', `/master-admin/support-tickets/${closed}/messages`, { content: 'Reopening is not needed; it works now.' });
    assert.equal(reply.status, 201);
    assert.equal(reply.body.ticketMessage.isMasterAdmin, true);
    for (const bad of [2, -1, '1', null]) assert.equal((await as('operator', 'PUT', `/master-admin/support-tickets/${closed}/status`, { status: bad })).status, 400);
    const status = await as('operator', 'PUT', `/master-admin/feature-requests/${demoFeatureRequests.darkModeShop}/status`, { status: 2 });
    assert.equal(status.body.featureRequest.status, 2);
    assert.ok(Array.isArray(status.body.featureRequest.messages));
    assert.equal((await as('operator', 'PUT', `/master-admin/feature-requests/${demoFeatureRequests.darkModeShop}/status`, { status: 4 })).status, 400);
    assert.equal((await as('operator', 'POST', `/master-admin/feature-requests/${demoFeatureRequests.darkModeShop}/messages`, { content: '   ' })).status, 400);
    for (const path of ['/master-admin/support-tickets/00000000-0000-4000-8000-000000000000', '/master-admin/feature-requests/nope']) {
      assert.equal((await as('operator', 'GET', path)).status, 404);
    }
  });

  test('reports of every community and of none, by status', async () => {
    const ids = async (status: string) => (await as('operator', 'GET', `/reports/admin?status=${status}`)).body.reports.map((r: any) => r.id);
    const pending = await ids('Pending');
    assert.ok(pending.includes(demoReports.noCommunity) && pending.includes(demoReports.pendingPost));
    assert.ok((await ids('Dismissed')).includes(demoReports.dismissed));
    assert.equal((await as('operator', 'GET', '/reports/admin?status=Open')).status, 400);
  });
});

describe('routing', () => {
  test('the literal console paths win over their twins with an id', () => {
    const router = buildRouter(box.sandbox.services);
    const cases: [string, string, string][] = [
      ['POST', '/master-admin/blog/upload-image', '/master-admin/blog/upload-image'],
      ['PUT', `/master-admin/blog/${demoBlogPosts.pricingTiers}`, '/master-admin/blog/:postId'],
      ['GET', '/reports/admin', '/reports/admin'],
      ['POST', '/master-admin/feed/warmup-all', '/master-admin/feed/warmup-all'],
      ['POST', '/master-admin/feed/warmup/someone', '/master-admin/feed/warmup/:user'],
    ];
    for (const [method, path, pattern] of cases) {
      const match = router.match(method, path);
      assert.equal(match.kind === 'found' ? match.route.pattern : match.kind, pattern, `${method} ${path}`);
    }
  });
});

describe('this month follows the sandbox clock', () => {
  // Last in the file: the clock stays moved for the rest of this sandbox.
  test('a month on, nobody and no community is new this month', async () => {
    const before = (await as('operator', 'GET', '/master-admin/stats')).body.stats;
    assert.ok(before.newUsersThisMonth > 0);
    await box.api('POST', '/test-control/clock/advance', { body: { days: 40 } });
    const after = (await as('operator', 'GET', '/master-admin/stats')).body.stats;
    assert.deepEqual([after.newUsersThisMonth, after.newCommunitiesThisMonth, after.totalUsers], [0, 0, before.totalUsers]);
  });
});
