import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { launchChromium } from '../harness/chromium.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts } from '../harness/sandbox-process.js';
import { openSignedIn } from '../harness/signed-in-page.js';

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

browserTest('welcome pages by audience: tabs named by plan, the visitors\' page saved and seen signed out on /c/market-minds', async ({ sandbox, page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/welcome-pages');
  const tabs = page.getByRole('tablist', { name: 'Audience' }).getByRole('tab');
  await tabs.nth(3).waitFor();
  assert.deepEqual(await tabs.allInnerTexts(), ['Anonymous Visitors', 'Free', 'Pro Investor ($19.00/mo)', 'Legacy Insider ($29.00/mo)']);
  const editor = page.locator('app-welcome-pages .editor');
  await editor.getByText('New to investing?').waitFor();
  await editor.getByText('non-logged-in visitors').waitFor();
  await editor.locator('[contenteditable="true"]').click();
  await page.keyboard.press('End');
  await page.keyboard.type(' Ask anything in #general.');
  await editor.getByRole('button', { name: 'Save Welcome Page' }).click();
  await page.getByText('Welcome page saved successfully!').waitFor();
  await screenshot(page, 'welcome-pages.png');

  await tabs.nth(2).click();
  await editor.getByText('Welcome, Pro Investor!').waitFor();
  await editor.getByText('members on this tier').waitFor();
  await editor.locator('app-video-upload').getByRole('button', { name: 'Replace Video' }).waitFor();

  const visitor = await launchChromium();
  try {
    const anonymous = await visitor.context.newPage();
    anonymous.setDefaultTimeout(15_000);
    await anonymous.goto(`${sandbox.baseUrl}/c/market-minds`);
    await anonymous.getByText('Ask anything in #general.').waitFor();
  } finally {
    await visitor.close();
  }
});
