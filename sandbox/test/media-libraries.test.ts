import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { demoCommunities, demoContent, demoEpisodeId, demoVideoId } from '../src/db/demo-ids.js';
import { demoPeople } from './support/demo-people.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const people = { mia: demo.member, olive: demo.operator, priya: 'priya@nestwick.test', sam: 'sam@nestwick.test' };
type Person = keyof typeof people;
const { as } = demoPeople(() => box, people);
const { marketMinds, trailRunners } = demoCommunities;
const unknownCommunity = 'c0000000-0000-4000-8000-000000000999';

const videoView = (communityId: string, categoryId: string) => `/community/${communityId}/video-library/${categoryId}/view`;
const podcastView = (communityId: string, categoryId: string) => `/community/${communityId}/podcast-library/${categoryId}/view`;
const feedToken = (communityId: string) => `/community/${communityId}/podcast-library/feed-token`;

async function ok(person: Person, method: string, path: string): Promise<Record<string, any>> {
  const answer = await as(person, method, path, method === 'POST' ? {} : undefined);
  assert.equal(answer.status, 200, `${path}: ${answer.body.message}`);
  return answer.body;
}

/** Fetches a feed address on the sandbox's own origin (the public address names the configured port). */
async function fetchFeed(feedUrl: string): Promise<Response> {
  const { pathname } = new URL(feedUrl);
  return fetch(`${box.baseUrl}${pathname}`);
}

describe('library counts on the community home', () => {
  test('follow the videos and episodes stored in each category', async () => {
    const markets = (await ok('sam', 'GET', `/community/${marketMinds}/home`)).community;
    assert.deepEqual(markets.videoCategories.map((c: any) => [c.name, c.videoCount]), [['Market Replays', 4]]);
    assert.deepEqual(markets.podcastCategories.map((c: any) => [c.name, c.episodeCount]), [['Minds on Markets', 4]]);
    const trails = (await ok('priya', 'GET', `/community/${trailRunners}/home`)).community;
    assert.deepEqual(trails.videoCategories.map((c: any) => [c.name, c.videoCount, c.isLocked]), [['Trail Technique', 3, false], ['Race Recaps', 0, false]]);
    assert.deepEqual(
      trails.podcastCategories.map((c: any) => [c.name, c.episodeCount, c.isLocked]),
      [['Trail Talk', 2, false], ["Members' Long Runs", 2, true]],
    );
    assert.match(trails.podcastCategories[0].coverImageUrl, /\/demo-media\/ridge-30k\.svg$/);
  });
});

describe('a video category', () => {
  test('lists its videos with durations in seconds, in the creator\'s order', async () => {
    const { category } = await ok('priya', 'GET', videoView(trailRunners, demoContent.trailTechnique));
    assert.deepEqual([category.id, category.name, category.videoCount], [demoContent.trailTechnique, 'Trail Technique', 3]);
    assert.deepEqual(category.videos.map((v: any) => [v.id, v.videoDuration]), [[demoVideoId(5), 59], [demoVideoId(6), 125], [demoVideoId(7), 3599]]);
    assert.match(category.videos[0].thumbnailUrl, /\/demo-media\/ridge-30k\.svg$/);
    assert.equal('thumbnailUrl' in category.videos[1], false);
    assert.ok(category.videos.every((v: any) => typeof v.title === 'string' && v.muxPlaybackId));
    const empty = await ok('priya', 'GET', videoView(trailRunners, demoContent.raceRecaps));
    assert.deepEqual(empty.category.videos, []);
  });

  test('a library video streams like any stored playback id', async () => {
    const { category } = await ok('sam', 'GET', videoView(marketMinds, demoContent.marketReplays));
    assert.equal(category.videos.length, 4);
    const playlist = await fetch(`${box.baseUrl}/stream/${category.videos[0].muxPlaybackId}.m3u8`);
    assert.equal(playlist.status, 200);
    assert.equal((await fetch(`${box.baseUrl}/stream/NwNoSuchVideo.m3u8`)).status, 404);
  });
});

describe('a podcast show', () => {
  test('lists its episodes newest first with durations in seconds', async () => {
    const { category } = await ok('priya', 'GET', podcastView(trailRunners, demoContent.trailTalk));
    assert.deepEqual([category.name, category.episodeCount], ['Trail Talk', 2]);
    assert.deepEqual(category.episodes.map((e: any) => [e.id, e.audioDuration]), [[demoEpisodeId(4), 1520], [demoEpisodeId(5), 1985]]);
    const markets = await ok('mia', 'GET', podcastView(marketMinds, demoContent.mindsOnMarkets));
    assert.deepEqual(markets.category.episodes.map((e: any) => e.title.slice(0, 6)), ['Ep. 3:', 'Ep. 2:', 'Ep. 1:', 'Traile']);
  });
});

