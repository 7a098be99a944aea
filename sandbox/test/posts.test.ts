import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import Database from 'better-sqlite3';
import { openDatabase } from '../src/db/database.js';
import { demoCommunities, demoPostComments, demoPosts, demoSeededAuthorId } from '../src/db/demo-ids.js';
import { migrations } from '../src/db/migrations.js';
import { demo, startTestSandbox, type ApiAnswer, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const people = {
  mia: demo.member,
  caleb: demo.creator,
  olive: demo.operator,
  nora: demo.owner,
  sam: 'sam@nestwick.test',
  priya: 'priya@nestwick.test',
};
type Person = keyof typeof people;

const tokens = new Map<Person, string>();
async function as(person: Person, method: string, path: string, body?: unknown): Promise<ApiAnswer> {
  let token = tokens.get(person);
  if (!token) {
    token = (await box.signIn(people[person])).token;
    tokens.set(person, token);
  }
  return box.api(method, path, body === undefined ? { token } : { token, body });
}

const { marketMinds, pixelForge, trailRunners } = demoCommunities;
const postPath = (communityId: string, postId: string) => `/community/${communityId}/posts/${postId}`;
const welcome = postPath(marketMinds, demoPosts.welcome);
const unknownId = 'a0000000-0000-4000-8000-000000009999';

async function viewOf(person: Person, path = welcome): Promise<Record<string, any>> {
  const answer = await as(person, 'GET', `${path}/view`);
  assert.equal(answer.status, 200, answer.body.message);
  return answer.body.post;
}

async function newComment(person: Person, text: string, path = welcome): Promise<string> {
  const answer = await as(person, 'POST', `${path}/comments`, { content: text });
  assert.equal(answer.status, 201, answer.body.message);
  return answer.body.comment.id;
}

describe('reading a post', () => {
  test('the welcome post carries its rich body, reactions, comments and the reader\'s standing', async () => {
    const post = await viewOf('mia');
    assert.equal(post.title, 'Welcome to Market Minds');
    assert.deepEqual([post.id, post.communityId, post.communityName], [demoPosts.welcome, marketMinds, 'Market Minds']);
    assert.match(post.content, /<img src="http:\/\/127\.0\.0\.1:\d+\/demo-media\/market-chart\.svg"/);
    assert.match(post.content, /href="https:\/\/www\.example\.org\//);
    assert.match(post.content, new RegExp(`href="/app/community/${marketMinds}/post/${demoPosts.weeklyNotes}"`));
    assert.deepEqual(post.reactions, [{ emoji: 'ThumbsUp', count: 2 }, { emoji: 'Heart', count: 1 }]);
    assert.deepEqual([post.myReaction, post.likeCount, post.commentCount, post.commentsEnabled], [null, 3, 2, true]);
    assert.deepEqual(post.comments.map((c: any) => c.id), [demoPostComments.welcomeByPriya, demoPostComments.welcomeBySam], 'newest first');
    assert.deepEqual(Object.keys(post.comments[0]).sort(), ['authorId', 'authorName', 'authorProfileColor', 'authorUsername', 'content', 'createdAt', 'id']);
    assert.deepEqual([post.isMember, post.userRole, post.isSeededAuthor, post.isLocked], [true, 0, false, false]);
    assert.deepEqual([post.authorName, post.authorUsername], ['Caleb Brooks', 'caleb_builds']);
    assert.match(post.contentPreview, /^Welcome to Market Minds! This is where/);
    assert.doesNotMatch(post.contentPreview, /[<>]/);
  });

  test('every reading counts as a view', async () => {
    const first = await viewOf('priya', postPath(marketMinds, demoPosts.weeklyNotes));
    const second = await viewOf('priya', postPath(marketMinds, demoPosts.weeklyNotes));
    assert.equal(second.viewCount, first.viewCount + 1);
  });

  test('a post by a seeded author has no account behind its name', async () => {
    const post = await viewOf('sam', postPath(pixelForge, demoPosts.devlog));
    assert.deepEqual([post.isSeededAuthor, post.authorName, post.authorId], [true, 'Rowan Vale', demoSeededAuthorId(1)]);
    assert.equal(post.authorUsername, undefined);
    assert.equal(post.authorProfileImageUrl, undefined);
    assert.equal(box.sandbox.services.users.findById(post.authorId), undefined);
  });

  test('the race report opens by its address, with its hero image and eight comments', async () => {
    const answer = await as('mia', 'GET', '/community/by-slug/trail-runners/posts/race-report-ridge-30k/view');
    assert.equal(answer.status, 200, answer.body.message);
    const post = answer.body.post;
    assert.equal(post.id, demoPosts.raceReport);
    assert.match(post.heroImageUrl, /\/demo-media\/ridge-30k\.svg$/);
    assert.deepEqual([post.commentCount, post.comments.length, post.userRole], [8, 8, 1]);
    // Pages fall back to the address form whenever one part is not an id; ids still work there.
    const mixed = await as('mia', 'GET', `/community/by-slug/trail-runners/posts/${demoPosts.raceReport}/view`);
    assert.equal(mixed.body.post?.id, demoPosts.raceReport);
  });

  test('the demo pictures are served by the sandbox itself, as inert files', async () => {
    const post = await viewOf('mia', postPath(trailRunners, demoPosts.raceReport));
    const picture = await fetch(post.heroImageUrl.replace(/^http:\/\/[^/]+/, box.baseUrl));
    assert.equal(picture.status, 200);
    assert.equal(picture.headers.get('content-type'), 'image/svg+xml');
    assert.match(picture.headers.get('content-security-policy') ?? '', /default-src 'none'/);
    assert.match(await picture.text(), /^<svg /);
    for (const path of ['/demo-media/no-such.svg', '/demo-media/..%2Fpackage.json', '/demo-media/x%2F..%2F..%2Fpackage.json', '/demo-media/.hidden.svg']) {
      assert.equal((await fetch(box.baseUrl + path)).status, 404, path);
    }
  });

  const reads: { name: string; person: Person; path: string; status: number; message?: RegExp }[] = [
    { name: 'a member reads a free post', person: 'mia', path: `${welcome}/view`, status: 200 },
    { name: 'a signed-in non-member reads a free post', person: 'olive', path: `${welcome}/view`, status: 200 },
    { name: 'a free member is refused a paid post', person: 'mia', path: `${postPath(marketMinds, demoPosts.proDeepDive)}/view`, status: 403, message: /paid subscription/ },
    { name: 'a non-member is refused a paid post', person: 'olive', path: `${postPath(marketMinds, demoPosts.proDeepDive)}/view`, status: 403 },
    { name: 'a paying member reads a paid post', person: 'sam', path: `${postPath(marketMinds, demoPosts.proDeepDive)}/view`, status: 200 },
    { name: 'the owner reads a paid post', person: 'caleb', path: `${postPath(marketMinds, demoPosts.proDeepDive)}/view`, status: 200 },
    { name: 'a post under another community', person: 'caleb', path: `${postPath(pixelForge, demoPosts.welcome)}/view`, status: 404, message: /Post not found/ },
    { name: 'an unknown post', person: 'mia', path: `${postPath(marketMinds, unknownId)}/view`, status: 404, message: /Post not found/ },
    { name: 'a post id that is no id', person: 'mia', path: `${postPath(marketMinds, 'welcome-to-market-minds')}/view`, status: 404 },
    { name: 'an unknown community', person: 'mia', path: `${postPath('c0000000-0000-4000-8000-000000000999', demoPosts.welcome)}/view`, status: 404 },
    { name: 'an unknown post address', person: 'mia', path: '/community/by-slug/market-minds/posts/no-such-post/view', status: 404, message: /Post not found/ },
    { name: 'a post address in another community', person: 'mia', path: '/community/by-slug/pixel-forge/posts/welcome-to-market-minds/view', status: 404 },
    { name: 'a paid post by its address', person: 'mia', path: '/community/by-slug/market-minds/posts/pro-deep-dive-semiconductors/view', status: 403 },
    { name: 'comments of a paid post for a free member', person: 'mia', path: `${postPath(marketMinds, demoPosts.proDeepDive)}/comments`, status: 403 },
    { name: 'comments under another community', person: 'mia', path: `${postPath(trailRunners, demoPosts.welcome)}/comments`, status: 404 },
    { name: 'comments of a free post for a non-member', person: 'olive', path: `${welcome}/comments`, status: 200 },
  ];
  for (const c of reads) {
    test(`${c.name}: ${c.status}`, async () => {
      const answer = await as(c.person, 'GET', c.path);
      assert.equal(answer.status, c.status, answer.body.message);
      assert.equal(answer.body.success, c.status === 200);
      if (c.message) assert.match(answer.body.message, c.message);
    });
  }

  test('reading needs a signed-in user', async () => {
    assert.equal((await box.api('GET', `${welcome}/view`)).status, 401);
    assert.equal((await box.api('GET', `${welcome}/comments`)).status, 401);
  });
});

describe('comment pages', () => {
  test('page through the comments, newest first, with hasMore', async () => {
    const race = postPath(trailRunners, demoPosts.raceReport);
    const first = await as('mia', 'GET', `${race}/comments`);
    assert.deepEqual([first.body.comments.length, first.body.hasMore], [5, true], 'five by default');
    const second = await as('mia', 'GET', `${race}/comments?page=2&pageSize=5`);
    assert.deepEqual([second.body.comments.length, second.body.hasMore], [3, false]);
    const all = [...first.body.comments, ...second.body.comments];
    assert.equal(new Set(all.map((c: any) => c.id)).size, 8);
    const times = all.map((c: any) => Date.parse(c.createdAt));
    assert.deepEqual(times, [...times].sort((a, b) => b - a));
    const exact = await as('mia', 'GET', `${race}/comments?page=1&pageSize=8`);
    assert.equal(exact.body.hasMore, false);
  });

  for (const query of ['pageSize=0', 'pageSize=101', 'pageSize=abc', 'page=0', 'page=-1']) {
    test(`${query} is refused with 400`, async () => {
      const answer = await as('mia', 'GET', `${welcome}/comments?${query}`);
      assert.deepEqual([answer.status, answer.body.success], [400, false]);
    });
  }
});

describe('writing comments', () => {
  const writes: { name: string; person: Person; path: string; status: number; message?: RegExp }[] = [
    { name: 'a member', person: 'mia', path: welcome, status: 201 },
    { name: 'a signed-in non-member', person: 'olive', path: welcome, status: 403 },
    { name: 'a member on a post with comments off', person: 'mia', path: postPath(marketMinds, demoPosts.weeklyNotes), status: 403, message: /Comments are turned off/ },
    { name: 'the owner on a post with comments off', person: 'caleb', path: postPath(marketMinds, demoPosts.weeklyNotes), status: 403 },
    { name: 'a free member on a paid post', person: 'mia', path: postPath(marketMinds, demoPosts.proDeepDive), status: 403 },
    { name: 'a paying member on a paid post', person: 'sam', path: postPath(marketMinds, demoPosts.proDeepDive), status: 201 },
    { name: 'a member of the other community', person: 'nora', path: postPath(trailRunners, demoPosts.welcome), status: 404 },
  ];
  for (const c of writes) {
    test(`${c.name}: ${c.status}`, async () => {
      const before = box.sandbox.services.postComments.countForPost(c.path.split('/').pop()!);
      const answer = await as(c.person, 'POST', `${c.path}/comments`, { content: 'Thanks for this.' });
      assert.equal(answer.status, c.status, answer.body.message);
      if (c.message) assert.match(answer.body.message, c.message);
      const after = box.sandbox.services.postComments.countForPost(c.path.split('/').pop()!);
      assert.equal(after - before, c.status === 201 ? 1 : 0);
    });
  }

  const contents: { name: string; content: unknown; status: number; stored?: string }[] = [
    { name: 'blank text', content: '', status: 400 },
    { name: 'only white space', content: ' \n\t ', status: 400 },
    { name: 'no text at all', content: undefined, status: 400 },
    { name: 'a number', content: 42, status: 400 },
    { name: '2001 characters', content: 'x'.repeat(2001), status: 400 },
    { name: '2000 characters within white space', content: `  ${'y'.repeat(2000)}\n`, status: 201, stored: 'y'.repeat(2000) },
    { name: 'markup, kept as plain text', content: ' <img src=x onerror=alert(1)> ', status: 201, stored: '<img src=x onerror=alert(1)>' },
  ];
  for (const c of contents) {
    test(`${c.name}: ${c.status}`, async () => {
      const answer = await as('mia', 'POST', `${welcome}/comments`, c.content === undefined ? {} : { content: c.content });
      assert.equal(answer.status, c.status, answer.body.message);
      if (c.status === 400) assert.match(answer.body.message, /content/);
      if (c.stored !== undefined) {
        assert.equal(answer.body.comment.content, c.stored);
        assert.deepEqual([answer.body.comment.authorName, answer.body.comment.authorUsername], ['Mia Fischer', 'mia_f']);
      }
    });
  }
});

describe('deleting comments', () => {
  test('the author, admins and the owner may; other members may not, not even a paying one', async () => {
    const samsComment = await newComment('sam', 'Sam was here.');
    const priyasComment = await newComment('priya', 'Priya was here.');
    const miasComment = await newComment('mia', 'Mia was here.');
    const del = (person: Person, id: string, communityId = marketMinds) => as(person, 'DELETE', `/community/${communityId}/comments/${id}`);

    const steps: [Person, string, string, number][] = [
      ['priya', samsComment, marketMinds, 403],
      ['sam', priyasComment, marketMinds, 403],
      ['olive', priyasComment, marketMinds, 403],
      // Nora owns Trail Runners Club: her rights there do not reach a Market Minds comment.
      ['nora', priyasComment, trailRunners, 404],
      ['caleb', samsComment, pixelForge, 404],
      ['caleb', samsComment, marketMinds, 200],
      ['caleb', samsComment, marketMinds, 404],
      ['mia', miasComment, marketMinds, 200],
      ['mia', unknownId, marketMinds, 404],
      ['mia', 'not-an-id', marketMinds, 404],
    ];
    for (const [person, id, communityId, status] of steps) {
      const answer = await del(person, id, communityId);
      assert.equal(answer.status, status, `${person} deleting ${id} in ${communityId}: ${answer.body.message}`);
    }
    const left = box.sandbox.services.postComments.listForPost(demoPosts.welcome).map((c) => c.id);
    assert.ok(left.includes(priyasComment));
    assert.ok(!left.includes(samsComment) && !left.includes(miasComment));
  });

  test('an admin who is not the owner may delete members\' comments', async () => {
    const race = postPath(trailRunners, demoPosts.raceReport);
    const priyasComment = await newComment('priya', 'Great race!', race);
    const answer = await as('caleb', 'DELETE', `/community/${trailRunners}/comments/${priyasComment}`);
    assert.equal(answer.status, 200, answer.body.message);
  });
});

describe('comment counts', () => {
  test('stay true through writes, refusals, deletes and a burst of parallel comments', async () => {
    const countIn = async () => {
      const [view, home] = await Promise.all([viewOf('mia'), as('mia', 'GET', `/community/${marketMinds}/home`)]);
      const listed = home.body.community.posts.find((p: any) => p.id === demoPosts.welcome);
      assert.equal(listed.commentCount, view.commentCount, 'home and post page agree');
      assert.equal(view.comments.length, view.commentCount);
      return view.commentCount as number;
    };
    const start = await countIn();
    const id = await newComment('mia', 'One more.');
    assert.equal(await countIn(), start + 1);
    await as('mia', 'POST', `${welcome}/comments`, { content: 'z'.repeat(2001) });
    await as('olive', 'POST', `${welcome}/comments`, { content: 'not a member' });
    assert.equal(await countIn(), start + 1);
    await Promise.all(Array.from({ length: 6 }, (_, i) => newComment(i % 2 ? 'mia' : 'priya', `burst ${i}`)));
    assert.equal(await countIn(), start + 7);
    await as('mia', 'DELETE', `/community/${marketMinds}/comments/${id}`);
    await as('mia', 'DELETE', `/community/${marketMinds}/comments/${id}`);
    assert.equal(await countIn(), start + 6);
  });
});

describe('reactions', () => {
  test('toggling: another key replaces, the same key removes, no key means ThumbsUp', async () => {
    const weekly = postPath(marketMinds, demoPosts.weeklyNotes);
    const steps: { emoji?: string; reactions: [string, number][]; mine: string | null }[] = [
      { emoji: 'Heart', reactions: [['Heart', 1]], mine: 'Heart' },
      { emoji: 'Wow', reactions: [['Wow', 1]], mine: 'Wow' },
      { emoji: 'Wow', reactions: [], mine: null },
      { reactions: [['ThumbsUp', 1]], mine: 'ThumbsUp' },
      { emoji: 'Angry', reactions: [['Angry', 1]], mine: 'Angry' },
      { emoji: 'Angry', reactions: [], mine: null },
    ];
    for (const step of steps) {
      const answer = await as('priya', 'POST', `${weekly}/like`, step.emoji === undefined ? {} : { emoji: step.emoji });
      assert.equal(answer.status, 200, answer.body.message);
      const expected = step.reactions.map(([emoji, count]) => ({ emoji, count }));
      assert.deepEqual([answer.body.reactions, answer.body.myReaction], [expected, step.mine], `after ${step.emoji ?? '(none)'}`);
      const seen = await viewOf('priya', weekly);
      assert.deepEqual([seen.reactions, seen.myReaction, seen.likeCount], [expected, step.mine, step.reactions.length]);
    }
  });

  test('Mia\'s Heart then Wow on the welcome post, as other readers see it', async () => {
    const heart = await as('mia', 'POST', `${welcome}/like`, { emoji: 'Heart' });
    assert.deepEqual(heart.body.reactions, [{ emoji: 'ThumbsUp', count: 2 }, { emoji: 'Heart', count: 2 }]);
    const wow = await as('mia', 'POST', `${welcome}/like`, { emoji: 'Wow' });
    assert.deepEqual(wow.body.reactions, [{ emoji: 'ThumbsUp', count: 2 }, { emoji: 'Heart', count: 1 }, { emoji: 'Wow', count: 1 }]);
    const asSam = await viewOf('sam');
    assert.deepEqual([asSam.myReaction, asSam.likeCount], ['ThumbsUp', 4]);
    const home = await as('mia', 'GET', `/community/${marketMinds}/home`);
    const listed = home.body.community.posts.find((p: any) => p.id === demoPosts.welcome);
    assert.deepEqual([listed.myReaction, listed.likeCount, listed.reactions.length], ['Wow', 4, 3]);
    await as('mia', 'POST', `${welcome}/like`, { emoji: 'Wow' });
    assert.deepEqual((await viewOf('mia')).reactions, [{ emoji: 'ThumbsUp', count: 2 }, { emoji: 'Heart', count: 1 }]);
  });

  test('an even burst of the same reaction leaves none behind', async () => {
    const race = postPath(trailRunners, demoPosts.raceReport);
    const before = await viewOf('mia', race);
    await Promise.all(Array.from({ length: 6 }, () => as('mia', 'POST', `${race}/like`, { emoji: 'Laugh' })));
    const after = await viewOf('mia', race);
    assert.deepEqual([after.reactions, after.myReaction, after.likeCount], [before.reactions, null, before.likeCount]);
  });

  const refusals: { name: string; person: Person; path: string; body: unknown; status: number }[] = [
    { name: 'an unknown reaction', person: 'mia', path: welcome, body: { emoji: 'Fire' }, status: 400 },
    { name: 'a reaction key in another case', person: 'mia', path: welcome, body: { emoji: 'heart' }, status: 400 },
    { name: 'an icon instead of a key', person: 'mia', path: welcome, body: { emoji: '👍' }, status: 400 },
    { name: 'a number', person: 'mia', path: welcome, body: { emoji: 1 }, status: 400 },
    { name: 'a non-member', person: 'olive', path: welcome, body: { emoji: 'Heart' }, status: 403 },
    { name: 'a free member on a paid post', person: 'mia', path: postPath(marketMinds, demoPosts.proDeepDive), body: {}, status: 403 },
    { name: 'a post of another community', person: 'nora', path: postPath(trailRunners, demoPosts.welcome), body: {}, status: 404 },
  ];
  for (const c of refusals) {
    test(`${c.name} is refused with ${c.status} and changes nothing`, async () => {
      const postId = c.path.split('/').pop()!;
      const before = box.sandbox.services.postReactions.stateOf([postId], '').get(postId);
      const answer = await as(c.person, 'POST', `${c.path}/like`, c.body);
      assert.deepEqual([answer.status, answer.body.success], [c.status, false]);
      assert.deepEqual(box.sandbox.services.postReactions.stateOf([postId], '').get(postId), before);
    });
  }
});

describe('posts on the community home', () => {
  test('summaries carry real reactions and counts, and locked posts show only their excerpt', async () => {
    const home = await as('sam', 'GET', `/community/${marketMinds}/home`);
    const byTitle = Object.fromEntries(home.body.community.posts.map((p: any) => [p.title, p]));
    assert.equal(byTitle['Welcome to Market Minds'].myReaction, 'ThumbsUp');
    assert.equal(byTitle['Weekly Notes: Rates and Earnings'].commentsEnabled, false);
    const asMia = await as('mia', 'GET', `/community/${marketMinds}/home`);
    const locked = asMia.body.community.posts.find((p: any) => p.id === demoPosts.proDeepDive);
    assert.deepEqual([locked.isLocked, locked.contentPreview], [true, 'A closer look at the chip cycle.']);
    const open = home.body.community.posts.find((p: any) => p.id === demoPosts.proDeepDive);
    assert.match(open.contentPreview, /^The chip cycle turns/);
    for (const post of home.body.community.posts) {
      for (const field of ['id', 'communityId', 'communityName', 'title', 'contentPreview', 'authorId', 'authorName', 'publishedAt']) assert.equal(typeof post[field], 'string', field);
      for (const field of ['videoStatus', 'likeCount', 'commentCount']) assert.equal(typeof post[field], 'number', field);
      assert.ok(Array.isArray(post.reactions));
      assert.ok('myReaction' in post);
    }
  });
});

describe('test control', () => {
  test('stores a post with any body, word for word', async () => {
    const hostile = '<a href="java&#9;script:alert(1)">x</a><img src=x onerror="alert(2)"><svg><script>alert(3)</script></svg>';
    const answer = await box.api('POST', '/test-control/posts', {
      body: { communityId: marketMinds, title: 'Hostile body', content: hostile, slug: 'hostile-body' },
    });
    assert.equal(answer.status, 201, answer.body.message);
    const post = await viewOf('mia', postPath(marketMinds, answer.body.post.id));
    assert.deepEqual([post.content, post.title, post.authorName], [hostile, 'Hostile body', 'Caleb Brooks']);
    const bySlug = await as('mia', 'GET', '/community/by-slug/market-minds/posts/hostile-body/view');
    assert.equal(bySlug.body.post.id, answer.body.post.id);
    const again = await box.api('POST', '/test-control/posts', { body: { communityId: marketMinds, title: 'Again', content: '', slug: 'hostile-body' } });
    assert.equal(again.status, 409);
  });
});

describe('the schema step for posts', () => {
  test('moves the posts of an older database to their own table, owner as author', () => {
    const folder = mkdtempSync(join(tmpdir(), 'nestwick-posts-migration-'));
    const path = join(folder, 'old.db');
    try {
      const old = new Database(path);
      old.pragma('foreign_keys = ON');
      migrations.slice(0, 2).forEach((step) => old.exec(step));
      old.pragma('user_version = 2');
      old.prepare(`INSERT INTO users (id, email, password_hash, first_name, last_name, created_at) VALUES ('u1', 'o@x.test', 'h', 'O', 'W', '2024-01-01')`).run();
      old.prepare(`INSERT INTO communities (id, name, slug, owner_id, created_at) VALUES ('c1', 'C', 'c', 'u1', '2024-01-01')`).run();
      const content = old.prepare('INSERT INTO community_content (id, community_id, kind, title, description, is_free, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)');
      content.run('p1', 'c1', 'post', 'Old post', 'Fish & <chips>', 0, '2024-02-01T00:00:00.000Z');
      content.run('f1', 'c1', 'file-folder', 'Files', '', 1, '2024-02-01T00:00:00.000Z');
      old.close();

      const db = openDatabase(path);
      const post = db.prepare('SELECT * FROM posts').get() as Record<string, unknown>;
      assert.deepEqual(
        [post.id, post.title, post.content, post.excerpt, post.author_id, post.is_free, post.published_at],
        ['p1', 'Old post', '<p>Fish &amp; &lt;chips&gt;</p>', 'Fish & <chips>', 'u1', 0, '2024-02-01T00:00:00.000Z'],
      );
      assert.deepEqual(db.prepare('SELECT kind FROM community_content').all(), [{ kind: 'file-folder' }]);
      db.close();
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  });
});
