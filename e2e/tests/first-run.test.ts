import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page, Route } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts } from '../harness/sandbox-process.js';
import { openSignedIn } from '../harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

const theme = (page: Page) => page.evaluate(() => document.documentElement.getAttribute('data-theme') ?? 'dark');

browserTest('the light theme chosen in the user menu survives a reload', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  await page.locator('app-top-navbar .user-button').click();
  const saved = page.waitForResponse((response) => response.url().endsWith('/api/user/profile') && response.request().method() === 'PUT');
  await page.locator('app-top-navbar .theme-toggle').click();
  assert.equal((await saved).status(), 200);
  assert.equal(await theme(page), 'light');
  await page.reload();
  await page.locator('app-top-navbar .user-button').waitFor();
  assert.equal(await theme(page), 'light');
  await page.locator('app-community-rail .row.community').first().waitFor();
  await screenshot(page, 'shell-light-1280.png');
});

const failures: { name: string; path: string; answer: (route: Route) => Promise<void> }[] = [
  { name: 'a server error', path: '**/api/community/mine', answer: (route) => route.fulfill({ status: 500, json: { success: false } }) },
  { name: 'no server', path: '**/api/community/mine', answer: (route) => route.abort('connectionrefused') },
];

for (const { name, path, answer } of failures) {
  browserTest(`the user's communities failing with ${name} are reported with Try Again`, async ({ sandbox, page }) => {
    await page.route(path, answer);
    await openSignedIn(page, sandbox, demoAccounts.member, '/app');
    const error = page.locator('app-community-rail .load-error');
    await error.getByText("Couldn't load your communities.").waitFor();
    await page.unroute(path);
    await error.getByRole('button', { name: 'Try Again' }).click();
    await page.locator('app-community-rail .row.community', { hasText: 'Market Minds' }).waitFor();
    assert.equal(await error.count(), 0);
  });
}

browserTest('a community home that fails to load says so instead of loading forever, and Try Again loads it', async ({ sandbox, page }) => {
  let failing = true;
  await page.route(`**/api/community/${MARKET_MINDS}/home`, (route) =>
    failing ? route.fulfill({ status: 500, json: { success: false, message: 'The community could not be read' } }) : route.fallback(),
  );
  await openSignedIn(page, sandbox, demoAccounts.member, `/app/community/${MARKET_MINDS}`);
  await page.locator('app-community-home .state.error').getByText('The community could not be read').waitFor();
  failing = false;
  await page.locator('app-community-home').getByRole('button', { name: 'Try Again' }).click();
  await page.locator('app-community-home h1', { hasText: 'Market Minds' }).waitFor();
});

for (const path of ['/login', '/register']) {
  browserTest(`${path}?community= names the community being joined`, async ({ sandbox, page }) => {
    await page.goto(`${sandbox.baseUrl}${path}?community=market-minds`);
    await page.getByText('Market Minds', { exact: true }).waitFor();
  });
}

browserTest('the drawer at 700 px wide', async ({ sandbox, page }) => {
  await page.setViewportSize({ width: 700, height: 800 });
  await openSignedIn(page, sandbox, demoAccounts.creator, '/app');
  await page.locator('app-top-navbar button.menu').click();
  await page.locator('.sidebars.open app-community-rail .row.community').first().waitFor();
  await page.waitForTimeout(300);
  await screenshot(page, 'shell-drawer-700.png');
});
