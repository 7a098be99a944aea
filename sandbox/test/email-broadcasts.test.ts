import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { after, before, describe, test } from 'node:test';
import { demoBroadcasts, demoCommunities, demoEmailSequences, demoPlans } from '../src/db/demo-ids.js';
import { demoPeople } from './support/demo-people.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const { session, as } = demoPeople(() => box, { mia: demo.member, caleb: demo.creator, nora: demo.owner, sam: 'sam@nestwick.test' });
const { marketMinds, trailRunners, pixelForge } = demoCommunities;
const send = `/community/${marketMinds}/email-broadcast`;
const sequences = `/community/${marketMinds}/email-sequences`;
const mail = { subject: 'Hello members', htmlBody: '<p>News</p>', sendToAll: true };

async function mailsTo(address: string): Promise<{ subject: string; body: string; link: string | null }[]> {
  return (await box.api('GET', `/test-control/emails?to=${encodeURIComponent(address)}`)).body.emails;
}

/** A paid plan of Market Minds that only the given member is on (started now, as a checkout would). */
function planWithOnly(email: string): string {
  const { db, subscriptionDesk, plans, users } = box.sandbox.services;
  const id = randomUUID();
  db.prepare(
    "INSERT INTO billing_plans (id, community_id, name, is_free, price_monthly, sort_order, is_active) VALUES (?, ?, 'Inner Circle', 0, 49, 99, 1)",
  ).run(id, marketMinds);
  subscriptionDesk.start({ userId: users.findByEmail(email)!.id, communityId: marketMinds, plan: plans.find(id)!, interval: 'month', referralCode: null });
  return id;
}

