import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { launchChromium } from '../harness/chromium.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts } from '../harness/sandbox-process.js';
import { openSignedIn } from '../harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const SAM = 'sam@nestwick.test';

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

browserTest('a short AAPL at 100 quoted 90 shows +10.00%; "tsla" opened from the watch list; the alert is live in #pro-picks', async ({ sandbox, page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  assert.equal((await sandbox.api('POST', '/test-control/stock-prices', { ticker: 'AAPL', lastPrice: 90 })).status, 200);

  // Sam, a Pro Investor, watches #pro-picks in a browser of his own.
  const samBrowser = await launchChromium();
  try {
    const sam = await samBrowser.context.newPage();
    sam.setDefaultTimeout(15_000);
    await openSignedIn(sam, sandbox, SAM, `/app/community/${MARKET_MINDS}`);
    await sam.locator('app-channel-list .room .open', { hasText: 'pro-picks' }).click();
    await sam.locator('app-channel-chat header', { hasText: 'pro-picks' }).first().waitFor();

    await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/stock-alerts');
    await page.locator('app-stock-alerts .list-row', { hasText: 'Core Portfolio' }).waitFor();
    await page.locator('app-stock-alerts .list-row', { hasText: 'Pro Picks' }).getByText('Chat').waitFor();
    await page.locator('app-stock-alerts .list-row', { hasText: 'Pro Picks' }).locator('.name').click();
    await page.getByRole('heading', { name: 'Pro Picks' }).waitFor();

    await page.getByRole('button', { name: '+ New Position' }).click();
    const dialog = page.getByRole('dialog', { name: 'New Position' });
    await dialog.locator('input[name="ticker"]').fill('aapl');
    assert.equal(await dialog.locator('input[name="ticker"]').inputValue(), 'AAPL');
    await dialog.locator('input[name="price"]').fill('100');
    await dialog.locator('input[name="size"]').fill('2');
    await dialog.getByLabel('Short Position').check();
    await dialog.getByRole('button', { name: 'Save' }).click();
    const aapl = page.locator('.position-row[data-ticker="AAPL"]');
    await aapl.getByText('SHORT').waitFor();
    await aapl.locator('.last', { hasText: '$90.00' }).waitFor();
    await aapl.locator('.pl.gain', { hasText: '+10.00%' }).waitFor();
    await sam.locator('app-chat-message-row', { hasText: 'Opened AAPL short at $100.00' }).waitFor();

    await page.getByRole('button', { name: '+ Add' }).click();
    await page.locator('input[name="watchTicker"]').fill('tsla');
    await page.locator('.watch-form').getByRole('button', { name: 'Add' }).click();
    const watchRows = page.locator('.watch-row');
    await watchRows.first().locator('.ticker', { hasText: 'TSLA' }).waitFor();
    await watchRows.filter({ hasText: 'TSLA' }).getByRole('button', { name: 'Open' }).click();
    const open = page.getByRole('dialog', { name: 'New Position' });
    assert.equal(await open.locator('input[name="ticker"]').inputValue(), 'TSLA');
    await open.locator('input[name="price"]').fill('250');
    await open.locator('input[name="size"]').fill('1');
    await open.getByRole('button', { name: 'Save' }).click();
    await page.locator('.position-row[data-ticker="TSLA"]').waitFor();
    await page.locator('.watch-row[data-ticker="TSLA"]').waitFor({ state: 'detached' });
    await sam.locator('app-chat-message-row', { hasText: 'Opened TSLA at $250.00' }).waitFor();

    await page.locator('.position-row[data-ticker="AAPL"]').getByRole('button', { name: 'Trim' }).click();
    const trim = page.getByRole('dialog', { name: 'Trim' });
    await trim.locator('input[name="price"]').fill('95');
    await trim.locator('input[name="size"]').fill('3');
    await trim.getByRole('button', { name: 'Save' }).click();
    await trim.getByRole('alert').getByText('A trim of 3% is more than the 2% AAPL position').waitFor();
    await trim.getByRole('button', { name: 'Cancel' }).click();
    await page.locator('.position-row[data-ticker="AAPL"]').getByRole('button', { name: 'Close' }).click();
    const close = page.getByRole('dialog', { name: 'Close Position' });
    assert.equal(await close.locator('input[name="size"]').inputValue(), '2', 'a close takes the whole position');
    await close.getByRole('button', { name: 'Cancel' }).click();
    await page.locator('.position-row[data-ticker="AAPL"] .ticker').click();
    await page.locator('.entries-row').getByRole('button', { name: 'Edit' }).first().waitFor();
    await screenshot(page, 'stock-alert-detail.png');
  } finally {
    await samBrowser.close();
  }
});
