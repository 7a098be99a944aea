// Opening a photo album of 500 photos and a file folder of 2,000 files on the creator's library
// pages, in Debian's Chromium at 1280x800 against the sandbox: reports the long tasks (main-thread
// work over 50 ms) from selecting the collection until its items are listed, and how many of the
// album's pictures the browser fetched (they load lazily: only those near the screen should be).
// Goals: no long task over 50 ms; far fewer than 500 pictures fetched.
// Run after `scripts/setup`, the sandbox, browser-test and client builds:
//   node bench/library-large-collections.mjs [--photos 500] [--files 2000] [--cpu-slowdown N]
import { startSandboxProcess, demoAccounts } from '../e2e/dist/harness/sandbox-process.js';
import { launchChromium } from '../e2e/dist/harness/chromium.js';
import { apiTokenOf, openSignedIn } from '../e2e/dist/harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const option = (name, fallback) => {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
};
const PHOTOS = option('photos', 500);
const FILES = option('files', 2000);
const SLOWDOWN = option('cpu-slowdown', 1);

const onePixelPng = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==', 'base64');

/** Sends uploads a few at a time, as the page itself does. */
async function uploadAll(sandbox, token, path, count, make) {
  let next = 0;
  const worker = async () => {
    while (next < count) {
      const n = ++next;
      const { bytes, name, type } = make(n);
      const form = new FormData();
      form.append('file', new Blob([bytes], { type }), name);
      const response = await fetch(`${sandbox.baseUrl}/api${path}`, { method: 'POST', body: form, headers: { authorization: `Bearer ${token}` } });
      if (response.status !== 201) throw new Error(`${name}: ${response.status} ${(await response.json()).message}`);
    }
  };
  await Promise.all(Array.from({ length: 8 }, worker));
}

async function created(sandbox, token, path, name) {
  const answer = await sandbox.api('POST', path, { name, isFree: true, planIds: [], oneTimePurchasePrice: null }, token);
  if (answer.status !== 201) throw new Error(`${path}: ${answer.body.message}`);
  return answer.body;
}

const sandbox = await startSandboxProcess();
const chromium = await launchChromium();
try {
  const token = await apiTokenOf(sandbox, demoAccounts.creator);
  const base = `/community/${MARKET_MINDS}`;
  const album = (await created(sandbox, token, `${base}/photo-albums`, 'Bench Album')).album;
  await uploadAll(sandbox, token, `${base}/photo-albums/${album.id}/upload`, PHOTOS, (n) => ({ bytes: onePixelPng, name: `photo-${n}.png`, type: 'image/png' }));
  const folder = (await created(sandbox, token, `${base}/files/folders`, 'Bench Folder')).folder;
  await uploadAll(sandbox, token, `${base}/files/folders/${folder.id}/upload`, FILES, (n) => ({
    bytes: Buffer.from(`row,value\n${n},${n * 2}\n`),
    name: `export-${n}.csv`,
    type: 'text/csv',
  }));

  const page = await chromium.context.newPage();
  await page.setViewportSize({ width: 1280, height: 800 });
  if (SLOWDOWN > 1) await (await page.context().newCDPSession(page)).send('Emulation.setCPUThrottlingRate', { rate: SLOWDOWN });
  await page.addInitScript(() => {
    window.__longTasks = [];
    new PerformanceObserver((list) => window.__longTasks.push(...list.getEntries().map((entry) => Math.round(entry.duration)))).observe({
      type: 'longtask',
      buffered: true,
    });
  });
  let pictures = 0;
  page.on('request', (request) => {
    if (request.url().includes('/uploads/') && request.url().endsWith('.png')) pictures++;
  });

  const measure = async (label, open, shown) => {
    await page.evaluate(() => (window.__longTasks = []));
    const started = Date.now();
    await open();
    await shown();
    await page.waitForTimeout(500);
    const tasks = await page.evaluate(() => window.__longTasks.splice(0));
    console.log(
      `${label}: listed in ${Date.now() - started - 500} ms, ${tasks.length} long tasks${tasks.length ? ` (longest ${Math.max(...tasks)} ms)` : ''}; goal: none over 50 ms`,
    );
  };

  await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/photo-albums');
  await page.locator('aside.sidebar .entry').first().waitFor();
  await measure(
    `album of ${PHOTOS} photos`,
    () => page.locator('aside.sidebar .pick', { hasText: 'Bench Album' }).click(),
    () => page.locator('li.photo').nth(PHOTOS - 1).waitFor({ state: 'attached' }),
  );
  console.log(`pictures fetched: ${pictures} of ${PHOTOS}; goal: only those near the screen`);

  await page.goto(`${sandbox.baseUrl}/app/admin/files`);
  await page.locator('aside.sidebar .entry').first().waitFor();
  await measure(
    `folder of ${FILES} files`,
    () => page.locator('aside.sidebar .pick', { hasText: 'Bench Folder' }).click(),
    () => page.locator('tbody tr').nth(FILES - 1).waitFor({ state: 'attached' }),
  );
} finally {
  await chromium.close();
  await sandbox.stop();
}
