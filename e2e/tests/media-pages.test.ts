import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts, type SandboxProcess } from '../harness/sandbox-process.js';
import { openSignedIn } from '../harness/signed-in-page.js';

// The sandbox's fixed demo ids (sandbox/src/db/demo-ids.ts).
const fixedId = (prefix: string) => (n: number) => `${prefix}-0000-4000-8000-${String(n).padStart(12, '0')}`;
const communityId = fixedId('c0000000');
const contentId = fixedId('f0000000');
const videoId = fixedId('e0000000');
const episodeId = fixedId('e1000000');

const marketMinds = communityId(1);
const trailRunners = communityId(3);
/** Market Replays (paid): The Year Ahead, then Earnings Season Live. */
const yearAhead = videoId(1);
const earningsSeason = videoId(2);
/** Minds on Markets (free): an episode with the sandbox's tone. */
const ratesExplained = episodeId(1);
const springMeetup = contentId(5);
const spreadsheets = contentId(1);
const routeMaps = contentId(15);
const membersDocuments = contentId(16);
/** A paid member of Market Minds. */
const sam = 'sam@nestwick.test';

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

async function signInToken(sandbox: SandboxProcess, email: string, password = 'E2e-demo-pass-1'): Promise<string> {
  const answer = await sandbox.api('POST', '/auth/login', { email, password });
  assert.equal(answer.status, 200);
  return String(answer.body.token);
}

/** Starts the player muted (a page may not start sound by itself) and waits until it moves. */
async function playVideo(page: Page): Promise<void> {
  const player = page.locator('app-video-player mux-player');
  await player.waitFor();
  await player.evaluate(async (element) => {
    const media = element as HTMLMediaElement;
    media.muted = true;
    await media.play();
  });
  await page.waitForFunction(() => {
    const media = document.querySelector('app-video-player mux-player') as HTMLMediaElement | null;
    return media !== null && media.currentTime > 0.2 && Number.isFinite(media.duration) && media.duration > 0;
  });
}

browserTest('a video plays, its position reaches the sandbox after one 10-second tick, and the next video shows the watched bar', async ({ page, sandbox }) => {
  await openSignedIn(page, sandbox, sam, `/app/community/${marketMinds}/videos/${yearAhead}`);
  await page.locator('app-video-player h1').waitFor();
  assert.equal(await page.locator('app-video-player .views').textContent(), '9.5K views');
  const reported = page.waitForRequest((request) => request.method() === 'POST' && request.url().endsWith(`/videos/${yearAhead}/progress`), { timeout: 25_000 });
  await playVideo(page);
  const body = (await reported).postDataJSON() as { progressSeconds: number; durationSeconds: number };
  assert.ok(body.progressSeconds > 0 && body.durationSeconds > 0, JSON.stringify(body));
  await page.waitForTimeout(300);

  const token = await signInToken(sandbox, sam);
  const next = await sandbox.api('GET', `/community/${marketMinds}/video-library/videos/${earningsSeason}/view`, undefined, token);
  const watched = (next.body.video.relatedVideos as Array<{ id: string; progressPercent?: number }>).find((video) => video.id === yearAhead);
  assert.ok((watched?.progressPercent ?? 0) > 0, JSON.stringify(watched));

  await page.locator(`app-video-player a.related[href$="/videos/${earningsSeason}"]`).click();
  await page.waitForURL(`**/videos/${earningsSeason}`);
  const bar = page.locator(`app-video-player a.related[href$="/videos/${yearAhead}"] .progress`);
  await bar.waitFor();
  assert.ok(Number(await bar.getAttribute('aria-valuenow')) > 0);
  await playVideo(page);
  await page.locator('app-video-player .back').evaluate((back) => back.scrollIntoView({ block: 'start' }));
  await screenshot(page, 'video-player.png');
});

