import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { demoCommunities, demoFeedPostId, demoPosts, demoStatusPosts } from '../src/db/demo-ids.js';
import { demoPeople } from './support/demo-people.js';
import { fileForm, onePixelPng, pngOfSize, smallGif, smallJpeg, smallPdf, smallWebp, svgPicture } from './support/sample-files.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const people = { mia: demo.member, priya: 'priya@nestwick.test', sam: 'sam@nestwick.test', caleb: demo.creator };
const { as, session } = demoPeople(() => box, people);

const keyOf = (item: any) => (item.type === 1 ? `status-${item.statusPost.id}` : `blog-${item.blogPost.id}`);

/** Every page of a member's feed, following nextCursor until hasMore ends. */
async function allPages(person: keyof typeof people, pageSize: number): Promise<any[]> {
  const pages: any[] = [];
  let cursor: string | null = null;
  do {
    const query: string = cursor ? `?pageSize=${pageSize}&cursor=${encodeURIComponent(cursor)}` : `?pageSize=${pageSize}`;
    const answer = await as(person, 'GET', `/feed${query}`);
    assert.equal(answer.status, 200, answer.body.message);
    pages.push(answer.body);
    cursor = answer.body.hasMore === true ? answer.body.nextCursor : null;
    assert.ok(pages.length < 50, 'the feed ends');
  } while (cursor);
  return pages;
}

describe("Mia's feed", () => {
  test('spans three pages of 20, newest first, without repeats or gaps', async () => {
    const pages = await allPages('mia', 20);
    assert.deepEqual(pages.map((p) => p.items.length), [20, 20, pages[2].items.length]);
    assert.equal(pages.length, 3);
    assert.ok(pages[2].items.length > 0);
    assert.deepEqual(pages.map((p) => p.hasMore), [true, true, false]);
    assert.equal(pages[2].nextCursor, null);
    const items = pages.flatMap((p) => p.items);
    const keys = items.map(keyOf);
    assert.equal(new Set(keys).size, keys.length, 'no item twice');
    assert.equal(items.length, pages[0].totalCount, 'nothing left out');
    // Newest first by date, then id.
    for (let i = 1; i < items.length; i++) {
      const [a, b] = [items[i - 1], items[i]];
      const ordered = a.sortDate > b.sortDate || (a.sortDate === b.sortDate && (a.blogPost ?? a.statusPost).id > (b.blogPost ?? b.statusPost).id);
      assert.ok(ordered, `${keyOf(a)} before ${keyOf(b)}`);
    }
    // The same feed in pages of 7 holds the same items in the same order.
    const small = (await allPages('mia', 7)).flatMap((p) => p.items.map(keyOf));
    assert.deepEqual(small, keys);
  });

  test('holds her communities (paid posts locked), discovered free posts and the status posts of people near her', async () => {
    const items = (await allPages('mia', 50)).flatMap((p) => p.items);
    const byKey = new Map(items.map((item) => [keyOf(item), item]));
    const locked = byKey.get(`blog-${demoPosts.proDeepDive}`);
    assert.deepEqual([locked?.type, locked?.blogPost.isLocked, locked?.isDiscovery], [0, true, false]);
    assert.equal(byKey.get(`blog-${demoPosts.taperWeek}`)?.blogPost.isLocked, false, 'her paid plan opens Trail Runners');
    const devlog = byKey.get(`blog-${demoPosts.devlog}`);
    assert.deepEqual([devlog?.isDiscovery, devlog?.blogPost.muxPlaybackId, devlog?.blogPost.videoStatus], [true, 'NwDemoDevlog01', 3]);
    assert.ok(byKey.get(`blog-${demoFeedPostId(1)}`)?.blogPost.heroImageUrl);
    for (const id of [demoStatusPosts.samStudio, demoStatusPosts.miaSpreadsheet]) assert.equal(byKey.get(`status-${id}`)?.type, 1);
    const caleb = await session('caleb');
    assert.ok(items.some((item) => item.type === 1 && item.statusPost.author.userId === caleb.userId), 'someone she follows');
    assert.ok(items.some((item) => item.type === 1 && item.statusPost.images.length > 0));
    const priya = await session('priya');
    await as('priya', 'POST', '/status-posts', { content: 'Mia blocked me, so she never sees this.' });
    const again = (await allPages('mia', 50)).flatMap((p) => p.items);
    assert.ok(!again.some((item) => item.type === 1 && item.statusPost.author.userId === priya.userId), 'blocked people are left out');
    // Posts of communities outside her interests never show up.
    assert.ok(!items.some((item) => item.type === 0 && item.blogPost.communityId === demoCommunities.indieSoundLab));
  });

  test('a post written while paging shows on a fresh first page and does not shift later pages', async () => {
    const first = await as('sam', 'GET', '/feed?pageSize=5');
    const added = await as('sam', 'POST', '/status-posts', { content: 'Written while Sam scrolls.' });
    const second = await as('sam', 'GET', `/feed?pageSize=5&cursor=${encodeURIComponent(first.body.nextCursor)}`);
    const seen = new Set(first.body.items.map(keyOf));
    assert.ok(second.body.items.every((item: any) => !seen.has(keyOf(item))));
    const fresh = await as('sam', 'GET', '/feed?pageSize=5');
    assert.equal(keyOf(fresh.body.items[0]), `status-${added.body.data.id}`);
    assert.deepEqual(second.body.posts.map((p: any) => p.id), second.body.items.filter((i: any) => i.type === 0).map((i: any) => i.blogPost.id));
  });
});

