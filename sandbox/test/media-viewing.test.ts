import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { demoAlbumPhotoId, demoCommunities, demoContent, demoEpisodes, demoFolderFiles, demoVideoComments, demoVideoId, demoVideos } from '../src/db/demo-ids.js';
import { demoPeople } from './support/demo-people.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const people = { mia: demo.member, sam: 'sam@nestwick.test', leo: 'leo@nestwick.test', priya: 'priya@nestwick.test', caleb: demo.creator, olive: demo.operator };
type Person = keyof typeof people;
const { as } = demoPeople(() => box, people);
const { marketMinds, trailRunners } = demoCommunities;
const videos = `/community/${marketMinds}/video-library`;
const video = (id: string) => `${videos}/videos/${id}`;

/** Fetches an address the sandbox handed out, on the test sandbox's own origin. */
const fetchServed = (url: string, headers: Record<string, string> = {}) => fetch(`${box.baseUrl}${new URL(url).pathname}`, { headers });

describe('a video', () => {
  test('answers counters, flags, comments newest first and Up Next for a paying member', async () => {
    const answer = await as('sam', 'GET', `${video(demoVideos.yearAhead)}/view`);
    assert.equal(answer.status, 200, answer.body.message);
    const v = answer.body.video;
    assert.deepEqual([v.title, v.muxPlaybackId, v.categoryName, v.videoDuration], ['Replay: The Year Ahead', 'NwDemoReplay01', 'Market Replays', 3725]);
    assert.equal(v.viewCount, 9501, 'this view counts');
    assert.deepEqual([v.likeCount, v.isLikedByCurrentUser, v.isBookmarkedByCurrentUser, v.commentCount], [2, true, false, 2]);
    assert.deepEqual([v.likesEnabled, v.viewCountEnabled, v.bookmarksEnabled, v.shareEnabled, v.commentsEnabled], [true, true, true, true, true]);
    assert.deepEqual([v.isMember, v.userRole], [true, 'Paid']);
    assert.deepEqual(v.comments.map((c: any) => c.id), [demoVideoComments.yearAheadByLeo, demoVideoComments.yearAheadBySam]);
    assert.deepEqual(Object.keys(v.comments[0]).sort(), ['authorId', 'authorName', 'authorProfileColor', 'authorUsername', 'content', 'createdAt', 'id']);
    assert.deepEqual(v.relatedVideos.map((r: any) => r.id), [demoVideos.earningsSeason, demoVideos.dividendLadder, demoVideos.indexFundQa]);
    assert.ok(v.relatedVideos.every((r: any) => r.title && r.categoryName === 'Market Replays' && typeof r.viewCount === 'number' && !('progressPercent' in r)));
    const unplayable = (await as('sam', 'GET', `${video(demoVideos.indexFundQa)}/view`)).body.video;
    assert.equal('muxPlaybackId' in unplayable, false);
    assert.equal((await as('sam', 'GET', `${video(demoVideos.dividendLadder)}/view`)).body.video.commentsEnabled, false);
    assert.equal((await as('caleb', 'GET', `${video(demoVideos.yearAhead)}/view`)).body.video.userRole, 'Owner');
  });

  const refusals: { name: string; person: Person; path: string; status: number; message: string }[] = [
    { name: 'a free member on a paid video', person: 'mia', path: `${video(demoVideos.yearAhead)}/view`, status: 403, message: 'Upgrade to access this video' },
    { name: 'a visitor on a paid video', person: 'olive', path: `${video(demoVideos.yearAhead)}/view`, status: 403, message: 'Upgrade to access this video' },
    { name: 'a video of another community', person: 'mia', path: `/community/${trailRunners}/video-library/videos/${demoVideos.yearAhead}/view`, status: 404, message: 'Video not found' },
    { name: 'an unknown video', person: 'sam', path: `${video('e0000000-0000-4000-8000-000000000999')}/view`, status: 404, message: 'Video not found' },
    { name: 'a video id that is no id', person: 'sam', path: `${video('latest')}/view`, status: 404, message: 'Video not found' },
    { name: 'a free member liking a paid video', person: 'mia', path: `${video(demoVideos.yearAhead)}/like`, status: 403, message: 'Upgrade to access this video' },
    { name: 'an episode of another community', person: 'mia', path: `/community/${trailRunners}/podcast-library/episodes/${demoEpisodes.indexFundsWin}/view`, status: 404, message: 'Episode not found' },
    { name: 'a free member on a paid episode', person: 'priya', path: `/community/${trailRunners}/podcast-library/episodes/e1000000-0000-4000-8000-000000000006/view`, status: 403, message: 'Upgrade to access this episode' },
    { name: 'a free member on a paid album', person: 'priya', path: `/community/${trailRunners}/photo-albums/${demoContent.raceDayGallery}/view`, status: 403, message: 'Upgrade to access this album' },
    { name: 'an album of another community', person: 'mia', path: `/community/${marketMinds}/photo-albums/${demoContent.springMeetup}/view`, status: 404, message: 'Album not found' },
    { name: 'a free member in a paid folder', person: 'priya', path: `/community/${trailRunners}/files/member/folders/${demoContent.membersDocuments}/files`, status: 403, message: 'Upgrade to access this folder' },
    { name: 'a folder of another community', person: 'mia', path: `/community/${trailRunners}/files/member/folders/${demoContent.spreadsheets}/files`, status: 404, message: 'Folder not found' },
    { name: 'a video category id as a folder', person: 'mia', path: `/community/${marketMinds}/files/member/folders/${demoContent.marketReplays}/files`, status: 404, message: 'Folder not found' },
  ];
  for (const { name, person, path, status, message } of refusals) {
    test(`${name}: ${status} "${message}"`, async () => {
      const answer = await as(person, path.endsWith('/like') ? 'POST' : 'GET', path, path.endsWith('/like') ? {} : undefined);
      assert.deepEqual([answer.status, answer.body.success, answer.body.message], [status, false, message]);
      if (status === 404) assert.doesNotMatch(message, /access|upgrade/i);
    });
  }
});