browserTest('likes and saves persist, a comment is added and deleted, and a free member on a paid video lands on the sales page', async ({ page, sandbox }) => {
  await openSignedIn(page, sandbox, sam, `/app/community/${marketMinds}/videos/${earningsSeason}`);
  const like = page.locator('app-video-player button.like');
  const save = page.locator('app-video-player button.save');
  await like.waitFor();
  assert.equal(await like.getAttribute('aria-pressed'), 'false');
  const liked = page.waitForResponse((response) => response.url().endsWith('/like'));
  await like.click();
  await liked;
  const saved = page.waitForResponse((response) => response.url().endsWith('/bookmark'));
  await save.click();
  await saved;

  await page.locator('#video-comment-text').fill('Rewatching the rates part now.');
  await page.getByRole('button', { name: 'Post Comment' }).click();
  await page.locator('.comment-text', { hasText: 'Rewatching the rates part now.' }).waitFor();
  assert.equal(await page.locator('#video-comments-heading').textContent(), 'Comments (2)');

  await page.reload();
  await like.waitFor();
  assert.equal(await like.getAttribute('aria-pressed'), 'true');
  assert.match((await like.textContent()) ?? '', /\b1\b/);
  assert.match((await save.textContent()) ?? '', /Saved/);
  const mine = page.locator('.comment', { hasText: 'Rewatching the rates part now.' });
  await mine.getByRole('button', { name: 'Delete comment' }).click();
  await mine.waitFor({ state: 'detached' });
  assert.equal(await page.locator('#video-comments-heading').textContent(), 'Comments (1)');
  // A paid member deletes only their own comments.
  assert.equal(await page.getByRole('button', { name: 'Delete comment' }).count(), 0);
  await page.reload();
  await page.locator('#video-comments-heading').waitFor();
  assert.equal(await page.locator('.comment', { hasText: 'Rewatching the rates part now.' }).count(), 0);

  await page.evaluate(() => localStorage.clear());
  const context = page.context();
  await page.close();
  const free = await context.newPage();
  await openSignedIn(free, sandbox, demoAccounts.member, `/app/community/${marketMinds}/videos/${yearAhead}`);
  await free.waitForURL(`**/app/community/${marketMinds}/upgrade`);
  assert.equal(await free.locator('app-video-player').count(), 0);
});

browserTest('an episode plays, 15 seconds forward moves the time, and mute silences it', async ({ page, sandbox }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, `/app/community/${marketMinds}/podcasts/${ratesExplained}`);
  await page.locator('app-podcast-player h1').waitFor();
  await page.waitForFunction(() => {
    const audio = document.querySelector('app-podcast-player audio') as HTMLAudioElement | null;
    return audio !== null && audio.readyState >= 1;
  });
  await page.locator('app-podcast-player audio').evaluate((audio) => ((audio as HTMLAudioElement).muted = false));
  await page.getByRole('button', { name: 'Play' }).click();
  await page.getByRole('button', { name: 'Pause' }).waitFor();
  await page.waitForFunction(() => (document.querySelector('app-podcast-player audio') as HTMLAudioElement).currentTime > 0.3);
  assert.equal(await page.locator('app-podcast-player .duration').textContent(), '1:00');

  await page.getByRole('button', { name: 'Forward 15 seconds' }).click();
  await page.waitForFunction(() => (document.querySelector('app-podcast-player audio') as HTMLAudioElement).currentTime >= 15);
  await page.waitForFunction(() => /^0:1[5-9]$/.test(document.querySelector('app-podcast-player .current-time')?.textContent ?? ''));

  await page.getByRole('button', { name: 'Mute' }).click();
  // The icon follows on the page's next render.
  await page.locator('app-podcast-player .mute[data-icon="muted"]').waitFor();
  assert.equal(await page.locator('app-podcast-player audio').evaluate((audio) => (audio as HTMLAudioElement).muted), true);
  await screenshot(page, 'podcast-player.png');
});

