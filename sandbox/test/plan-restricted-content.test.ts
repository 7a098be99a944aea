import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { demoCommunities, demoContent, demoCourses, demoEvents, demoPlans } from '../src/db/demo-ids.js';
import { demoPeople } from './support/demo-people.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

// Trail Runners Club: Mia and Leo pay for Club Member, Caleb is an admin, Nora the owner.
const { as } = demoPeople(() => box, { mia: demo.member, caleb: demo.creator, nora: demo.owner, priya: 'priya@nestwick.test' });
const { trailRunners } = demoCommunities;
const base = `/community/${trailRunners}`;

const kinds = [
  {
    name: 'course',
    contentType: 'course',
    id: demoCourses.firstUltraPlan,
    open: `${base}/courses/${demoCourses.firstUltraPlan}/view`,
    listed: async (person: 'mia' | 'caleb') => (await as(person, 'GET', `${base}/courses/published`)).body.courses,
    homeList: 'courses',
  },
  {
    name: 'event',
    contentType: 'event',
    id: demoEvents.hillRepeatsClinic,
    open: `${base}/events/${demoEvents.hillRepeatsClinic}`,
    listed: async (person: 'mia' | 'caleb') => (await as(person, 'GET', `${base}/events/feed?pageSize=100`)).body.events,
    homeList: 'events',
  },
  {
    name: 'file folder',
    contentType: 'file-folder',
    id: demoContent.membersDocuments,
    open: `${base}/files/member/folders/${demoContent.membersDocuments}/files`,
    listed: async (person: 'mia' | 'caleb') => (await as(person, 'GET', `${base}/files/member/folders`)).body.folders,
    homeList: 'fileFolders',
  },
] as const;

async function assign(contentType: string, id: string, planIds: string[]): Promise<void> {
  const answer = await as('nora', 'PUT', `${base}/content-access/${contentType}/${id}`, { planIds });
  assert.equal(answer.status, 200, answer.body.message);
}

async function homeLocked(person: 'mia' | 'caleb', list: string, id: string): Promise<boolean | undefined> {
  const home = await as(person, 'GET', `${base}/home`);
  assert.equal(home.status, 200, home.body.message);
  return (home.body.community[list] as { id: string; isLocked?: boolean }[]).find((item) => item.id === id)?.isLocked;
}

describe('paid items tied to plans open only to members on those plans', () => {
  for (const kind of kinds) {
    test(`a paid ${kind.name}: no plans opens to every paying member; another plan's only locks Mia out; her own plan opens it; staff always`, async () => {
      await assign(kind.contentType, kind.id, []);
      assert.equal((await as('mia', 'GET', kind.open)).status, 200);
      assert.equal((await as('priya', 'GET', kind.open)).status, 403, 'a free member stays out');

      await assign(kind.contentType, kind.id, [demoPlans.trailElite]);
      const refused = await as('mia', 'GET', kind.open);
      assert.equal(refused.status, 403, JSON.stringify(refused.body));
      assert.equal(refused.body.success, false);
      const listedNow = await kind.listed('mia');
      assert.ok(Array.isArray(listedNow), 'listed');
      assert.equal(listedNow.find((item: { id: string }) => item.id === kind.id)?.isLocked, true);
      assert.equal(await homeLocked('mia', kind.homeList, kind.id), true);
      const check = await as('mia', 'GET', `${base}/content-access/${kind.contentType}/${kind.id}`);
      assert.equal(check.status, 200, check.body.message);
      assert.equal(check.body.hasAccess, false);
      assert.equal((await as('caleb', 'GET', kind.open)).status, 200, 'an admin opens it');
      assert.equal((await as('nora', 'GET', kind.open)).status, 200, 'the owner opens it');
      assert.equal((await kind.listed('caleb')).find((item: { id: string }) => item.id === kind.id)?.isLocked, false);

      await assign(kind.contentType, kind.id, [demoPlans.trailElite, demoPlans.clubMember]);
      assert.equal((await as('mia', 'GET', kind.open)).status, 200);
      assert.equal((await kind.listed('mia')).find((item: { id: string }) => item.id === kind.id)?.isLocked, false);
      assert.equal(await homeLocked('mia', kind.homeList, kind.id), false);
    });
  }
});