describe('likes, saves and progress', () => {
  test('like and save answer the new state and persist', async () => {
    const liked = await as('sam', 'POST', `${video(demoVideos.earningsSeason)}/like`, {});
    assert.deepEqual([liked.status, liked.body.isLiked, liked.body.likeCount], [200, true, 1]);
    const unliked = await as('sam', 'POST', `${video(demoVideos.earningsSeason)}/like`, {});
    assert.deepEqual([unliked.body.isLiked, unliked.body.likeCount], [false, 0]);
    const saved = await as('sam', 'POST', `${video(demoVideos.earningsSeason)}/bookmark`, {});
    assert.deepEqual([saved.status, saved.body.isBookmarked], [200, true]);
    const view = (await as('sam', 'GET', `${video(demoVideos.earningsSeason)}/view`)).body.video;
    assert.deepEqual([view.isLikedByCurrentUser, view.isBookmarkedByCurrentUser, view.likeCount], [false, true, 0]);
    const bookmarks = await as('sam', 'GET', `${videos}/bookmarks`);
    assert.deepEqual(bookmarks.body.videos.map((v: any) => v.id), [demoVideos.earningsSeason]);
    assert.equal((await as('sam', 'POST', `${video(demoVideos.earningsSeason)}/bookmark`, {})).body.isBookmarked, false);
    assert.deepEqual((await as('sam', 'GET', `${videos}/bookmarks`)).body.videos, []);
  });

  test('progress is checked, clamped to the duration, kept per member and shown in Up Next', async () => {
    const report = (person: Person, body: unknown) => as(person, 'POST', `${video(demoVideos.dividendLadder)}/progress`, body);
    const bad: unknown[] = [
      { progressSeconds: -1, durationSeconds: 100 },
      { progressSeconds: 10, durationSeconds: 0 },
      { progressSeconds: 10, durationSeconds: -5 },
      { progressSeconds: '10', durationSeconds: 100 },
      { progressSeconds: null, durationSeconds: 100 },
      { durationSeconds: 100 },
      { progressSeconds: 10 },
      { progressSeconds: 1e309, durationSeconds: 100 },
    ];
    for (const body of bad) assert.equal((await report('sam', body)).status, 400, JSON.stringify(body));
    const raw = await box.api('POST', `${video(demoVideos.dividendLadder)}/progress`, {
      token: (await box.signIn('sam@nestwick.test')).token,
      rawBody: '{"progressSeconds": NaN, "durationSeconds": 100}',
      headers: { 'content-type': 'application/json' },
    });
    assert.equal(raw.status, 400);
    const huge = await report('sam', { progressSeconds: 1e300, durationSeconds: 1800.5 });
    assert.deepEqual([huge.status, huge.body.progressSeconds, huge.body.progressPercent], [200, 1800.5, 100]);
    const kept = await report('sam', { progressSeconds: 450.25, durationSeconds: 1800.5 });
    assert.deepEqual([kept.body.progressSeconds, kept.body.durationSeconds, kept.body.progressPercent], [450.25, 1800.5, 25]);
    const upNext = (await as('sam', 'GET', `${video(demoVideos.yearAhead)}/view`)).body.video.relatedVideos;
    assert.equal(upNext.find((r: any) => r.id === demoVideos.dividendLadder).progressPercent, 25);
    const leosUpNext = (await as('leo', 'GET', `${video(demoVideos.yearAhead)}/view`)).body.video.relatedVideos;
    assert.equal('progressPercent' in leosUpNext.find((r: any) => r.id === demoVideos.dividendLadder), false, 'progress is per member');
    assert.equal((await as('mia', 'POST', `${video(demoVideos.dividendLadder)}/progress`, { progressSeconds: 1, durationSeconds: 2 })).status, 403);
  });
});

