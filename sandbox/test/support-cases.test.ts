import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { demoCommunities, demoFeatureRequests, demoReports, demoSupportTickets } from '../src/db/demo-ids.js';
import { demoPeople } from './support/demo-people.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';
import type { CommunityEventRaiser } from '../src/support/support-case-events.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const people = { mia: demo.member, caleb: demo.creator, olive: demo.operator, nora: 'nora@nestwick.test' };
const { as } = demoPeople(() => box, people);
const { marketMinds, trailRunners, homeKitchen } = demoCommunities;

describe('support tickets', () => {
  test('a creator lists only their own tickets, open ones by status, found by search', async () => {
    const all = await as('caleb', 'GET', '/support-tickets?page=1&pageSize=20');
    assert.deepEqual(all.body.tickets.map((t: { subject: string }) => t.subject).sort(), ['Custom domain help', 'Payout delayed']);
    const open = await as('caleb', 'GET', '/support-tickets?status=0');
    assert.deepEqual(open.body.tickets.map((t: { id: string }) => t.id), [demoSupportTickets.payoutDelayed]);
    assert.equal(open.body.tickets[0].messageCount, 1);
    assert.equal(open.body.tickets[0].userName, 'Caleb Brooks');
    const found = await as('caleb', 'GET', '/support-tickets?search=domain');
    assert.deepEqual([found.body.totalCount, found.body.tickets[0].id], [1, demoSupportTickets.customDomainHelp]);
    assert.equal((await as('nora', 'GET', '/support-tickets')).body.totalCount, 0);
    assert.equal((await as('caleb', 'GET', '/support-tickets?status=7')).status, 400);
  });

  test('the detail holds the thread with the team\'s replies marked; another user\'s ticket is refused', async () => {
    const detail = await as('caleb', 'GET', `/support-tickets/${demoSupportTickets.payoutDelayed}`);
    assert.equal(detail.body.ticket.messages[0].isMasterAdmin, true);
    assert.equal(detail.body.ticket.messages[0].senderName, 'Olive Grant');
    assert.equal((await as('nora', 'GET', `/support-tickets/${demoSupportTickets.payoutDelayed}`)).status, 403);
    assert.equal((await as('caleb', 'GET', '/support-tickets/ab000000-0000-4000-8000-000000000999')).status, 404);
    assert.equal((await box.api('GET', '/support-tickets')).status, 401);
  });

  test('creating needs admin of the attached community and raises the webhook event', async () => {
    const raised: [string, number, Record<string, unknown>][] = [];
    const raiser: CommunityEventRaiser = { raise: (...args) => void raised.push(args) };
    (box.sandbox.services.supportCaseEvents as unknown as { raiser: () => CommunityEventRaiser }).raiser = () => raiser;
    const body = { subject: '  Refund question  ', description: ' A member asked for a refund. ', communityId: marketMinds };
    const created = await as('caleb', 'POST', '/support-tickets', body);
    assert.equal(created.status, 201, created.body.message);
    assert.deepEqual([created.body.ticket.subject, created.body.ticket.description, created.body.ticket.status], ['Refund question', 'A member asked for a refund.', 0]);
    assert.deepEqual(raised.map(([community, code, data]) => [community, code, data.subject, 'userEmail' in data]), [[marketMinds, 600, 'Refund question', false]]);
    assert.equal((await as('mia', 'POST', '/support-tickets', body)).status, 403, 'a member');
    assert.equal((await as('caleb', 'POST', '/support-tickets', { ...body, communityId: homeKitchen })).status, 403, 'not his community');
    assert.equal((await as('caleb', 'POST', '/support-tickets', { ...body, communityId: undefined })).status, 400, 'a ticket needs a community');
  });

  const limits: { name: string; body: Record<string, unknown>; status: number }[] = [
    { name: 'a subject of 200', body: { subject: 's'.repeat(200), description: 'd' }, status: 201 },
    { name: 'a subject of 201', body: { subject: 's'.repeat(201), description: 'd' }, status: 400 },
    { name: 'a blank subject', body: { subject: '   ', description: 'd' }, status: 400 },
    { name: 'a description of 5000', body: { subject: 's', description: 'd'.repeat(5000) }, status: 201 },
    { name: 'a description of 5001', body: { subject: 's', description: 'd'.repeat(5001) }, status: 400 },
  ];
  for (const c of limits) {
    test(`${c.name}: ${c.status}`, async () => {
      assert.equal((await as('caleb', 'POST', '/support-tickets', { ...c.body, communityId: trailRunners })).status, c.status);
    });
  }

  test('replies: kept in order, 1 to 5000 characters, refused on a closed ticket', async () => {
    const path = `/support-tickets/${demoSupportTickets.payoutDelayed}/messages`;
    const reply = await as('caleb', 'POST', path, { content: '  Any news?  ' });
    assert.deepEqual([reply.status, reply.body.ticketMessage.content, reply.body.ticketMessage.isMasterAdmin], [201, 'Any news?', false]);
    assert.equal((await as('caleb', 'POST', path, { content: '   ' })).status, 400);
    assert.equal((await as('caleb', 'POST', path, { content: 'x'.repeat(5001) })).status, 400);
    assert.equal((await as('caleb', 'POST', path, { content: 'x'.repeat(5000) })).status, 201);
    assert.equal((await as('nora', 'POST', path, { content: 'hi' })).status, 403);
    const closed = await as('caleb', 'POST', `/support-tickets/${demoSupportTickets.customDomainHelp}/messages`, { content: 'One more thing' });
    assert.equal(closed.status, 409);
  });
});

