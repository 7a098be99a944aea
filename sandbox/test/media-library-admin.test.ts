import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { after, before, describe, test } from 'node:test';
import { demoCommunities, demoPlans } from '../src/db/demo-ids.js';
import { buildRouter } from '../src/sandbox-server.js';
import { demoPeople } from './support/demo-people.js';
import { fileForm, htmlPage, onePixelPng, smallJpeg, smallPdf } from './support/sample-files.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox({ SANDBOX_VIDEO_PROCESSING_MS: '150' })));
after(() => box.close());

type Person = 'mia' | 'caleb' | 'nora';
const { as, session } = demoPeople<Person>(() => box, { mia: demo.member, caleb: demo.creator, nora: demo.owner });
const { marketMinds, trailRunners } = demoCommunities;
const mm = `/community/${marketMinds}`;
const tr = `/community/${trailRunners}`;

const free = (name: string, extra: Record<string, unknown> = {}) => ({ name, isFree: true, planIds: [], oneTimePurchasePrice: null, ...extra });

/** A tiny MP3 frame: enough for its kind to be recognised. */
const mp3 = Buffer.concat([Buffer.from([0xff, 0xfb, 0x90, 0x64]), Buffer.alloc(413)]);

async function upload(person: Person, path: string, form: FormData) {
  const { token } = await session(person);
  const response = await fetch(`${box.baseUrl}/api${path}`, { method: 'POST', body: form, headers: { authorization: `Bearer ${token}` } });
  return { status: response.status, body: (await response.json()) as Record<string, any> };
}

async function created(person: Person, path: string, body: unknown, field: string): Promise<string> {
  const answer = await as(person, 'POST', path, body);
  assert.equal(answer.status, 201, `${path}: ${answer.body.message}`);
  return answer.body[field].id;
}