describe('video comments', () => {
  const comments = (id: string) => `${video(id)}/comments`;

  test('1 to 2000 characters after trimming; added first and counted', async () => {
    for (const content of ['', '   \n ', 'x'.repeat(2001), 42]) {
      assert.equal((await as('sam', 'POST', comments(demoVideos.earningsSeason), { content })).status, 400, String(content).slice(0, 10));
    }
    const longest = await as('sam', 'POST', comments(demoVideos.earningsSeason), { content: `  ${'y'.repeat(2000)}  ` });
    assert.deepEqual([longest.status, longest.body.success, longest.body.comment.content.length], [201, true, 2000]);
    const added = await as('sam', 'POST', comments(demoVideos.earningsSeason), { content: '  <b>Thanks</b> for the timestamps  ' });
    assert.equal(added.body.comment.content, '<b>Thanks</b> for the timestamps');
    const view = (await as('sam', 'GET', `${video(demoVideos.earningsSeason)}/view`)).body.video;
    assert.equal(view.comments[0].id, added.body.comment.id);
    assert.equal(view.commentCount, 3);
    const page = await as('sam', 'GET', `${comments(demoVideos.earningsSeason)}?page=2&pageSize=2`);
    assert.deepEqual([page.body.comments.map((c: any) => c.id), page.body.totalCount, page.body.hasMore], [[demoVideoComments.earningsByCaleb], 3, false]);
  });

  test('refused with comments off, for visitors and on locked videos', async () => {
    assert.deepEqual((await as('sam', 'POST', comments(demoVideos.dividendLadder), { content: 'Hi' })).body.message, 'Comments are turned off for this video');
    assert.equal((await as('mia', 'POST', comments(demoVideos.yearAhead), { content: 'Hi' })).status, 403);
    assert.equal((await as('olive', 'POST', comments(demoVideos.yearAhead), { content: 'Hi' })).status, 403);
  });

  test('deleted by the author or staff, by no one else', async () => {
    const del = (person: Person, id: string, community = marketMinds) => as(person, 'DELETE', `/community/${community}/video-library/comments/${id}`);
    assert.equal((await del('leo', demoVideoComments.yearAheadBySam)).status, 403);
    assert.equal((await del('sam', demoVideoComments.yearAheadBySam, trailRunners)).status, 404);
    assert.equal((await del('sam', 'a1000000-0000-4000-8000-000000000999')).status, 404);
    assert.equal((await del('sam', demoVideoComments.yearAheadBySam)).status, 200);
    assert.equal((await del('caleb', demoVideoComments.yearAheadByLeo)).status, 200);
    const view = (await as('sam', 'GET', `${video(demoVideos.yearAhead)}/view`)).body.video;
    assert.deepEqual([view.commentCount, view.comments], [0, []]);
  });
});