describe('feed refusals', () => {
  const goodCursor = async () => (await as('mia', 'GET', '/feed?pageSize=2')).body.nextCursor as string;
  const reencode = (value: unknown) => Buffer.from(JSON.stringify(value)).toString('base64url');

  test('page sizes from 1 to 50', async () => {
    for (const [size, status] of [['1', 200], ['50', 200], ['0', 400], ['51', 400], ['-3', 400], ['2.5', 400], ['ten', 400]] as const) {
      const answer = await as('mia', 'GET', `/feed?pageSize=${size}`);
      assert.equal(answer.status, status, `pageSize=${size}`);
      if (status === 200) assert.equal(answer.body.items.length, Math.min(Number(size), answer.body.totalCount));
    }
  });

  test('a tampered or foreign cursor is 400', async () => {
    const cursor = await goodCursor();
    const decoded = JSON.parse(Buffer.from(cursor, 'base64url').toString());
    const tampered = [
      `${cursor.slice(0, -2)}!!`,
      'not-a-cursor',
      reencode({ ...decoded, i: 'x' }),
      reencode({ ...decoded, d: 'yesterday' }),
      reencode([decoded.d, decoded.i]),
      Buffer.from('{"d":').toString('base64url'),
      `${cursor}AA`,
    ];
    for (const bad of tampered) {
      const answer = await as('mia', 'GET', `/feed?cursor=${encodeURIComponent(bad)}`);
      assert.deepEqual([answer.status, answer.body.success, answer.body.message], [400, false, 'Invalid cursor'], bad);
    }
    assert.equal((await as('mia', 'GET', `/feed?cursor=${encodeURIComponent(cursor)}`)).status, 200);
  });

  test('needs a signed-in member', async () => {
    assert.equal((await box.api('GET', '/feed')).status, 401);
  });
});

describe('status-post pictures', () => {
  async function upload(body: FormData, token?: string) {
    const response = await fetch(`${box.baseUrl}/api/status-posts/upload-image`, { method: 'POST', body, headers: token ? { authorization: `Bearer ${token}` } : {} });
    return { status: response.status, body: (await response.json()) as Record<string, any> };
  }

  test('JPEG, PNG, GIF and WEBP by content are kept and served; the post names them', async () => {
    const { token } = await session('mia');
    for (const [bytes, type] of [[onePixelPng, 'image/png'], [smallJpeg, 'image/jpeg'], [smallGif, 'image/gif'], [smallWebp, 'image/webp']] as const) {
      const answer = await upload(fileForm(bytes, 'picture.bin', 'application/octet-stream'), token);
      assert.equal(answer.status, 200, answer.body.message);
      assert.equal(answer.body.success, true);
      const served = await fetch(answer.body.imageUrl.replace(/^http:\/\/[^/]+/, box.baseUrl));
      assert.deepEqual([served.status, served.headers.get('content-type')], [200, type]);
    }
    const first = (await upload(fileForm(onePixelPng, 'a.png', 'image/png'), token)).body.imageUrl;
    const post = await as('mia', 'POST', '/status-posts', { content: 'With a picture', imageUrls: [first] });
    assert.deepEqual(post.body.data.images, [first]);
  });

  test('other kinds, 10 MiB and more, and visitors are refused', async () => {
    const { token } = await session('mia');
    for (const bytes of [svgPicture, smallPdf]) assert.equal((await upload(fileForm(bytes, 'x.png', 'image/png'), token)).status, 400);
    assert.equal((await upload(fileForm(pngOfSize(10 * 1024 * 1024 + 1), 'big.png', 'image/png'), token)).status, 413);
    assert.equal((await upload(fileForm(pngOfSize(10 * 1024 * 1024), 'limit.png', 'image/png'), token)).status, 200);
    assert.equal((await upload(fileForm(onePixelPng, 'a.png', 'image/png'))).status, 401);
  });
});
