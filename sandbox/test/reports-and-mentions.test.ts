import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { demoCommunities, demoPostComments, demoPosts, demoRoomId, demoStatusComments, demoStatusPosts } from '../src/db/demo-ids.js';
import { MemberRole } from '../src/communities/member-role.js';
import { demoPeople } from './support/demo-people.js';
import { demo, startTestSandbox, type ApiAnswer, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const people = { mia: demo.member, caleb: demo.creator, olive: demo.operator, sam: 'sam@nestwick.test', priya: 'priya@nestwick.test' };
type Person = keyof typeof people;

const { session, as } = demoPeople(() => box, people);

const { marketMinds, trailRunners } = demoCommunities;
const unknownId = 'a0000000-0000-4000-8000-000000009999';

function storedReports(contentId: string): { reporter_id: string; reason: string; details: string | null; community_id: string | null }[] {
  return box.sandbox.services.db.prepare('SELECT reporter_id, reason, details, community_id FROM reports WHERE content_id = ? ORDER BY created_at').all(contentId) as any[];
}

describe('reports', () => {
  test('a report is stored once per user and item; a repeat is answered without a second record', async () => {
    const report = { contentType: 'comment', contentId: demoPostComments.welcomeByPriya, reason: 'spam', details: '  Selling something  ', communityId: marketMinds };
    const first = await as('sam', 'POST', '/reports', report);
    assert.deepEqual([first.status, first.body.success], [201, true]);
    const repeat = await as('sam', 'POST', '/reports', { ...report, reason: 'harassment', details: 'changed my mind' });
    assert.deepEqual([repeat.status, repeat.body.success], [200, true]);
    const sam = await session('sam');
    assert.deepEqual(storedReports(demoPostComments.welcomeByPriya), [{ reporter_id: sam.userId, reason: 'spam', details: 'Selling something', community_id: marketMinds }]);
    await as('mia', 'POST', '/reports', { contentType: 'comment', contentId: demoPostComments.welcomeByPriya, reason: 'other' });
    assert.equal(storedReports(demoPostComments.welcomeByPriya).length, 2, 'another user\'s report is its own');
  });

  test('content of a community is reported to that community, whatever the request names', async () => {
    await as('mia', 'POST', '/reports', { contentType: 'post', contentId: demoPosts.raceReport, reason: 'misinformation', communityId: marketMinds });
    assert.equal(storedReports(demoPosts.raceReport)[0]?.community_id, trailRunners);
    await as('mia', 'POST', '/reports', { contentType: 'post', contentId: demoStatusPosts.samStudio, reason: 'spam', communityId: marketMinds });
    assert.equal(storedReports(demoStatusPosts.samStudio)[0]?.community_id, null);
    const caleb = await session('caleb');
    await as('mia', 'POST', '/reports', { contentType: 'user', contentId: caleb.userId, reason: 'harassment', communityId: marketMinds });
    assert.equal(storedReports(caleb.userId)[0]?.community_id, marketMinds, 'a person is reported where the reporter met them');
    const nowhere = await as('sam', 'POST', '/reports', { contentType: 'user', contentId: caleb.userId, reason: 'spam', communityId: 'c0000000-0000-4000-8000-000000000999' });
    assert.deepEqual([nowhere.status, storedReports(caleb.userId).length], [400, 1]);
  });

  test('a chat message is reported only by someone who can read its room', async () => {
    const posted = await as('sam', 'POST', `/community/${marketMinds}/chatrooms/${demoRoomId(3)}/messages`, { content: 'Pro pick of the day' });
    assert.equal(posted.status, 201, posted.body.message);
    const messageId = posted.body.data.id;
    assert.equal((await as('mia', 'POST', '/reports', { contentType: 'message', contentId: messageId, reason: 'spam' })).status, 404, 'free member, paid room');
    assert.equal((await as('olive', 'POST', '/reports', { contentType: 'message', contentId: messageId, reason: 'spam' })).status, 404, 'no member');
    assert.equal((await as('caleb', 'POST', '/reports', { contentType: 'message', contentId: messageId, reason: 'spam' })).status, 201);
    assert.equal(storedReports(messageId)[0]?.community_id, marketMinds);
  });

  const valid = { contentType: 'post', contentId: demoPosts.welcome, reason: 'inappropriate' };
  const cases: { name: string; body: Record<string, unknown>; status: number; message?: RegExp }[] = [
    { name: 'a post', body: valid, status: 201 },
    { name: 'a status-post comment', body: { contentType: 'comment', contentId: demoStatusComments.samStudioByMia, reason: 'violence' }, status: 201 },
    { name: 'details of 1000 characters', body: { ...valid, contentId: demoPosts.weeklyNotes, details: 'd'.repeat(1000) }, status: 201 },
    { name: 'details of 1001 characters', body: { ...valid, contentId: demoPosts.devlog, details: 'd'.repeat(1001) }, status: 400, message: /details/ },
    { name: 'an unknown content type', body: { ...valid, contentType: 'video' }, status: 400, message: /contentType must be one of post, comment, message, user/ },
    { name: 'a content type in capitals', body: { ...valid, contentType: 'Post' }, status: 400, message: /contentType/ },
    { name: 'an unknown reason', body: { ...valid, reason: 'rude' }, status: 400, message: /reason must be one of spam, harassment, inappropriate, misinformation, violence, other/ },
    { name: 'a reason label instead of its value', body: { ...valid, reason: 'Spam or misleading' }, status: 400, message: /reason/ },
    { name: 'no reason', body: { contentType: 'post', contentId: demoPosts.welcome }, status: 400, message: /reason/ },
    { name: 'no content id', body: { contentType: 'post', reason: 'spam' }, status: 400, message: /contentId/ },
    { name: 'an unknown post', body: { ...valid, contentId: unknownId }, status: 404 },
    { name: 'a content id that is no id', body: { ...valid, contentId: "x' OR 1=1 --" }, status: 404 },
    { name: 'a post id reported as a comment', body: { ...valid, contentType: 'comment' }, status: 404 },
    { name: 'an unknown user', body: { contentType: 'user', contentId: unknownId, reason: 'spam' }, status: 404 },
  ];
  for (const c of cases) {
    test(`${c.name}: ${c.status}`, async () => {
      const before = box.sandbox.services.db.prepare('SELECT COUNT(*) AS n FROM reports').get() as { n: number };
      const answer = await as('priya', 'POST', '/reports', c.body);
      assert.equal(answer.status, c.status, answer.body.message);
      if (c.message) assert.match(answer.body.message, c.message);
      const after = box.sandbox.services.db.prepare('SELECT COUNT(*) AS n FROM reports').get() as { n: number };
      assert.equal(after.n - before.n, c.status === 201 ? 1 : 0);
    });
  }

  test('reporting needs a signed-in user', async () => {
    assert.equal((await box.api('POST', '/reports', { body: valid })).status, 401);
  });
});

describe('mentionable members', () => {
  const mentionable = (q?: string, communityId = marketMinds) =>
    `/community/${communityId}/members/mentionable${q === undefined ? '' : `?q=${encodeURIComponent(q)}`}`;
  const names = (answer: ApiAnswer) => answer.body.members.map((m: any) => `${m.firstName} ${m.lastName}`);

  // Market Minds' members of the last months come first in the alphabet, with Caleb among them.
  const firstTenByName = ['Ada Okafor', 'Alma Kowalski', 'Blake Lindqvist', 'Bruno Haddad', 'Caleb Brooks', 'Carmen Moreau', 'Chloe Tanaka', 'Dario Bianchi', 'Diego Novak', 'Elena Kowalski'];
  const searches: [string, string | undefined, string[]][] = [
    ['no text: the first ten other members by name', undefined, firstTenByName],
    ['empty text', '', firstTenByName],
    ['a prefix no one else has', 'ca', ['Caleb Brooks', 'Carmen Moreau']],
    ['a first-name prefix in any case', 'SA', ['Sam Lee']],
    ['a last-name prefix', 'sh', ['Priya Shah']],
    ['a prefix of first or last names', 's', ['Priya Shah', 'Sam Lee']],
    ['the full name', 'sam l', ['Sam Lee']],
    ['the middle of a name', 'am', []],
    ['the caller\'s own name', 'Mia', []],
    ['a non-member\'s name', 'Nora', []],
    ['wildcards match nothing', '%', []],
    ['an underscore matches nothing', '_', []],
  ];
  for (const [name, q, expected] of searches) {
    test(name, async () => {
      const answer = await as('mia', 'GET', mentionable(q));
      assert.equal(answer.status, 200, answer.body.message);
      assert.deepEqual(names(answer), expected);
    });
  }

  test('each member comes with the fields the composer needs', async () => {
    const sam = await session('sam');
    const answer = await as('mia', 'GET', mentionable('sam'));
    assert.deepEqual(answer.body.members, [{ userId: sam.userId, firstName: 'Sam', lastName: 'Lee' }]);
  });

  test('at most ten suggestions', async () => {
    const { users, communities } = box.sandbox.services;
    for (let i = 0; i < 12; i++) {
      const user = users.insert({ email: `zed${i}@nestwick.test`, passwordHash: 'x', firstName: `Zed${String(i).padStart(2, '0')}`, lastName: 'Crowd', themePreference: 'dark' });
      communities.addMember(marketMinds, user.id, MemberRole.Member);
    }
    const answer = await as('mia', 'GET', mentionable('zed'));
    assert.deepEqual(names(answer), Array.from({ length: 10 }, (_, i) => `Zed${String(i).padStart(2, '0')} Crowd`));
  });

  const refusals: [string, Person, string, number][] = [
    ['a non-member asks', 'olive', mentionable('s'), 403],
    ['a member of another community asks', 'sam', mentionable('n', trailRunners), 403],
    ['an unknown community', 'mia', mentionable('s', 'c0000000-0000-4000-8000-000000000999'), 404],
    ['text over 100 characters', 'mia', mentionable('s'.repeat(101)), 400],
  ];
  for (const [name, person, path, status] of refusals) {
    test(`${name}: ${status}`, async () => {
      const answer = await as(person, 'GET', path);
      assert.deepEqual([answer.status, answer.body.success], [status, false]);
    });
  }
});