describe('episodes, albums and folders', () => {
  test('episodes: audio, only a playback id, or neither', async () => {
    const episode = async (id: string) => (await as('mia', 'GET', `/community/${marketMinds}/podcast-library/episodes/${id}/view`)).body.episode;
    const withAudio = await episode(demoEpisodes.ratesExplained);
    assert.match(withAudio.audioUrl, /\/media\/demo-tone\.wav$/);
    assert.match(withAudio.categoryCoverImageUrl, /market-chart\.svg$/);
    const rendition = await episode(demoEpisodes.indexFundsWin);
    assert.deepEqual(['audioUrl' in rendition, rendition.muxPlaybackId], [false, 'NwDemoEpisode02']);
    const neither = await episode(demoEpisodes.welcomeEpisode);
    assert.deepEqual(['audioUrl' in neither, 'muxPlaybackId' in neither], [false, false]);
    assert.equal((await fetch(`${box.baseUrl}/stream/NwDemoEpisode02/audio.m4a`, { headers: { range: 'bytes=0-43' } })).status, 206);
    assert.equal((await fetch(`${box.baseUrl}/stream/NwNoSuchEpisode/audio.m4a`)).status, 404);
  });

  test('an album lists its photos in order, with and without titles', async () => {
    const { album } = (await as('priya', 'GET', `/community/${trailRunners}/photo-albums/${demoContent.springMeetup}/view`)).body;
    assert.deepEqual([album.name, album.photoCount], ['Spring Meet-up', 5]);
    assert.equal(album.photos[0].id, demoAlbumPhotoId(1));
    assert.deepEqual(album.photos.map((p: any) => p.title ?? null), ['Trailhead start', 'Group photo', null, 'Sunset on the ridge', null]);
    assert.ok(album.photos.every((p: any) => p.fileUrl.endsWith(p.fileName)));
    const home = (await as('priya', 'GET', `/community/${trailRunners}/home`)).body.community;
    assert.deepEqual(home.photoAlbums.map((a: any) => [a.name, a.photoCount]), [['Spring Meet-up', 5], ['Race Day Gallery', 3]]);
  });

  test('folders count their files; a file of each kind with its real size', async () => {
    const folders = (await as('mia', 'GET', `/community/${trailRunners}/files/member/folders`)).body.folders;
    assert.deepEqual(folders.map((f: any) => [f.name, f.fileCount]).sort(), [["Members' Documents", 1], ['Route Maps', 3]]);
    const { files } = (await as('mia', 'GET', `/community/${marketMinds}/files/member/folders/${demoContent.spreadsheets}/files`)).body;
    assert.equal(files.length, 10);
    const home = (await as('mia', 'GET', `/community/${marketMinds}/home`)).body.community;
    assert.equal(home.fileFolders[0].fileCount, 10);
    const byId = new Map(files.map((f: any) => [f.id, f]));
    const tracker: any = byId.get(demoFolderFiles.portfolioTracker);
    const notes: any = byId.get(demoFolderFiles.notes);
    assert.deepEqual([tracker.fileSize, tracker.contentType, tracker.uploadedByName], [1536, 'text/csv', 'Caleb Brooks']);
    assert.deepEqual([notes.fileSize, 'uploadedByName' in notes], [0, false]);
    for (const file of files as any[]) {
      const served = await fetchServed(file.fileUrl);
      const body = Buffer.from(await served.arrayBuffer());
      assert.equal(served.status, 200, file.fileName);
      assert.equal(body.length, file.fileSize, `${file.fileName} has its stated size`);
      assert.equal(served.headers.get('content-type'), file.contentType, file.fileName);
      const attachment = served.headers.get('content-disposition') ?? '';
      assert.equal(attachment.startsWith('attachment'), !file.contentType.startsWith('image/'), file.fileName);
    }
    const pdf = Buffer.from(await (await fetchServed((byId.get(demoFolderFiles.indexFundGuide) as any).fileUrl)).arrayBuffer()).toString('latin1');
    assert.match(pdf, /^%PDF-1\.4/);
    const xref = Number(/startxref\n(\d+)/.exec(pdf)![1]);
    assert.equal(pdf.slice(xref, xref + 4), 'xref');
  });
});

