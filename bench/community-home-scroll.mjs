// Scrolling a community's posts to the end (300 posts, page by page), then opening the month
// calendar, in Debian's Chromium against the sandbox: reports the long tasks (main-thread work
// over 50 ms). Goal: none. Also reports whether the video player was fetched before a video showed.
// Run after `scripts/setup` and a client build (scripts/test does both):
//   node bench/community-home-scroll.mjs
import { startSandboxProcess, demoAccounts } from '../e2e/dist/harness/sandbox-process.js';
import { launchChromium } from '../e2e/dist/harness/chromium.js';
import { openSignedIn } from '../e2e/dist/harness/signed-in-page.js';

const PIXEL_FORGE = 'c0000000-0000-4000-8000-000000000002';
const TOTAL = 300;
const EXISTING = 25;

const sandbox = await startSandboxProcess();
const chromium = await launchChromium();
try {
  for (let n = 1; n <= TOTAL - EXISTING; n++) {
    const answer = await sandbox.api('POST', '/test-control/posts', {
      communityId: PIXEL_FORGE,
      title: `Bench post ${n}`,
      excerpt: `Notes from day ${n} of the build: sprites, tiles, a new enemy and a faster level loader.`,
      content: `<p>Notes from day ${n}.</p>`,
    });
    if (answer.status !== 201) throw new Error(`post ${n}: ${answer.body.message}`);
  }
  await sandbox.api('POST', '/test-control/events', {
    communityId: PIXEL_FORGE,
    events: Array.from({ length: 20 }, (_, n) => ({ title: `Jam session ${n + 1}`, eventDateUtc: new Date(Date.now() + n * 36e5 * 20).toISOString() })),
  });

  const page = await chromium.context.newPage();
  await page.addInitScript(() => {
    window.__longTasks = [];
    new PerformanceObserver((list) => window.__longTasks.push(...list.getEntries().map((entry) => Math.round(entry.duration)))).observe({
      type: 'longtask',
      buffered: true,
    });
  });
  await openSignedIn(page, sandbox, demoAccounts.member, `/app/community/${PIXEL_FORGE}?tab=posts`);
  const cards = page.locator('app-community-posts-tab app-post-card');
  await cards.nth(19).waitFor();
  const playerBeforeVideo = await page.evaluate(() => customElements.get('mux-player') !== undefined);
  // Only what happens from here on is measured: start-up is another benchmark's business.
  await page.evaluate(() => (window.__longTasks = []));

  const started = Date.now();
  while ((await cards.count()) < TOTAL) {
    await page.locator('app-community-posts-tab .sentinel').scrollIntoViewIfNeeded();
    await page.waitForTimeout(150);
    if (Date.now() - started > 120_000) throw new Error(`only ${await cards.count()} posts after two minutes`);
  }
  const scrollTasks = await page.evaluate(() => window.__longTasks.splice(0));
  await page.locator('app-community-tab-bar .tab[data-tab="events"]').click();
  await page.locator('app-community-events-tab app-event-card').first().waitFor();
  await page.waitForTimeout(500);
  const tabTasks = await page.evaluate(() => window.__longTasks.splice(0));
  await page.getByRole('button', { name: 'Month' }).click();
  await page.locator('app-community-events-tab .cell').first().waitFor();
  await page.waitForTimeout(500);
  const monthTasks = await page.evaluate(() => window.__longTasks.splice(0));

  const report = (label, tasks) =>
    console.log(`${label}: ${tasks.length} long tasks${tasks.length ? ` (longest ${Math.max(...tasks)} ms)` : ''}; goal: none over 50 ms`);
  report(`scrolling ${TOTAL} posts to the end`, scrollTasks);
  report('leaving the posts for the events tab', tabTasks);
  report('opening the month view', monthTasks);
  console.log(`video player fetched before a video was on screen: ${playerBeforeVideo ? 'yes' : 'no'}; goal: no`);
} finally {
  await chromium.close();
  await sandbox.stop();
}
