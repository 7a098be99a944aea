import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { demoCommunities, demoPlans } from '../src/db/demo-ids.js';
import { demoPeople } from './support/demo-people.js';
import { startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const { as } = demoPeople(() => box, { caleb: 'creator@nestwick.test', mia: 'member@nestwick.test', sam: 'sam@nestwick.test', nora: 'nora@nestwick.test' });
const { marketMinds, trailRunners } = demoCommunities;
const pages = (rest = '', communityId: string = marketMinds) => `/community/${communityId}/welcome-pages${rest}`;
const homeOf = async (person: 'mia' | 'sam', communityId: string) => (await as(person, 'GET', `/community/${communityId}/home`)).body.community;

describe('welcome pages by audience', () => {
  test('one page per audience, made when first read; the free plan keeps the earlier page; others refused', async () => {
    const visitors = (await as('caleb', 'GET', pages('/edit'))).body.welcomePage;
    assert.deepEqual([visitors.isEnabled, 'planId' in visitors], [true, false]);
    const free = (await as('caleb', 'GET', pages(`/edit?planId=${demoPlans.marketMindsFree}`))).body.welcomePage;
    assert.match(free.content, /Welcome to Market Minds!/);
    const pro = (await as('caleb', 'GET', pages(`/edit?planId=${demoPlans.proInvestor}`))).body.welcomePage;
    assert.deepEqual([pro.videoStatus, pro.muxPlaybackId], [3, 'NwDemoWelcome01']);
    const again = (await as('caleb', 'GET', pages(`/edit?planId=${demoPlans.proInvestor}`))).body.welcomePage;
    assert.equal(again.id, pro.id, 'the same page on every read');
    assert.equal((await as('caleb', 'GET', pages(`/edit?planId=${demoPlans.clubMember}`))).status, 404, "another community's plan");
    assert.equal((await as('mia', 'GET', pages('/edit'))).status, 403);
    assert.equal((await as('nora', 'PUT', pages(`/${pro.id}`, trailRunners), { content: 'x', isEnabled: true })).status, 404);
  });

  test("the home shows the viewer's audience page: the member's plan, else the free plan's, only when on", async () => {
    assert.match((await homeOf('sam', marketMinds)).welcomePage.content, /Welcome, Pro Investor!/);
    assert.equal((await homeOf('sam', marketMinds)).welcomePage.muxPlaybackId, 'NwDemoWelcome01');
    assert.match((await homeOf('mia', marketMinds)).welcomePage.content, /Welcome to Market Minds!/);
    const free = (await as('caleb', 'GET', pages(`/edit?planId=${demoPlans.marketMindsFree}`))).body.welcomePage;
    const saved = await as('caleb', 'PUT', pages(`/${free.id}`), { content: free.content, isEnabled: false });
    assert.equal(saved.status, 200);
    const mia = await homeOf('mia', marketMinds);
    assert.deepEqual([mia.hasWelcomePages, 'welcomePage' in mia], [true, false]);
    assert.equal((await as('caleb', 'PUT', pages(`/${free.id}`), { content: free.content, isEnabled: 'yes' })).status, 400);
  });

  test('a page takes a video through the video service, and a reset clears it', async () => {
    const visitors = (await as('caleb', 'GET', pages('/edit'))).body.welcomePage;
    const url = await as('caleb', 'POST', pages(`/${visitors.id}/upload-url`), {});
    assert.match(url.body.uploadUrl, /\/video-service\/uploads\//);
    assert.equal((await as('caleb', 'GET', pages('/edit'))).body.welcomePage.videoStatus, 1);
    await as('caleb', 'POST', pages(`/${visitors.id}/reset-video`), {});
    assert.equal((await as('caleb', 'GET', pages('/edit'))).body.welcomePage.videoStatus, 0);
  });
});
