import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { demoCommunities, demoPlans } from '../src/db/demo-ids.js';
import { demoPeople } from './support/demo-people.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const people = { mia: demo.member, olive: demo.operator, priya: 'priya@nestwick.test', sam: 'sam@nestwick.test' };
type Person = keyof typeof people;
const { as } = demoPeople(() => box, people);
const { marketMinds, pixelForge, trailRunners } = demoCommunities;
const unknownCommunity = 'c0000000-0000-4000-8000-000000000999';

async function homeOf(person: Person, communityId: string): Promise<Record<string, any>> {
  const answer = await as(person, 'GET', `/community/${communityId}/home`);
  assert.equal(answer.status, 200, answer.body.message);
  return answer.body.community;
}

describe('joining a community', () => {
  test('makes a free member, and joining again changes nothing', async () => {
    assert.equal((await homeOf('olive', pixelForge)).isMember, false);
    for (let attempt = 0; attempt < 2; attempt++) {
      const joined = await as('olive', 'POST', `/community/${pixelForge}/join`, {});
      assert.deepEqual([joined.status, joined.body.success], [200, true]);
      assert.ok(joined.body.message);
    }
    const home = await homeOf('olive', pixelForge);
    assert.deepEqual([home.isMember, home.userRole, home.userHasSubscription], [true, 0, false]);
    const mine = await as('olive', 'GET', '/community/mine');
    assert.equal(mine.body.communities.filter((c: any) => c.id === pixelForge).length, 1);
  });

  test('a paying member who joins again keeps role and plan; a referral code is no obstacle', async () => {
    const joined = await as('mia', 'POST', `/community/${trailRunners}/join?ref_code=FRIEND-42`, {});
    assert.equal(joined.status, 200);
    const home = await homeOf('mia', trailRunners);
    assert.deepEqual([home.userRole, home.userBillingPlanId], [1, demoPlans.clubMember]);
  });

  test('an unknown community is 404 and a visitor without a token 401', async () => {
    for (const id of [unknownCommunity, 'pixel-forge']) {
      const answer = await as('olive', 'POST', `/community/${id}/join`, {});
      assert.deepEqual([answer.status, answer.body.message], [404, 'Community not found']);
    }
    assert.equal((await box.api('POST', `/community/${pixelForge}/join`, { body: {} })).status, 401);
  });
});

describe('the welcome page', () => {
  test('Market Minds has one that Mia has not seen yet, and Sam has', async () => {
    const home = await homeOf('mia', marketMinds);
    assert.deepEqual([home.hasWelcomePages, home.hasSeenWelcomePage], [true, false]);
    assert.match(home.welcomePage.content, /<h2>Welcome to Market Minds!<\/h2>/);
    assert.equal('muxPlaybackId' in home.welcomePage, false);
    assert.equal((await homeOf('sam', marketMinds)).hasSeenWelcomePage, true);
  });

  test('being told it was seen flips the flag for that member only, as often as it is told', async () => {
    for (let attempt = 0; attempt < 2; attempt++) {
      const seen = await as('priya', 'POST', `/community/${marketMinds}/welcome-page-seen`, {});
      assert.deepEqual([seen.status, seen.body.success], [200, true]);
    }
    assert.equal((await homeOf('priya', marketMinds)).hasSeenWelcomePage, true);
    assert.equal((await homeOf('mia', marketMinds)).hasSeenWelcomePage, false);
  });

  test('communities without one say so', async () => {
    const home = await homeOf('mia', trailRunners);
    assert.deepEqual([home.hasWelcomePages, 'welcomePage' in home], [false, false]);
  });

  test('an unknown community is 404 and a visitor without a token 401', async () => {
    const answer = await as('mia', 'POST', `/community/${unknownCommunity}/welcome-page-seen`, {});
    assert.equal(answer.status, 404);
    assert.equal((await box.api('POST', `/community/${marketMinds}/welcome-page-seen`, { body: {} })).status, 401);
  });
});