describe('feature requests', () => {
  test('filters by type and status; settled requests take no replies', async () => {
    const open = await as('caleb', 'GET', '/feature-requests?status=0');
    assert.deepEqual(open.body.featureRequests.map((r: { title: string }) => r.title), ['Dark mode for the shop']);
    const bugs = await as('caleb', 'GET', '/feature-requests?type=1');
    assert.deepEqual(bugs.body.featureRequests.map((r: { title: string; status: number }) => [r.title, r.status]), [['Upload stalls at 99%', 1]]);
    const implemented = await as('caleb', 'POST', `/feature-requests/${demoFeatureRequests.calendarExport}/messages`, { content: 'Thanks!' });
    assert.equal(implemented.status, 409);
    const inProgress = await as('caleb', 'POST', `/feature-requests/${demoFeatureRequests.uploadStalls}/messages`, { content: 'Still happens' });
    assert.deepEqual([inProgress.status, inProgress.body.requestMessage.content], [201, 'Still happens']);
    assert.equal((await as('nora', 'GET', `/feature-requests/${demoFeatureRequests.darkModeShop}`)).status, 403);
  });

  test('a request may name no community; one named must be administered', async () => {
    const none = await as('caleb', 'POST', '/feature-requests', { type: 1, title: 'Crash', description: 'On start' });
    assert.deepEqual([none.status, none.body.featureRequest.communityId, none.body.featureRequest.type], [201, null, 1]);
    assert.equal((await as('mia', 'POST', '/feature-requests', { type: 0, title: 't', description: 'd', communityId: marketMinds })).status, 403);
    assert.equal((await as('caleb', 'POST', '/feature-requests', { type: 5, title: 't', description: 'd' })).status, 400);
  });
});

describe('reported content', () => {
  test('a community\'s admins list its reports by status', async () => {
    const pending = await as('caleb', 'GET', `/reports/community/${marketMinds}?status=Pending`);
    assert.deepEqual(pending.body.reports.map((r: { contentType: string }) => r.contentType).sort(), ['comment', 'message', 'post']);
    assert.equal(pending.body.reports[0].reporterName, 'Leo Park');
    const all = await as('caleb', 'GET', `/reports/community/${marketMinds}`);
    assert.ok(!all.body.reports.some((r: { id: string }) => r.id === demoReports.noCommunity));
    assert.equal((await as('mia', 'GET', `/reports/community/${marketMinds}`)).status, 403);
    assert.equal((await as('caleb', 'GET', `/reports/community/${marketMinds}?status=Open`)).status, 400);
  });

  test('resolving or dismissing: the community\'s admins or the operator, and only the operator without a community', async () => {
    const path = (id: string) => `/reports/${id}/status`;
    assert.equal((await as('caleb', 'PUT', path(demoReports.pendingPost), { status: 'Pending' })).status, 400);
    assert.equal((await as('mia', 'PUT', path(demoReports.pendingPost), { status: 'Resolved' })).status, 403);
    assert.equal((await as('nora', 'PUT', path(demoReports.pendingPost), { status: 'Resolved' })).status, 403);
    assert.equal((await as('caleb', 'PUT', path(demoReports.pendingPost), { status: 'Resolved' })).status, 200);
    assert.equal((await as('olive', 'PUT', path(demoReports.pendingComment), { status: 'Dismissed' })).status, 200);
    assert.equal((await as('caleb', 'PUT', path(demoReports.noCommunity), { status: 'Dismissed' })).status, 403);
    assert.equal((await as('olive', 'PUT', path(demoReports.noCommunity), { status: 'Dismissed' })).status, 200);
    const resolved = await as('caleb', 'GET', `/reports/community/${marketMinds}?status=Resolved`);
    assert.ok(resolved.body.reports.some((r: { id: string }) => r.id === demoReports.pendingPost));
  });
});

describe('webhooks of new cases', () => {
  test('a new ticket and a new request reach the community\'s webhook dispatcher as 600 and 610', async () => {
    const raised: number[] = [];
    const dispatcher = box.sandbox.services.webhookEvents;
    const original = dispatcher.raise.bind(dispatcher);
    dispatcher.raise = (communityId, code, data) => {
      raised.push(code);
      original(communityId, code, data);
    };
    try {
      (box.sandbox.services.supportCaseEvents as unknown as { raiser: () => CommunityEventRaiser }).raiser = () => dispatcher;
      await as('caleb', 'POST', '/support-tickets', { subject: 'Hook', description: 'd', communityId: marketMinds });
      await as('caleb', 'POST', '/feature-requests', { type: 0, title: 'Hook', description: 'd', communityId: marketMinds });
      await as('caleb', 'POST', '/feature-requests', { type: 0, title: 'No community', description: 'd' });
      assert.deepEqual(raised, [600, 610]);
    } finally {
      dispatcher.raise = original;
    }
  });
});
