import assert from 'node:assert/strict';
import type { Page, Request } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { demoAccounts } from '../harness/sandbox-process.js';
import { openSignedIn } from '../harness/signed-in-page.js';

interface UploadOutcome {
  percents: number[];
  body: { success: boolean; bytes?: number; message?: string };
}

const sinkPath = '/api/test-control/upload-sink';

/** The upload requests the page sent to the sink. */
function watchUploads(page: Page): Request[] {
  const uploads: Request[] = [];
  page.on('request', (request) => {
    if (new URL(request.url()).pathname === sinkPath) uploads.push(request);
  });
  return uploads;
}

/** Asks the client (before it loads) for its test upload hook; builds for users never fetch it. */
async function requestUploadHook(page: Page): Promise<void> {
  await page.addInitScript(() => Reflect.set(window, '__NESTWICK_TEST_UPLOAD_REQUESTED__', true));
}

/** Uploads `size` bytes through the client's own upload-with-progress path, once the client offers it. */
async function uploadThroughClient(page: Page, size: number): Promise<UploadOutcome> {
  await page.waitForFunction(() => typeof Reflect.get(window, '__NESTWICK_TEST_UPLOAD__') === 'function');
  return page.evaluate(async (bytes) => {
    const upload = Reflect.get(window, '__NESTWICK_TEST_UPLOAD__') as (file: Blob) => Promise<UploadOutcome>;
    return upload(new Blob([new Uint8Array(bytes)], { type: 'application/octet-stream' }));
  }, size);
}

browserTest('a signed-in upload reports percentages on the way and then the answer', async ({ sandbox, page }) => {
  const uploads = watchUploads(page);
  await requestUploadHook(page);
  await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  // On loopback a few megabytes leave at once; a slower uplink lets progress show on the way.
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: 4 * 1024 * 1024 });

  const size = 4 * 1024 * 1024;
  const outcome = await uploadThroughClient(page, size);

  assert.deepEqual(outcome.body, { success: true, bytes: size });
  assert.ok(outcome.percents.some((percent) => percent > 0 && percent < 100), `percentages on the way: ${outcome.percents.join(', ')}`);
  assert.deepEqual([...outcome.percents].sort((a, b) => a - b), outcome.percents, 'percentages never go back');
  assert.equal(uploads.length, 1);
  assert.equal(uploads[0]!.resourceType(), 'xhr');
  assert.match(uploads[0]!.headers()['authorization'] ?? '', /^Bearer \S+$/);
});

browserTest('an upload with an expired token is sent again after one renewal', async ({ sandbox, page, apiCalls }) => {
  const uploads = watchUploads(page);
  await requestUploadHook(page);
  const session = await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  await page.waitForLoadState('networkidle');
  await sandbox.api('POST', '/test-control/expire-tokens', { email: demoAccounts.member });

  const outcome = await uploadThroughClient(page, 64 * 1024);

  assert.deepEqual(outcome.body, { success: true, bytes: 64 * 1024 });
  assert.equal(apiCalls.filter((call) => call === 'POST /api/auth/refresh').length, 1);
  const renewed = await page.evaluate(() => localStorage.getItem('auth_token'));
  assert.deepEqual(
    uploads.map((request) => [request.resourceType(), request.headers()['authorization']]),
    [
      ['xhr', `Bearer ${session.token}`],
      ['xhr', `Bearer ${renewed}`],
    ],
  );
});