browserTest('the album gallery steps with its arrows and the keys and closes with Escape', async ({ page, sandbox }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, `/app/community/${trailRunners}/albums/${springMeetup}`);
  const tiles = page.locator('app-album-gallery .tile');
  await tiles.first().waitFor();
  assert.equal(await tiles.count(), 5);
  await tiles.nth(1).click();
  // Key presses are handled after the press returns: wait for the counter to show the photo.
  const counterShows = (text: string) => page.locator('app-album-gallery .counter', { hasText: new RegExp(`^${text}$`) }).waitFor();
  await counterShows('2 of 5');
  assert.equal(await page.locator('.photo-title').textContent(), 'Group photo');
  assert.equal(await page.locator('.photo-description').textContent(), 'Twenty-two of us made it to the top.');
  await page.getByRole('button', { name: 'Next photo' }).click();
  await counterShows('3 of 5');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowLeft');
  await counterShows('1 of 5');
  assert.equal(await page.getByRole('button', { name: 'Previous photo' }).count(), 0);
  await page.keyboard.press('ArrowRight');
  await counterShows('2 of 5');
  await page.locator('app-album-gallery figure img').evaluate((img) => (img as HTMLImageElement).decode());
  await screenshot(page, 'album-gallery.png');
  await page.keyboard.press('Escape');
  await page.locator('app-album-gallery .backdrop').waitFor({ state: 'detached' });
});

browserTest('a folder shows sizes and kinds, saves a download under its name, and Back and Forward show each folder', async ({ page, sandbox }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, `/app/community/${marketMinds}/files/${spreadsheets}`);
  const row = (name: string) => page.locator('app-folder-view li', { hasText: name });
  await row('Portfolio Tracker.csv').waitFor();
  assert.equal(await page.locator('app-folder-view h1').textContent(), 'Spreadsheets');
  assert.equal(await row('Portfolio Tracker.csv').locator('.size').textContent(), '1.5 KB');
  assert.equal(await row('Notes.txt').locator('.size').textContent(), '0 B');
  const kinds = await page.locator('app-folder-view .kind').evaluateAll((icons) => icons.map((icon) => icon.getAttribute('data-kind')));
  // the CSV and the workbook are both spreadsheets
  assert.equal(kinds.length, 10);
  assert.deepEqual([...new Set(kinds)].sort(), ['archive', 'audio', 'document', 'file', 'image', 'pdf', 'spreadsheet', 'text', 'video']);

  const download = page.waitForEvent('download');
  await row('Portfolio Tracker.csv').locator('button').click();
  const saved = await download;
  assert.equal(saved.suggestedFilename(), 'Portfolio Tracker.csv');
  const path = await saved.path();
  assert.equal(readFileSync(path).length, 1536);

  await page.goto(`${sandbox.baseUrl}/app/community/${trailRunners}/files/${routeMaps}`);
  const names = () => page.locator('app-folder-view .file .name').allTextContents();
  await page.locator('app-folder-view .file').first().waitFor();
  assert.ok((await names()).includes('Splits <b>2024</b> / draft.csv'));
  assert.equal(await page.locator('app-folder-view .files b').count(), 0);
  await page.locator('app-folder-view .other-folder').first().waitFor();
  await screenshot(page, 'folder-view.png');
  await page.locator('app-folder-view .other-folder', { hasText: "Members' Documents" }).click();
  await page.waitForURL(`**/files/${membersDocuments}`);
  await page.waitForFunction(() => document.querySelector('app-folder-view h1')?.textContent === "Members' Documents");
  await page.locator('app-folder-view .file', { hasText: "Members' Training Log.pdf" }).waitFor();

  await page.goBack();
  await page.waitForURL(`**/files/${routeMaps}`);
  await page.locator('app-folder-view .file', { hasText: 'Ridge Loop.gpx' }).waitFor();
  assert.equal(await page.locator('app-folder-view h1').textContent(), 'Route Maps');
  assert.equal(await page.locator('app-folder-view .file', { hasText: "Members' Training Log.pdf" }).count(), 0);

  await page.goForward();
  await page.waitForURL(`**/files/${membersDocuments}`);
  await page.locator('app-folder-view .file', { hasText: "Members' Training Log.pdf" }).waitFor();
  assert.equal(await page.locator('app-folder-view .file', { hasText: 'Ridge Loop.gpx' }).count(), 0);
});
