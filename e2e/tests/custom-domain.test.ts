import assert from 'node:assert/strict';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import type { SandboxProcess } from '../harness/sandbox-process.js';

/**
 * Serves the client under another host name: the page's requests for that host, and the API
 * calls a non-loopback page sends to the sandbox's standard address, go to this test's sandbox.
 */
async function serveUnder(page: Page, sandbox: SandboxProcess, host: string): Promise<void> {
  const forward = (from: string) =>
    page.route(`${from}/**`, async (route) => {
      const target = new URL(route.request().url());
      // A request the page gave up on (it navigated on) has nobody left to answer: that is not a failure.
      try {
        const response = await route.fetch({ url: `${sandbox.baseUrl}${target.pathname}${target.search}` });
        await route.fulfill({ response, headers: { ...response.headers(), 'access-control-allow-origin': `http://${host}` } });
      } catch {
        await route.abort().catch(() => undefined);
      }
    });
  await forward(`http://${host}`);
  await forward('http://127.0.0.1:5080');
}

browserTest('a signed-out visitor on a custom domain that no community claims sees that, not the sign-in page', async ({ sandbox, page, apiCalls }) => {
  await serveUnder(page, sandbox, 'unclaimed.example');
  await page.goto('http://unclaimed.example/');
  await page.locator('app-domain-not-found h1', { hasText: 'Site Not Found' }).waitFor();
  assert.equal(new URL(page.url()).pathname, '/domain-not-found');
  assert.ok(apiCalls.includes('GET /api/community/resolve-domain'), 'the platform was asked about the domain');
  assert.match((await page.locator('app-domain-not-found strong').textContent()) ?? '', /unclaimed\.example/);
});