describe('media bytes', () => {
  const tone = () => `${box.baseUrl}/media/demo-tone.wav`;

  test('the tone is a one-minute PCM WAV file', async () => {
    const response = await fetch(tone());
    const wav = Buffer.from(await response.arrayBuffer());
    assert.deepEqual([response.status, response.headers.get('content-type'), response.headers.get('accept-ranges')], [200, 'audio/wav', 'bytes']);
    assert.deepEqual([wav.toString('ascii', 0, 4), wav.toString('ascii', 8, 12), wav.toString('ascii', 12, 16), wav.toString('ascii', 36, 40)], ['RIFF', 'WAVE', 'fmt ', 'data']);
    assert.equal(wav.readUInt32LE(4), wav.length - 8);
    const [format, channels, rate, byteRate, bits, dataBytes] = [wav.readUInt16LE(20), wav.readUInt16LE(22), wav.readUInt32LE(24), wav.readUInt32LE(28), wav.readUInt16LE(34), wav.readUInt32LE(40)];
    assert.deepEqual([format, channels, bits, byteRate], [1, 1, 16, rate * 2]);
    assert.equal(dataBytes, wav.length - 44);
    assert.equal(dataBytes / byteRate, 60);
    assert.ok(wav.readInt16LE(44 + 2 * 1001) !== 0, 'not silence');
  });

  test('ranges: 206 with the part asked for, 416 outside, the whole file otherwise', async () => {
    const whole = Buffer.from(await (await fetch(tone())).arrayBuffer());
    const cases: [string, number, string | null, number | null][] = [
      ['bytes=0-99', 206, `bytes 0-99/${whole.length}`, 100],
      ['bytes=100-', 206, `bytes 100-${whole.length - 1}/${whole.length}`, whole.length - 100],
      ['bytes=-10', 206, `bytes ${whole.length - 10}-${whole.length - 1}/${whole.length}`, 10],
      [`bytes=${whole.length}-`, 416, `bytes */${whole.length}`, null],
      ['bytes=50-10', 416, `bytes */${whole.length}`, null],
      ['bytes=abc', 200, null, whole.length],
    ];
    for (const [range, status, contentRange, length] of cases) {
      const response = await fetch(tone(), { headers: { range } });
      const body = Buffer.from(await response.arrayBuffer());
      assert.deepEqual([response.status, response.headers.get('content-range')], [status, contentRange], range);
      if (length !== null) assert.equal(body.length, length, range);
      if (status === 206) {
        const start = Number(/bytes (\d+)-/.exec(contentRange!)![1]);
        assert.ok(body.equals(whole.subarray(start, start + body.length)), range);
      }
    }
    const empty = await fetch(`${box.baseUrl}/media/notes.txt`, { headers: { range: 'bytes=0-' } });
    assert.equal(empty.status, 416);
  });

  test('only the files made for the demo, with CORS for the desktop origin', async () => {
    for (const name of ['nope.wav', '..%2Fsandbox.db', 'sandbox.db', '.env']) assert.equal((await fetch(`${box.baseUrl}/media/${name}`)).status, 404, name);
    const desktop = 'nestwick-app://nestwick.localhost';
    const response = await fetch(tone(), { headers: { origin: desktop, range: 'bytes=0-1' } });
    assert.equal(response.headers.get('access-control-allow-origin'), desktop);
    assert.equal((await fetch(tone(), { headers: { origin: 'https://elsewhere.example' } })).headers.get('access-control-allow-origin'), null);
  });
});

test('the demo ids of the replays are in list order', () => {
  assert.deepEqual(Object.values(demoVideos), [1, 2, 3, 4, 8, 9].map(demoVideoId));
});