describe('library refusals', () => {
  const cases: { name: string; person: Person; path: string; status: number }[] = [
    { name: 'a paid video category for a free member', person: 'mia', path: videoView(marketMinds, demoContent.marketReplays), status: 403 },
    { name: 'a paid show for a free member', person: 'priya', path: podcastView(trailRunners, demoContent.membersLongRuns), status: 403 },
    { name: 'a paid show for a visitor', person: 'olive', path: podcastView(trailRunners, demoContent.membersLongRuns), status: 403 },
    { name: 'a category of another community', person: 'sam', path: videoView(marketMinds, demoContent.trailTechnique), status: 404 },
    { name: 'a show of another community', person: 'mia', path: podcastView(marketMinds, demoContent.trailTalk), status: 404 },
    { name: 'a show asked for as a video category', person: 'mia', path: videoView(trailRunners, demoContent.trailTalk), status: 404 },
    { name: 'an unknown category', person: 'mia', path: videoView(trailRunners, 'f0000000-0000-4000-8000-000000000999'), status: 404 },
    { name: 'a category id that is no id', person: 'mia', path: videoView(trailRunners, 'trail-technique'), status: 404 },
    { name: 'an unknown community', person: 'mia', path: videoView(unknownCommunity, demoContent.trailTechnique), status: 404 },
    { name: 'feeds for a visitor', person: 'olive', path: feedToken(trailRunners), status: 403 },
    { name: 'feeds of an unknown community', person: 'mia', path: feedToken(unknownCommunity), status: 404 },
  ];
  for (const c of cases) {
    test(`${c.name} is ${c.status}`, async () => {
      const answer = await as(c.person, 'GET', c.path);
      assert.deepEqual([answer.status, answer.body.success], [c.status, false]);
    });
  }

  test('paid libraries open for paying members, free ones for any signed-in visitor, nothing without a token', async () => {
    await ok('mia', 'GET', podcastView(trailRunners, demoContent.membersLongRuns));
    await ok('olive', 'GET', podcastView(trailRunners, demoContent.trailTalk));
    for (const path of [videoView(trailRunners, demoContent.trailTechnique), podcastView(trailRunners, demoContent.trailTalk), feedToken(trailRunners)]) {
      assert.equal((await box.api('GET', path)).status, 401, path);
    }
    assert.equal((await box.api('POST', `${feedToken(trailRunners)}/regenerate`, { body: {} })).status, 401);
    assert.equal((await as('olive', 'POST', `${feedToken(trailRunners)}/regenerate`, {})).status, 403);
  });
});

describe('private podcast feeds', () => {
  test('one feed per show the member may hear, the same each time, with app links carrying it', async () => {
    const priya = await ok('priya', 'GET', feedToken(trailRunners));
    assert.deepEqual(priya.feeds.map((f: any) => f.categoryId), [demoContent.trailTalk]);
    const mia = await ok('mia', 'GET', feedToken(trailRunners));
    assert.deepEqual(mia.feeds.map((f: any) => f.categoryId), [demoContent.trailTalk, demoContent.membersLongRuns]);
    const publicUrl = box.sandbox.services.settings.publicUrl;
    for (const feed of mia.feeds) {
      assert.match(feed.feedUrl, new RegExp(`^${publicUrl.replace(/[.]/g, '\\.')}/podcast-feeds/[A-Za-z0-9_-]{43}/${feed.categoryId}\\.xml$`));
      for (const app of [feed.applePodcastUrl, feed.overcastUrl]) {
        const address = new URL(app);
        assert.equal(address.protocol, 'https:');
        assert.equal(address.searchParams.get('url'), feed.feedUrl);
      }
    }
    assert.deepEqual((await ok('mia', 'GET', feedToken(trailRunners))).feeds, mia.feeds);
    assert.notEqual(mia.feeds[0].feedUrl, priya.feeds[0].feedUrl, 'every member has an address of their own');
  });

  test('a live feed address serves RSS for shows its member may hear, nothing else', async () => {
    const { feeds } = await ok('priya', 'GET', feedToken(trailRunners));
    const response = await fetchFeed(feeds[0].feedUrl);
    assert.equal(response.status, 200);
    assert.match(response.headers.get('content-type') ?? '', /^application\/rss\+xml/);
    const xml = await response.text();
    assert.match(xml, /^<\?xml version="1\.0" encoding="UTF-8"\?>\s*<rss version="2\.0"[^>]*>\s*<channel>\s*<title>Trail Talk<\/title>/);
    assert.match(xml, /<language>en<\/language>\s*<itunes:explicit>false<\/itunes:explicit>/);
    const token = new URL(feeds[0].feedUrl).pathname.split('/')[2];
    const locked = await fetch(`${box.baseUrl}/podcast-feeds/${token}/${demoContent.membersLongRuns}.xml`);
    assert.equal(locked.status, 404, 'the paid show is not in a free member\'s feeds');
    for (const path of [`/podcast-feeds/not-a-token/${demoContent.trailTalk}.xml`, `/podcast-feeds/${token}/${demoContent.trailTalk}.rss`, `/podcast-feeds/${token}/${demoContent.mindsOnMarkets}.xml`]) {
      assert.equal((await fetch(`${box.baseUrl}${path}`)).status, 404, path);
    }
  });

  test('regenerating retires every old address and hands out new ones', async () => {
    const before = await ok('mia', 'GET', feedToken(trailRunners));
    const markets = await ok('mia', 'GET', feedToken(marketMinds));
    const renewed = await ok('mia', 'POST', `${feedToken(trailRunners)}/regenerate`);
    assert.equal(renewed.success, true);
    assert.deepEqual(renewed.feeds.map((f: any) => f.categoryId), before.feeds.map((f: any) => f.categoryId));
    for (const [index, feed] of before.feeds.entries()) {
      assert.notEqual(renewed.feeds[index].feedUrl, feed.feedUrl);
      assert.equal((await fetchFeed(feed.feedUrl)).status, 404, 'the old address is retired');
      assert.equal((await fetchFeed(renewed.feeds[index].feedUrl)).status, 200);
    }
    assert.deepEqual((await ok('mia', 'GET', feedToken(trailRunners))).feeds, renewed.feeds);
    assert.equal((await fetchFeed(markets.feeds[0].feedUrl)).status, 200, 'another community\'s feeds are untouched');
  });
});