async function until<T>(read: () => Promise<T>, done: (value: T) => boolean): Promise<T> {
  for (let i = 0; i < 100; i++) {
    const value = await read();
    if (done(value)) return value;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error('never reached');
}

/** One collection and one item of each kind in a community, as its creator makes them. */
async function libraryOf(person: Person, base: string) {
  const category = await created(person, `${base}/video-library`, free('Tutorials'), 'category');
  const video = await created(person, `${base}/video-library/${category}/videos`, { title: 'Intro' }, 'video');
  const podcast = await created(person, `${base}/podcast-library`, free('Tech Talks'), 'category');
  const episode = await created(person, `${base}/podcast-library/${podcast}/episodes`, { title: 'Episode 1' }, 'episode');
  const album = await created(person, `${base}/photo-albums`, free('Behind the Scenes'), 'album');
  assert.equal((await upload(person, `${base}/photo-albums/${album}/upload`, fileForm(onePixelPng, 'dot.png', 'image/png'))).status, 201);
  const photo = (await as(person, 'GET', `${base}/photo-albums/${album}/photos`)).body.photos[0].id as string;
  const folder = await created(person, `${base}/files/folders`, free('Course Materials'), 'folder');
  assert.equal((await upload(person, `${base}/files/folders/${folder}/upload`, fileForm(smallPdf, 'guide.pdf', 'application/pdf'))).status, 201);
  const file = (await as(person, 'GET', `${base}/files/folders/${folder}/files`)).body.files[0].id as string;
  return { category, video, podcast, episode, album, photo, folder, file };
}

type Library = Awaited<ReturnType<typeof libraryOf>>;

/** Every creator operation on the libraries, with the ids of one library. */
function operations(base: string, l: Library): [string, string, unknown][] {
  return [
    ['GET', `${base}/video-library`, undefined],
    ['POST', `${base}/video-library`, free('X')],
    ['PUT', `${base}/video-library/${l.category}`, free('X')],
    ['DELETE', `${base}/video-library/${l.category}`, undefined],
    ['GET', `${base}/video-library/${l.category}/videos`, undefined],
    ['POST', `${base}/video-library/${l.category}/videos`, { title: 'X' }],
    ['PUT', `${base}/video-library/${l.category}/videos/${l.video}`, { title: 'X' }],
    ['DELETE', `${base}/video-library/videos/${l.video}`, undefined],
    ['POST', `${base}/video-library/videos/${l.video}/upload-url`, {}],
    ['POST', `${base}/video-library/videos/${l.video}/upload-complete`, {}],
    ['POST', `${base}/video-library/videos/${l.video}/reset-video`, {}],
    ['GET', `${base}/podcast-library`, undefined],
    ['POST', `${base}/podcast-library`, free('X')],
    ['PUT', `${base}/podcast-library/${l.podcast}`, free('X')],
    ['DELETE', `${base}/podcast-library/${l.podcast}`, undefined],
    ['POST', `${base}/podcast-library/${l.podcast}/cover-image`, 'form'],
    ['GET', `${base}/podcast-library/${l.podcast}/episodes`, undefined],
    ['POST', `${base}/podcast-library/${l.podcast}/episodes`, { title: 'X' }],
    ['PUT', `${base}/podcast-library/${l.podcast}/episodes/${l.episode}`, { title: 'X' }],
    ['DELETE', `${base}/podcast-library/episodes/${l.episode}`, undefined],
    ['POST', `${base}/podcast-library/episodes/${l.episode}/upload-audio`, 'form'],
    ['POST', `${base}/podcast-library/episodes/${l.episode}/cover-image`, 'form'],
    ['PUT', `${base}/podcast-library/${l.podcast}/reorder-episodes`, { episodeIds: [l.episode] }],
    ['POST', `${base}/podcast-library/episodes/${l.episode}/reset-audio`, {}],
    ['GET', `${base}/photo-albums`, undefined],
    ['POST', `${base}/photo-albums`, free('X')],
    ['PUT', `${base}/photo-albums/${l.album}`, free('X')],
    ['DELETE', `${base}/photo-albums/${l.album}`, undefined],
    ['GET', `${base}/photo-albums/${l.album}/photos`, undefined],
    ['POST', `${base}/photo-albums/${l.album}/upload`, 'form'],
    ['PUT', `${base}/photo-albums/${l.album}/photos/${l.photo}`, { title: 'X' }],
    ['DELETE', `${base}/photo-albums/photos/${l.photo}`, undefined],
    ['GET', `${base}/files/folders`, undefined],
    ['POST', `${base}/files/folders`, free('X')],
    ['PUT', `${base}/files/folders/${l.folder}`, free('X')],
    ['DELETE', `${base}/files/folders/${l.folder}`, undefined],
    ['GET', `${base}/files/folders/${l.folder}/files`, undefined],
    ['POST', `${base}/files/folders/${l.folder}/upload`, 'form'],
    ['DELETE', `${base}/files/${l.file}`, undefined],
  ];
}

async function call(token: string | undefined, method: string, path: string, body: unknown) {
  if (body === 'form') {
    const response = await fetch(`${box.baseUrl}/api${path}`, {
      method,
      body: fileForm(onePixelPng, 'dot.png', 'image/png'),
      headers: token ? { authorization: `Bearer ${token}` } : {},
    });
    return response.status;
  }
  return (await box.api(method, path, { token, body })).status;
}

/** What the creator of a library reads of it: every list and every item list. */
async function snapshot(person: Person, base: string, l: Library): Promise<unknown> {
  const paths = [
    '/video-library',
    `/video-library/${l.category}/videos`,
    '/podcast-library',
    `/podcast-library/${l.podcast}/episodes`,
    '/photo-albums',
    `/photo-albums/${l.album}/photos`,
    '/files/folders',
    `/files/folders/${l.folder}/files`,
  ];
  return Promise.all(paths.map(async (path) => (await as(person, 'GET', `${base}${path}`)).body));
}

describe('rights on the media libraries', () => {
  test('all 39 operations: 401 without a token, 403 for a member and for another community\'s owner, 404 for another community\'s records with nothing changed', async () => {
    const mine = await libraryOf('caleb', mm);
    const theirs = await libraryOf('nora', tr);
    const mia = (await session('mia')).token;
    const nora = (await session('nora')).token;
    const caleb = (await session('caleb')).token;
    const own = operations(mm, mine);
    assert.equal(own.length, 39);
    const before = await snapshot('nora', tr, theirs);
    for (const [method, path, body] of own) {
      assert.equal(await call(undefined, method, path, body), 401, `${method} ${path} without a token`);
      assert.equal(await call(mia, method, path, body), 403, `${method} ${path} as a member`);
      assert.equal(await call(nora, method, path, body), 403, `${method} ${path} as another community's owner`);
    }
    // Trail Runners' records named under Market Minds' path, by Market Minds' creator.
    for (const [method, path, body] of operations(mm, theirs)) {
      if (!Object.values(theirs).some((id) => path.includes(id))) continue;
      assert.equal(await call(caleb, method, path, body), 404, `${method} ${path}`);
    }
    assert.deepEqual(await snapshot('nora', tr, theirs), before);
  });
});

describe('collection fields', () => {
  test('names of 1 to 100 characters, prices from $0.50, paid only with a paid plan of this community', async () => {
    const proInvestor = demoPlans.proInvestor;
    const cases: [Record<string, unknown>, number, string?][] = [
      [free(''), 400, 'Name is required'],
      [free('   '), 400, 'Name is required'],
      [free('x'.repeat(101)), 400, 'Name must be at most 100 characters'],
      [free('x'.repeat(100)), 201],
      [free('Priced', { oneTimePurchasePrice: 0.49 }), 400, 'One-time purchase price must be at least $0.50'],
      [free('Priced', { oneTimePurchasePrice: 0.5 }), 201],
      [{ name: 'Paid', isFree: false, planIds: [], oneTimePurchasePrice: null }, 400, 'Paid access needs at least one paid plan of this community'],
      [{ name: 'Paid', isFree: false, planIds: [demoPlans.marketMindsFree], oneTimePurchasePrice: null }, 400],
      [{ name: 'Paid', isFree: false, planIds: [demoPlans.clubMember], oneTimePurchasePrice: null }, 400],
      [{ name: 'Paid', isFree: false, planIds: [proInvestor], oneTimePurchasePrice: 9.99 }, 201],
    ];
    for (const base of ['video-library', 'podcast-library', 'photo-albums', 'files/folders']) {
      for (const [body, status, message] of cases) {
        const answer = await as('caleb', 'POST', `${mm}/${base}`, body);
        assert.equal(answer.status, status, `${base} ${JSON.stringify(body).slice(0, 80)}: ${answer.body.message}`);
        if (message) assert.equal(answer.body.message, message);
      }
    }
    const folders = (await as('caleb', 'GET', `${mm}/files/folders`)).body.folders as Record<string, any>[];
    const paid = folders.find((folder) => folder.name === 'Paid')!;
    assert.deepEqual([paid.isFree, paid.planIds, paid.oneTimePurchasePrice, paid.fileCount], [false, [proInvestor], 9.99, 0]);
  });

  test('podcast feed fields and video category features are kept, trimmed and checked', async () => {
    const podcast = await created('caleb', `${mm}/podcast-library`, free('Feed', { author: '  Ann Lee ', language: 'de', itunesCategory: 'Business', isExplicit: true }), 'category');
    const show = (await as('caleb', 'GET', `${mm}/podcast-library`)).body.categories.find((c: any) => c.id === podcast);
    assert.deepEqual([show.author, show.language, show.itunesCategory, show.isExplicit, show.episodeCount], ['Ann Lee', 'de', 'Business', true, 0]);
    assert.equal((await as('caleb', 'PUT', `${mm}/podcast-library/${podcast}`, free('Feed', { language: 'xx' }))).status, 400);
    assert.equal((await as('caleb', 'PUT', `${mm}/podcast-library/${podcast}`, free('Feed', { itunesCategory: 'Cooking' }))).status, 400);
    assert.equal((await as('caleb', 'PUT', `${mm}/podcast-library/${podcast}`, free('Feed'))).status, 200);
    const cleared = (await as('caleb', 'GET', `${mm}/podcast-library`)).body.categories.find((c: any) => c.id === podcast);
    assert.deepEqual([cleared.author, cleared.language, cleared.itunesCategory, cleared.isExplicit], [undefined, 'en', undefined, false]);

    const category = await created('caleb', `${mm}/video-library`, free('Features', { likesEnabled: false }), 'category');
    const read = (await as('caleb', 'GET', `${mm}/video-library`)).body.categories.find((c: any) => c.id === category);
    assert.deepEqual(
      [read.commentsEnabled, read.likesEnabled, read.viewCountEnabled, read.bookmarksEnabled, read.shareEnabled, read.videoCount],
      [true, false, true, true, true, 0],
    );
  });
});

describe('items', () => {
  test('a blank title on update is refused, left-out fields are cleared', async () => {
    const category = await created('caleb', `${mm}/video-library`, free('Edits'), 'category');
    const video = await created('caleb', `${mm}/video-library/${category}/videos`, { title: 'Intro', description: 'About' }, 'video');
    const path = `${mm}/video-library/${category}/videos/${video}`;
    const blank = await as('caleb', 'PUT', path, { title: '  ', description: 'x' });
    assert.deepEqual([blank.status, blank.body.message], [400, 'Title is required']);
    assert.equal((await as('caleb', 'PUT', path, { title: 'Renamed' })).status, 200);
    const [read] = (await as('caleb', 'GET', `${mm}/video-library/${category}/videos`)).body.videos;
    assert.deepEqual([read.title, read.description, read.videoStatus], ['Renamed', undefined, 0]);

    const podcast = await created('caleb', `${mm}/podcast-library`, free('Numbers'), 'category');
    const episodeBody = { title: 'E1', seasonNumber: 2, episodeNumber: 3, episodeType: 'bonus', publishedAt: '2027-01-31T09:30' };
    const episode = await created('caleb', `${mm}/podcast-library/${podcast}/episodes`, episodeBody, 'episode');
    let [stored] = (await as('caleb', 'GET', `${mm}/podcast-library/${podcast}/episodes`)).body.episodes;
    assert.deepEqual([stored.seasonNumber, stored.episodeNumber, stored.episodeType, stored.publishedAt, stored.audioStatus], [2, 3, 'bonus', '2027-01-31T09:30:00.000Z', 0]);
    for (const bad of [{ seasonNumber: 0 }, { episodeNumber: 1.5 }, { episodeType: 'teaser' }, { publishedAt: 'soon' }]) {
      assert.equal((await as('caleb', 'PUT', `${mm}/podcast-library/${podcast}/episodes/${episode}`, { title: 'E1', ...bad })).status, 400, JSON.stringify(bad));
    }
    assert.equal((await as('caleb', 'PUT', `${mm}/podcast-library/${podcast}/episodes/${episode}`, { title: 'E1' })).status, 200);
    [stored] = (await as('caleb', 'GET', `${mm}/podcast-library/${podcast}/episodes`)).body.episodes;
    assert.deepEqual([stored.seasonNumber, stored.episodeNumber, stored.episodeType], [undefined, undefined, 'full']);
  });

  test('uploads: wrong kinds, empty files and files over the limit are refused by name, nothing is kept', async () => {
    const album = await created('caleb', `${mm}/photo-albums`, free('Checks'), 'album');
    const folder = await created('caleb', `${mm}/files/folders`, free('Checks'), 'folder');
    const photos = `${mm}/photo-albums/${album}/upload`;
    const files = `${mm}/files/folders/${folder}/upload`;
    const big = Buffer.concat([onePixelPng, Buffer.alloc(52_428_800)]);
    const cases: [string, FormData, number, string][] = [
      [photos, fileForm(smallPdf, 'notes.pdf', 'application/pdf'), 400, '"notes.pdf" is not an image file'],
      [photos, fileForm(Buffer.alloc(0), 'empty.png', 'image/png'), 400, '"empty.png" is empty'],
      [photos, fileForm(big, 'huge.png', 'image/png'), 413, 'File "huge.png" exceeds the 50MB size limit'],
      [files, fileForm(htmlPage, 'page.html', 'text/html'), 400, '"page.html" is not a file type folders take'],
      [files, fileForm(Buffer.alloc(0), 'empty.txt', 'text/plain'), 400, '"empty.txt" is empty'],
      [files, fileForm(big, 'huge.zip', 'application/zip'), 413, 'File "huge.zip" exceeds the 50MB size limit'],
    ];
    for (const [path, form, status, message] of cases) {
      const answer = await upload('caleb', path, form);
      assert.deepEqual([answer.status, answer.body.message], [status, message]);
    }
    assert.deepEqual((await as('caleb', 'GET', `${mm}/photo-albums/${album}/photos`)).body.photos, []);
    assert.deepEqual((await as('caleb', 'GET', `${mm}/files/folders/${folder}/files`)).body.files, []);

    assert.equal((await upload('caleb', photos, fileForm(smallJpeg, 'shot.jpg', 'image/jpeg'))).status, 201);
    const [photo] = (await as('caleb', 'GET', `${mm}/photo-albums/${album}/photos`)).body.photos;
    assert.deepEqual([photo.fileName, photo.fileSize], ['shot.jpg', smallJpeg.length]);
    assert.equal((await fetch(`${box.baseUrl}${new URL(photo.fileUrl).pathname}`)).status, 200);
    assert.equal((await upload('caleb', files, fileForm(Buffer.from('a,b\n1,2\n'), 'prices.csv', 'text/csv'))).status, 201);
    const [file] = (await as('caleb', 'GET', `${mm}/files/folders/${folder}/files`)).body.files;
    assert.deepEqual([file.fileName, file.fileSize, file.contentType, file.uploadedByName], ['prices.csv', 8, 'text/csv', 'Caleb Brooks']);
  });

  test('episode audio goes to processing and then ready; reset brings it back to none', async () => {
    const podcast = await created('caleb', `${mm}/podcast-library`, free('Audio'), 'category');
    const episode = await created('caleb', `${mm}/podcast-library/${podcast}/episodes`, { title: 'Sound' }, 'episode');
    const audioPath = `${mm}/podcast-library/episodes/${episode}/upload-audio`;
    assert.equal((await upload('caleb', audioPath, fileForm(onePixelPng, 'dot.png', 'image/png'))).status, 400);
    const sent = await upload('caleb', audioPath, fileForm(mp3, 'show.mp3', 'audio/mpeg'));
    assert.deepEqual([sent.status, sent.body.success], [200, true]);
    const status = async () => (await as('caleb', 'GET', `${mm}/podcast-library/${podcast}/episodes`)).body.episodes[0].audioStatus as number;
    assert.equal(await status(), 2);
    assert.equal(await until(status, (s) => s === 3), 3);
    assert.equal((await as('caleb', 'POST', `${mm}/podcast-library/episodes/${episode}/reset-audio`, {})).status, 200);
    const [reset] = (await as('caleb', 'GET', `${mm}/podcast-library/${podcast}/episodes`)).body.episodes;
    assert.deepEqual([reset.audioStatus, reset.audioUrl], [0, undefined]);
  });

  test('a video: upload address → 1, a second address refused while processing, ready with the stand-in, reset → 0 without playback id, length or picture', async () => {
    const category = await created('caleb', `${mm}/video-library`, free('Uploads'), 'category');
    const video = await created('caleb', `${mm}/video-library/${category}/videos`, { title: 'Clip' }, 'video');
    const one = `${mm}/video-library/videos/${video}`;
    const read = async () => (await as('caleb', 'GET', `${mm}/video-library/${category}/videos`)).body.videos[0] as Record<string, any>;
    const { uploadUrl } = (await as('caleb', 'POST', `${one}/upload-url`, {})).body;
    assert.ok(!new URL(uploadUrl).pathname.startsWith('/api/'));
    assert.equal((await read()).videoStatus, 1);
    const clip = await fetch(`${box.baseUrl}/demo-media/demo-video.mp4`).then(async (r) => (r.ok ? Buffer.from(await r.arrayBuffer()) : null));
    const body = clip ?? Buffer.concat([Buffer.from([0, 0, 0, 0x18]), Buffer.from('ftypmp42'), Buffer.alloc(12)]);
    const put = await fetch(`${box.baseUrl}${new URL(uploadUrl).pathname}`, { method: 'PUT', headers: { 'content-type': 'video/mp4' }, body: new Blob([new Uint8Array(body)]) });
    assert.equal(put.status, 200);
    assert.equal((await as('caleb', 'POST', `${one}/upload-complete`, {})).status, 200);
    assert.equal((await read()).videoStatus, 2);
    const busy = await as('caleb', 'POST', `${one}/upload-url`, {});
    assert.deepEqual([busy.status, busy.body.message], [409, 'This video is still processing']);
    const ready = await until(read, (v) => v.videoStatus !== 2);
    assert.equal(ready.videoStatus, 3);
    assert.ok(ready.muxPlaybackId);
    assert.equal((await as('caleb', 'POST', `${one}/reset-video`, {})).status, 200);
    const reset = await read();
    assert.deepEqual([reset.videoStatus, reset.muxPlaybackId, reset.videoDuration, reset.thumbnailUrl], [0, undefined, undefined, undefined]);
  });

  test('reorder takes exactly the podcast\'s episode ids', async () => {
    const podcast = await created('caleb', `${mm}/podcast-library`, free('Order'), 'category');
    const other = await created('caleb', `${mm}/podcast-library`, free('Other'), 'category');
    const ids: string[] = [];
    for (const title of ['One', 'Two', 'Three']) ids.push(await created('caleb', `${mm}/podcast-library/${podcast}/episodes`, { title }, 'episode'));
    const stranger = await created('caleb', `${mm}/podcast-library/${other}/episodes`, { title: 'Elsewhere' }, 'episode');
    const reorder = (episodeIds: unknown) => as('caleb', 'PUT', `${mm}/podcast-library/${podcast}/reorder-episodes`, { episodeIds });
    const titles = async () => ((await as('caleb', 'GET', `${mm}/podcast-library/${podcast}/episodes`)).body.episodes as any[]).map((e) => e.title);
    assert.deepEqual(await titles(), ['One', 'Two', 'Three']);
    for (const wrong of [[ids[2], ids[0]], [ids[2], ids[0], ids[0]], [ids[2], ids[0], stranger], [...ids, stranger], 'x']) {
      assert.equal((await reorder(wrong)).status, 400, JSON.stringify(wrong));
    }
    assert.deepEqual(await titles(), ['One', 'Two', 'Three']);
    assert.equal((await reorder([ids[2], ids[0], ids[1]])).status, 200);
    assert.deepEqual(await titles(), ['Three', 'One', 'Two']);
  });
});

describe('deleting and counting', () => {
  test('a deleted collection takes its items; the home counts follow the stored items', async () => {
    const homeCount = async () => {
      const home = (await as('caleb', 'GET', `${mm}/home`)).body.community;
      return home.photoAlbums.find((a: any) => a.name === 'Counted')?.photoCount as number | undefined;
    };
    const album = await created('caleb', `${mm}/photo-albums`, free('Counted'), 'album');
    for (const name of ['a.png', 'b.png']) assert.equal((await upload('caleb', `${mm}/photo-albums/${album}/upload`, fileForm(onePixelPng, name, 'image/png'))).status, 201);
    assert.equal(await homeCount(), 2);
    const photos = (await as('caleb', 'GET', `${mm}/photo-albums/${album}/photos`)).body.photos as any[];
    assert.equal((await as('caleb', 'DELETE', `${mm}/photo-albums/photos/${photos[0].id}`)).status, 200);
    assert.equal(await homeCount(), 1);
    assert.equal((await as('caleb', 'DELETE', `${mm}/photo-albums/${album}`)).status, 200);
    assert.equal(await homeCount(), undefined);
    assert.equal((await as('caleb', 'PUT', `${mm}/photo-albums/${album}/photos/${photos[1].id}`, { title: 'x' })).status, 404);
    assert.equal((await fetch(`${box.baseUrl}${new URL(photos[1].fileUrl).pathname}`)).status, 404);

    const podcast = await created('caleb', `${mm}/podcast-library`, free('Gone'), 'category');
    const episode = await created('caleb', `${mm}/podcast-library/${podcast}/episodes`, { title: 'E' }, 'episode');
    assert.equal((await as('caleb', 'DELETE', `${mm}/podcast-library/${podcast}`)).status, 200);
    assert.equal((await as('caleb', 'DELETE', `${mm}/podcast-library/episodes/${episode}`)).status, 404);
  });

  test('the literal library paths win over their :id twins', () => {
    const router = buildRouter(box.sandbox.services);
    const id = randomUUID();
    const base = '/community/:communityId';
    const cases: [string, string, string][] = [
      ['DELETE', `${mm}/video-library/videos/${id}`, `${base}/video-library/videos/:videoId`],
      ['POST', `${mm}/video-library/videos/${id}/upload-url`, `${base}/video-library/videos/:videoId/upload-url`],
      ['GET', `${mm}/video-library/${id}/videos`, `${base}/video-library/:categoryId/videos`],
      ['GET', `${mm}/podcast-library/feed-token`, `${base}/podcast-library/feed-token`],
      ['DELETE', `${mm}/podcast-library/episodes/${id}`, `${base}/podcast-library/episodes/:episodeId`],
      ['POST', `${mm}/podcast-library/episodes/${id}/cover-image`, `${base}/podcast-library/episodes/:episodeId/cover-image`],
      ['POST', `${mm}/podcast-library/${id}/cover-image`, `${base}/podcast-library/:podcastId/cover-image`],
      ['PUT', `${mm}/podcast-library/${id}/reorder-episodes`, `${base}/podcast-library/:podcastId/reorder-episodes`],
      ['DELETE', `${mm}/photo-albums/photos/${id}`, `${base}/photo-albums/photos/:photoId`],
      ['GET', `${mm}/files/folders`, `${base}/files/folders`],
      ['DELETE', `${mm}/files/folders/${id}`, `${base}/files/folders/:folderId`],
      ['DELETE', `${mm}/files/${id}`, `${base}/files/:fileId`],
    ];
    for (const [method, path, pattern] of cases) {
      const match = router.match(method, path);
      assert.equal(match.kind === 'found' ? match.route.pattern : match.kind, pattern, `${method} ${path}`);
    }
  });
});