describe('direct e-mails', () => {
  test('only the community\'s owner and admins reach the e-mail operations; unknown records are 404', async () => {
    const cases: [string, string, number][] = [
      ['POST', send, 403],
      ['GET', `${send}/history`, 403],
      ['GET', `${send}/history/${demoBroadcasts.post}`, 403],
      ['GET', sequences, 403],
      ['POST', sequences, 403],
      ['GET', `${sequences}/${demoEmailSequences.welcomeSeries}`, 403],
    ];
    for (const [method, path, status] of cases) {
      assert.equal((await as('mia', method, path, method === 'GET' ? undefined : {})).status, status, `${method} ${path}`);
      assert.equal((await box.api(method, path)).status, 401, `${method} ${path} without a token`);
    }
    assert.equal((await as('caleb', 'GET', `/community/${pixelForge}/email-broadcast/history/${demoBroadcasts.post}`)).status, 404);
    assert.equal((await as('caleb', 'GET', `/community/${pixelForge}/email-sequences/${demoEmailSequences.welcomeSeries}`)).status, 404);
    assert.equal((await as('caleb', 'GET', `/community/${randomUUID()}/email-broadcast/history`)).status, 404);
  });

  test('refused bodies answer 400 with the reason and spend nothing', async () => {
    const before = (await as('caleb', 'GET', `/community/${marketMinds}/email-broadcast-status`)).body.used;
    const cases: [Record<string, unknown>, string][] = [
      [{ ...mail, subject: '   ' }, 'Subject is required'],
      [{ ...mail, subject: 'x'.repeat(201) }, 'Subject must be at most 200 characters'],
      [{ ...mail, htmlBody: ' <p></p> ' }, 'Body is required'],
      [{ ...mail, htmlBody: '' }, 'Body is required'],
      [{ ...mail, sendToAll: false, planIds: [] }, 'Choose at least one plan'],
      [{ ...mail, sendToAll: false, planIds: [demoPlans.marketMindsFree] }, 'Choose paid, active plans of this community'],
      [{ ...mail, sendToAll: false, planIds: [demoPlans.supporter] }, 'Choose paid, active plans of this community'],
    ];
    for (const [body, message] of cases) {
      const answer = await as('caleb', 'POST', send, body);
      assert.equal(answer.status, 400, message);
      assert.equal(answer.body.message, message);
    }
    assert.equal((await as('caleb', 'GET', `/community/${marketMinds}/email-broadcast-status`)).body.used, before);
  });

  test('a tier e-mail reaches the tier\'s paying members only, through the worker, each with an unsubscribe link; .invalid addresses fail', async () => {
    const plan = planWithOnly('sam@nestwick.test');
    const samBefore = (await mailsTo('sam@nestwick.test')).length;
    const sent = await as('caleb', 'POST', send, { subject: ' Inner news ', htmlBody: '<p>Only for you</p>', sendToAll: false, planIds: [plan] });
    assert.equal(sent.status, 200);
    assert.equal(sent.body.message, 'Email broadcast queued successfully!');
    const queued = await as('caleb', 'GET', `${send}/history/${sent.body.broadcastId}`);
    assert.equal(queued.body.item.status, 'Pending');
    assert.equal(queued.body.item.recipientsCount, 1);
    await box.api('POST', '/test-control/mail/run');
    const detail = (await as('caleb', 'GET', `${send}/history/${sent.body.broadcastId}`)).body.item;
    assert.deepEqual(
      [detail.status, detail.contentType, detail.contentTitle, detail.successCount, detail.failureCount, detail.htmlBody, detail.authorName],
      ['Sent', 'DirectEmail', 'Inner news', 1, 0, '<p>Only for you</p>', 'Caleb Brooks'],
    );
    const samMails = await mailsTo('sam@nestwick.test');
    assert.equal(samMails.length, samBefore + 1);
    assert.match(samMails.at(-1)!.body, /<p>Only for you<\/p>/);
    assert.match(samMails.at(-1)!.link!, /\/unsubscribe\?token=/);
    assert.equal((await mailsTo(demo.member)).filter((m) => m.subject === 'Inner news').length, 0);

    // An address that can never take mail counts as a failure; with nothing delivered the broadcast fails.
    box.sandbox.services.db.prepare("UPDATE users SET email = 'sam@bounce.invalid' WHERE email = 'sam@nestwick.test'").run();
    const bounced = await as('caleb', 'POST', send, { subject: 'Bounce', htmlBody: '<p>x</p>', sendToAll: false, planIds: [plan] });
    await box.api('POST', '/test-control/mail/run');
    const failed = (await as('caleb', 'GET', `${send}/history/${bounced.body.broadcastId}`)).body.item;
    assert.deepEqual([failed.status, failed.successCount, failed.failureCount], ['Failed', 0, 1]);
    box.sandbox.services.db.prepare("UPDATE users SET email = 'sam@nestwick.test' WHERE email = 'sam@bounce.invalid'").run();

    // Opted out of broadcasts: no one is left, and nothing is spent.
    const link = await box.api('POST', '/test-control/unsubscribe-link', { body: { email: 'sam@nestwick.test', communitySlug: 'market-minds', contentType: 'broadcasts' } });
    await box.api('POST', `/email/unsubscribe?token=${encodeURIComponent(link.body.token)}`);
    const used = (await as('caleb', 'GET', `/community/${marketMinds}/email-broadcast-status`)).body.used;
    const none = await as('caleb', 'POST', send, { ...mail, sendToAll: false, planIds: [plan] });
    assert.deepEqual([none.status, none.body.message], [400, 'No paid members match this audience']);
    assert.equal((await as('caleb', 'GET', `/community/${marketMinds}/email-broadcast-status`)).body.used, used);
  });

  test('the day\'s allowance is shared and per community; at the limit 429; a clock day later it starts again', async () => {
    const status = async (person: 'caleb' | 'nora', community: string) => (await as(person, 'GET', `/community/${community}/email-broadcast-status`)).body;
    assert.deepEqual(await status('nora', trailRunners), { success: true, used: 6, limit: 6, remaining: 0 });
    const refused = await as('nora', 'POST', `/community/${trailRunners}/email-broadcast`, mail);
    assert.deepEqual([refused.status, refused.body.message], [429, 'Daily email broadcast limit reached']);
    await box.api('POST', '/test-control/email-broadcast-quota', { body: { communityId: marketMinds, used: 5, limit: 6 } });
    assert.equal((await as('caleb', 'POST', send, mail)).status, 200);
    assert.equal((await as('caleb', 'POST', send, mail)).status, 429);
    await box.api('POST', '/test-control/clock/advance', { body: { days: 1 } });
    assert.deepEqual(await status('caleb', marketMinds), { success: true, used: 0, limit: 6, remaining: 6 });
  });

  test('the history lists newest first with paging; the demo holds every kind and state', async () => {
    const page = (await as('caleb', 'GET', `${send}/history?page=1&pageSize=100`)).body;
    const demoItems = page.items.filter((item: { id: string }) => Object.values(demoBroadcasts).includes(item.id as never));
    assert.deepEqual(
      demoItems.map((item: { contentType: string; status: string }) => `${item.contentType} ${item.status}`).sort(),
      ['DirectEmail Failed', 'DirectEmail Pending', 'DirectEmail Processing', 'DirectEmail Sent', 'DirectEmail Sent', 'Event Sent', 'Post Sent'],
    );
    assert.equal(page.items.length, page.totalCount);
    const times = page.items.map((item: { createdAt: string }) => item.createdAt);
    assert.deepEqual(times, [...times].sort().reverse());
    const second = (await as('caleb', 'GET', `${send}/history?page=2&pageSize=2`)).body;
    assert.deepEqual(second.items.map((item: { id: string }) => item.id), page.items.slice(2, 4).map((item: { id: string }) => item.id));
  });
});

