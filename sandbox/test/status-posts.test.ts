import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { demoStatusComments, demoStatusPosts } from '../src/db/demo-ids.js';
import { demoPeople } from './support/demo-people.js';
import { demo, startTestSandbox, type ApiAnswer, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const people = { mia: demo.member, caleb: demo.creator, sam: 'sam@nestwick.test', priya: 'priya@nestwick.test' };
type Person = keyof typeof people;

const { session, as } = demoPeople(() => box, people);

const unknownId = 'b0000000-0000-4000-8000-000000009999';
const sams = `/status-posts/${demoStatusPosts.samStudio}`;

async function created(person: Person, content: string, imageUrls?: string[]): Promise<Record<string, any>> {
  const answer = await as(person, 'POST', '/status-posts', imageUrls ? { content, imageUrls } : { content });
  assert.equal(answer.status, 201, answer.body.message);
  return answer.body.data;
}

describe('reading status posts', () => {
  test('Sam\'s post with three pictures, its reactions as Priya sees them and its comment count', async () => {
    const answer = await as('priya', 'GET', sams);
    assert.equal(answer.status, 200, answer.body.message);
    const post = answer.body.data;
    const sam = await session('sam');
    assert.deepEqual(post.author, { userId: sam.userId, displayName: 'Sam Lee', username: 'sam_lee', profileColor: '#7289da' });
    assert.equal(post.images.length, 3);
    for (const url of post.images) assert.match(url, /^http:\/\/127\.0\.0\.1:\d+\/demo-media\/studio-\d\.svg$/);
    assert.deepEqual(post.reactions, [{ emoji: 'ThumbsUp', count: 1 }, { emoji: 'Heart', count: 1 }]);
    assert.deepEqual([post.myReaction, post.likeCount, post.commentCount], ['Heart', 2, 2]);
    assert.ok(!Number.isNaN(Date.parse(post.createdAt)));
  });

  test('a user\'s posts come newest first, paged, with the total', async () => {
    const sam = await session('sam');
    const newer = await created('sam', 'A second post.');
    const first = await as('mia', 'GET', `/status-posts/user/${sam.userId}?page=1&pageSize=1`);
    assert.deepEqual([first.body.posts.map((p: any) => p.id), first.body.totalCount], [[newer.id], 2]);
    const second = await as('mia', 'GET', `/status-posts/user/${sam.userId}?page=2&pageSize=1`);
    assert.deepEqual(second.body.posts.map((p: any) => p.id), [demoStatusPosts.samStudio]);
    const all = await as('mia', 'GET', `/status-posts/user/${sam.userId}`);
    assert.equal(all.body.posts.length, 2, 'ten per page by default');
  });

  test('a visitor pages through a user\'s posts as a public profile does, without reactions of their own', async () => {
    const sam = await session('sam');
    const visitor = await box.api('GET', `/status-posts/user/${sam.userId}?page=1&pageSize=1`);
    assert.equal(visitor.status, 200);
    assert.equal(visitor.body.posts.length, 1);
    assert.equal(visitor.body.posts[0].myReaction ?? null, null);
  });

  const refusals: [string, string, number][] = [
    ['an unknown post', `/status-posts/${unknownId}`, 404],
    ['a post id that is no id', '/status-posts/not-an-id', 404],
    ['comments of an unknown post', `/status-posts/${unknownId}/comments`, 404],
    ['posts of an unknown user', `/status-posts/user/${unknownId}`, 404],
    ['a page size of 0', `${sams}/comments?pageSize=0`, 400],
    ['a page size of 101', `${sams}/comments?pageSize=101`, 400],
    ['page 0', `${sams}/comments?page=0`, 400],
  ];
  for (const [name, path, status] of refusals) {
    test(`${name}: ${status}`, async () => {
      const answer = await as('mia', 'GET', path);
      assert.deepEqual([answer.status, answer.body.success], [status, false]);
    });
  }

  test('a post, writing, reacting and comments need a signed-in user', async () => {
    for (const [method, path] of [['GET', sams], ['POST', '/status-posts'], ['POST', `${sams}/like`], ['GET', `${sams}/comments`]] as const) {
      assert.equal((await box.api(method, path, method === 'POST' ? { body: {} } : {})).status, 401, `${method} ${path}`);
    }
  });
});

describe('writing status posts', () => {
  const cases: { name: string; body: Record<string, unknown>; status: number; content?: string; images?: number }[] = [
    { name: 'text only', body: { content: 'Hello there' }, status: 201, content: 'Hello there', images: 0 },
    { name: 'text within white space, four pictures', body: { content: '  Four shots \n', imageUrls: ['https://a.test/1.png', 'https://a.test/2.png', 'http://a.test/3.png', 'https://a.test/4.png'] }, status: 201, content: 'Four shots', images: 4 },
    { name: '2000 characters', body: { content: ` ${'x'.repeat(2000)} ` }, status: 201, content: 'x'.repeat(2000), images: 0 },
    { name: 'an empty picture list', body: { content: 'No pictures', imageUrls: [] }, status: 201, content: 'No pictures', images: 0 },
    { name: 'markup, kept as text', body: { content: '<script>alert(1)</script>' }, status: 201, content: '<script>alert(1)</script>', images: 0 },
    { name: '2001 characters', body: { content: 'x'.repeat(2001) }, status: 400 },
    { name: 'blank text', body: { content: '' }, status: 400 },
    { name: 'only white space, even with pictures', body: { content: '   ', imageUrls: ['https://a.test/1.png'] }, status: 400 },
    { name: 'no text', body: {}, status: 400 },
    { name: 'text that is no string', body: { content: ['hi'] }, status: 400 },
    { name: 'five pictures', body: { content: 'Too many', imageUrls: Array.from({ length: 5 }, (_, i) => `https://a.test/${i}.png`) }, status: 400 },
    { name: 'a script address as picture', body: { content: 'x', imageUrls: ['javascript:alert(1)'] }, status: 400 },
    { name: 'a data address as picture', body: { content: 'x', imageUrls: ['data:image/png;base64,AAAA'] }, status: 400 },
    { name: 'an ftp picture', body: { content: 'x', imageUrls: ['ftp://a.test/1.png'] }, status: 400 },
    { name: 'pictures that are no list', body: { content: 'x', imageUrls: 'https://a.test/1.png' }, status: 400 },
  ];
  for (const c of cases) {
    test(`${c.name}: ${c.status}`, async () => {
      const mia = await session('mia');
      const before = box.sandbox.services.statusPosts.countByAuthor(mia.userId);
      const answer = await as('mia', 'POST', '/status-posts', c.body);
      assert.equal(answer.status, c.status, answer.body.message);
      assert.equal(box.sandbox.services.statusPosts.countByAuthor(mia.userId) - before, c.status === 201 ? 1 : 0);
      if (c.status !== 201) return;
      const post = answer.body.data;
      assert.deepEqual([post.content, post.images.length, post.author.userId], [c.content, c.images, mia.userId]);
      assert.deepEqual([post.reactions, post.myReaction, post.likeCount, post.commentCount], [[], null, 0, 0]);
      assert.deepEqual((await as('sam', 'GET', `/status-posts/${post.id}`)).body.data.content, c.content);
    });
  }
});

describe('deleting status posts', () => {
  test('only the author deletes a post; its comments and reactions go with it', async () => {
    const mia = `/status-posts/${demoStatusPosts.miaSpreadsheet}`;
    for (const person of ['sam', 'caleb', 'priya'] as const) {
      const refused = await as(person, 'DELETE', mia);
      assert.deepEqual([refused.status, refused.body.success], [403, false], person);
    }
    assert.equal((await as('sam', 'GET', mia)).status, 200);
    assert.equal((await as('mia', 'DELETE', mia)).status, 200);
    assert.equal((await as('sam', 'GET', mia)).status, 404);
    assert.equal((await as('mia', 'DELETE', mia)).status, 404);
    const { db } = box.sandbox.services;
    const left = db.prepare('SELECT (SELECT COUNT(*) FROM status_post_comments WHERE status_post_id = ?) + (SELECT COUNT(*) FROM status_post_reactions WHERE status_post_id = ?) AS n').get(demoStatusPosts.miaSpreadsheet, demoStatusPosts.miaSpreadsheet) as { n: number };
    assert.equal(left.n, 0);
  });
});

describe('status post comments', () => {
  test('oldest first, paged, with the total; a new one comes last and counts', async () => {
    const page = await as('sam', 'GET', `${sams}/comments?page=1&pageSize=1`);
    assert.deepEqual([page.body.comments.map((c: any) => c.id), page.body.totalCount], [[demoStatusComments.samStudioByMia], 2]);
    const mia = await session('mia');
    assert.deepEqual(page.body.comments[0].author, { userId: mia.userId, displayName: 'Mia Fischer', username: 'mia_f', profileColor: '#43b581' });

    const added = await as('caleb', 'POST', `${sams}/comments`, { content: '  Looks great!  ' });
    assert.equal(added.status, 201, added.body.message);
    assert.equal(added.body.data.content, 'Looks great!');
    const all = await as('sam', 'GET', `${sams}/comments`);
    assert.deepEqual([all.body.comments.at(-1).id, all.body.totalCount], [added.body.data.id, 3]);
    assert.equal((await as('sam', 'GET', sams)).body.data.commentCount, 3);
    assert.equal((await as('caleb', 'DELETE', `${sams}/comments/${added.body.data.id}`)).status, 200);
    assert.equal((await as('sam', 'GET', sams)).body.data.commentCount, 2);
  });

  const contents: [string, unknown, number][] = [
    ['blank text', '', 400],
    ['only white space', '  \n ', 400],
    ['2001 characters', 'c'.repeat(2001), 400],
    ['a number', 7, 400],
    ['2000 characters', 'c'.repeat(2000), 201],
  ];
  for (const [name, content, status] of contents) {
    test(`a comment of ${name}: ${status}`, async () => {
      const before = box.sandbox.services.statusPosts.commentCount(demoStatusPosts.samStudio);
      const answer = await as('priya', 'POST', `${sams}/comments`, { content });
      assert.equal(answer.status, status, answer.body.message);
      assert.equal(box.sandbox.services.statusPosts.commentCount(demoStatusPosts.samStudio) - before, status === 201 ? 1 : 0);
      if (status === 201) await as('priya', 'DELETE', `${sams}/comments/${answer.body.data.id}`);
    });
  }

  test('a comment is deleted by its author or the post\'s author, no one else, and only under its own post', async () => {
    const other = await created('priya', 'Priya\'s own post.');
    const byPriya = (await as('priya', 'POST', `${sams}/comments`, { content: 'Priya here' })).body.data.id;
    const byMia = (await as('mia', 'POST', `${sams}/comments`, { content: 'Mia here' })).body.data.id;
    const steps: [Person, string, number][] = [
      ['mia', `${sams}/comments/${byPriya}`, 403],
      ['caleb', `${sams}/comments/${byPriya}`, 403],
      ['priya', `/status-posts/${other.id}/comments/${byPriya}`, 404],
      ['priya', `${sams}/comments/${unknownId}`, 404],
      ['priya', `/status-posts/${unknownId}/comments/${byPriya}`, 404],
      ['priya', `${sams}/comments/${byPriya}`, 200],
      ['sam', `${sams}/comments/${byMia}`, 200],
      ['sam', `${sams}/comments/${byMia}`, 404],
    ];
    for (const [person, path, status] of steps) {
      const answer = await as(person, 'DELETE', path);
      assert.equal(answer.status, status, `${person} DELETE ${path}: ${answer.body.message}`);
    }
    assert.equal(box.sandbox.services.statusPosts.commentCount(demoStatusPosts.samStudio), 2);
  });
});

describe('status post reactions', () => {
  test('toggling answers the whole updated post', async () => {
    const steps: { emoji?: unknown; status: number; reactions: [string, number][]; mine: string | null }[] = [
      { emoji: 'Laugh', status: 200, reactions: [['ThumbsUp', 1], ['Heart', 1], ['Laugh', 1]], mine: 'Laugh' },
      { emoji: 'Heart', status: 200, reactions: [['ThumbsUp', 1], ['Heart', 2]], mine: 'Heart' },
      { emoji: 'Heart', status: 200, reactions: [['ThumbsUp', 1], ['Heart', 1]], mine: null },
      { status: 200, reactions: [['ThumbsUp', 2], ['Heart', 1]], mine: 'ThumbsUp' },
      { emoji: 'ThumbsUp', status: 200, reactions: [['ThumbsUp', 1], ['Heart', 1]], mine: null },
      { emoji: 'Love', status: 400, reactions: [['ThumbsUp', 1], ['Heart', 1]], mine: null },
    ];
    for (const step of steps) {
      const answer = await as('mia', 'POST', `${sams}/like`, step.emoji === undefined ? {} : { emoji: step.emoji });
      assert.equal(answer.status, step.status, answer.body.message);
      const post = step.status === 200 ? answer.body.data : (await as('mia', 'GET', sams)).body.data;
      const expected = step.reactions.map(([emoji, count]) => ({ emoji, count }));
      assert.deepEqual([post.reactions, post.myReaction, post.likeCount], [expected, step.mine, step.reactions.reduce((n, [, c]) => n + c, 0)]);
      if (step.status === 200) assert.deepEqual([post.id, post.commentCount, post.images.length], [demoStatusPosts.samStudio, 2, 3]);
    }
  });

  test('an unknown post cannot be reacted to', async () => {
    assert.equal((await as('mia', 'POST', `/status-posts/${unknownId}/like`, { emoji: 'Heart' })).status, 404);
  });
});
