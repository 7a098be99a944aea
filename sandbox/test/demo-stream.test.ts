import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { demoCommunities, demoPlaybackIds, demoPosts } from '../src/db/demo-ids.js';
import { fragmentedVideoLayout, requestedRange } from '../src/http/demo-stream.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

function box32(type: string, size: number): Uint8Array {
  const bytes = new Uint8Array(size);
  new DataView(bytes.buffer).setUint32(0, size);
  bytes.set([...type].map((c) => c.charCodeAt(0)), 4);
  return bytes;
}
const joined = (...parts: Uint8Array[]) => Uint8Array.from(parts.flatMap((part) => [...part]));

describe('the stand-in video stream', () => {
  test('the devlog post carries a ready video whose playlist plays byte ranges of the demo file', async () => {
    const { token } = await box.signIn(demo.member);
    const answer = await box.api('GET', `/community/${demoCommunities.pixelForge}/posts/${demoPosts.devlog}/view`, { token });
    assert.equal(answer.body.post.muxPlaybackId, demoPlaybackIds.devlog);
    assert.equal(answer.body.post.videoStatus, 3);

    const playlist = await fetch(`${box.baseUrl}/stream/${demoPlaybackIds.devlog}.m3u8`);
    assert.equal(playlist.status, 200);
    assert.equal(playlist.headers.get('content-type'), 'application/vnd.apple.mpegurl');
    const text = await playlist.text();
    const map = /#EXT-X-MAP:URI="demo-video\.mp4",BYTERANGE="(\d+)@0"/.exec(text);
    const media = /#EXT-X-BYTERANGE:(\d+)@(\d+)\ndemo-video\.mp4/.exec(text);
    assert.ok(map && media, text);
    assert.match(text, /#EXT-X-ENDLIST/);

    // The player fetches the segment as a range; it must start with the fragment's moof box.
    const end = Number(media[2]) + Number(media[1]) - 1;
    const segment = await fetch(`${box.baseUrl}/stream/demo-video.mp4`, { headers: { Range: `bytes=${media[2]}-${end}` } });
    assert.equal(segment.status, 206);
    const bytes = new Uint8Array(await segment.arrayBuffer());
    assert.equal(bytes.length, Number(media[1]));
    assert.equal(String.fromCharCode(...bytes.subarray(4, 8)), 'moof');
    assert.match(segment.headers.get('content-range') ?? '', new RegExp(`^bytes ${media[2]}-${end}/\\d+$`));
  });

  test('unknown playback ids, other files and writes are refused', async () => {
    for (const path of ['/stream/NoSuchVideo.m3u8', '/stream/..%2Fpackage.json', '/stream/other.mp4', `/stream/${demoPlaybackIds.devlog}`]) {
      assert.equal((await fetch(box.baseUrl + path)).status, 404, path);
    }
    assert.equal((await fetch(`${box.baseUrl}/stream/demo-video.mp4`, { method: 'POST' })).status, 405);
    assert.equal((await fetch(`${box.baseUrl}/stream/demo-video.mp4`, { headers: { Range: 'bytes=999999999-' } })).status, 416);
  });

  test('a post inserted with a playback id streams too', async () => {
    const created = await box.api('POST', '/test-control/posts', {
      body: { communityId: demoCommunities.marketMinds, title: 'Video post', content: '<p>x</p>', muxPlaybackId: 'TestVideo42' },
    });
    assert.equal(created.status, 201, created.body.message);
    assert.equal((await fetch(`${box.baseUrl}/stream/TestVideo42.m3u8`)).status, 200);
    const refused = await box.api('POST', '/test-control/posts', {
      body: { communityId: demoCommunities.marketMinds, title: 'Bad id', content: '<p>x</p>', muxPlaybackId: '../x' },
    });
    assert.equal(refused.status, 400);
  });

  test('the file layout is read from its top-level boxes', () => {
    const file = joined(box32('ftyp', 16), box32('moov', 24), box32('moof', 12), box32('mdat', 20), box32('mfra', 8));
    assert.deepEqual(fragmentedVideoLayout(file), { initLength: 40, mediaStart: 40, mediaLength: 32 });
    assert.equal(fragmentedVideoLayout(joined(box32('ftyp', 16), box32('moov', 24))), null, 'no media');
    assert.equal(fragmentedVideoLayout(joined(box32('ftyp', 16), box32('moov', 400))), null, 'a box past the end');
  });

  for (const [header, expected] of [
    [undefined, null],
    ['bytes=0-9', { start: 0, end: 9 }],
    ['bytes=90-', { start: 90, end: 99 }],
    ['bytes=-10', { start: 90, end: 99 }],
    ['bytes=95-200', { start: 95, end: 99 }],
    ['bytes=100-', 'unsatisfiable'],
    ['bytes=9-3', 'unsatisfiable'],
    ['items=0-9', null],
  ] as const) {
    test(`the range ${header ?? 'none'} of a 100-byte file`, () => {
      assert.deepEqual(requestedRange(header, 100), expected);
    });
  }
});