describe('sequences', () => {
  test('create, merge-update, toggle and the rules of targets and steps', async () => {
    const bad: [Record<string, unknown>, number][] = [
      [{ name: ' ', targetAllPaid: true }, 400],
      [{ name: 'Onboarding', targetAllPaid: false }, 400],
      [{ name: 'Onboarding', targetAllPaid: false, planTargetIds: [demoPlans.supporter] }, 400],
    ];
    for (const [body, status] of bad) assert.equal((await as('caleb', 'POST', sequences, body)).status, status, JSON.stringify(body));
    const created = await as('caleb', 'POST', sequences, { name: ' Onboarding ', targetAllPaid: false, planTargetIds: [demoPlans.proInvestor] });
    assert.equal(created.status, 201);
    const id = created.body.sequence.id;
    const path = `${sequences}/${id}`;
    assert.deepEqual((await as('caleb', 'PUT', path, { isActive: false })).body.sequence, {
      ...created.body.sequence,
      isActive: false,
    });
    const allPaid = (await as('caleb', 'PUT', path, { targetAllPaid: true, planTargetIds: [demoPlans.proInvestor] })).body.sequence;
    assert.deepEqual([allPaid.name, allPaid.targetAllPaid, allPaid.planTargetIds, allPaid.isActive], ['Onboarding', true, [], false]);
    assert.equal((await as('caleb', 'PUT', path, { targetAllPaid: false })).status, 400);

    for (const delayDays of [-1, 366, 1.5, '3']) {
      assert.equal((await as('caleb', 'POST', `${path}/steps`, { subject: 'Hi', htmlBody: '<p>x</p>', delayDays, isActive: true })).status, 400, String(delayDays));
    }
    for (const delayDays of [7, 1, 3, 3]) {
      assert.equal((await as('caleb', 'POST', `${path}/steps`, { subject: `Day ${delayDays}`, htmlBody: '<p>x</p>', delayDays, isActive: true })).status, 201);
    }
    const read = (await as('caleb', 'GET', path)).body;
    assert.deepEqual(read.steps.map((s: { delayDays: number; sortOrder: number }) => [s.delayDays, s.sortOrder]), [[1, 1], [3, 2], [3, 3], [7, 0]]);
    assert.equal(read.sequence.stepCount, 4);
    const first = read.steps[0];
    const toggled = await as('caleb', 'PUT', `${path}/steps/${first.id}`, { isActive: false });
    assert.deepEqual([toggled.body.step.subject, toggled.body.step.delayDays, toggled.body.step.isActive], ['Day 1', 1, false]);
    const reordered = [...read.steps].reverse().map((s: { id: string }) => s.id);
    assert.equal((await as('caleb', 'PUT', `${path}/steps/reorder`, { stepIds: reordered.slice(1) })).status, 400);
    assert.equal((await as('caleb', 'PUT', `${path}/steps/reorder`, { stepIds: reordered })).status, 200);
    assert.equal((await as('caleb', 'GET', `${path}/preview/${first.id}`)).body.subject, 'Day 1');
    assert.equal((await as('caleb', 'DELETE', `${path}/steps/${first.id}`)).status, 200);
    assert.equal((await as('caleb', 'GET', `${path}/preview/${first.id}`)).status, 404);
    assert.equal((await as('caleb', 'DELETE', path)).status, 200);
    assert.equal((await as('caleb', 'GET', path)).status, 404);
  });

  test('a new subscriber gets each active step once on its day; nothing while paused; what came due once resumed', async () => {
    const created = await as('caleb', 'POST', sequences, { name: 'Drip', targetAllPaid: true });
    const path = `${sequences}/${created.body.sequence.id}`;
    for (const [delayDays, isActive] of [[0, true], [1, true], [2, false], [3, true]] as const) {
      await as('caleb', 'POST', `${path}/steps`, { subject: `Drip day ${delayDays}`, htmlBody: `<p>Day ${delayDays}</p>`, delayDays, isActive });
    }
    const leo = 'leo@nestwick.test';
    planWithOnly(leo);
    const drips = async () => (await mailsTo(leo)).filter((m) => m.subject.startsWith('Drip')).map((m) => m.subject);
    const advance = (days: number) => box.api('POST', '/test-control/clock/advance', { body: { days } });
    await advance(0);
    assert.deepEqual(await drips(), ['Drip day 0']);
    await advance(1);
    assert.deepEqual(await drips(), ['Drip day 0', 'Drip day 1']);
    await as('caleb', 'PUT', path, { isActive: false });
    await advance(3);
    assert.deepEqual(await drips(), ['Drip day 0', 'Drip day 1'], 'a paused sequence sends nothing');
    await as('caleb', 'PUT', path, { isActive: true });
    assert.deepEqual(await drips(), ['Drip day 0', 'Drip day 1', 'Drip day 3'], 'the inactive step is skipped');
    await advance(10);
    assert.deepEqual(await drips(), ['Drip day 0', 'Drip day 1', 'Drip day 3'], 'each step goes once');
    const steps = (await as('caleb', 'GET', path)).body.steps;
    assert.deepEqual(steps.map((s: { sentCount: number }) => s.sentCount), [1, 1, 0, 1]);
    // Sam subscribed before this sequence existed: not enrolled.
    assert.equal((await mailsTo('sam@nestwick.test')).filter((m) => m.subject.startsWith('Drip')).length, 0);
    await session('sam');
  });
});
