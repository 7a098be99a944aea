import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts } from '../harness/sandbox-process.js';
import { openSignedIn } from '../harness/signed-in-page.js';

const PNG = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==', 'base64');

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}


browserTest('a product: price 0, a javascript: link and an unsaved upload refused; the first save names it in the address', async ({ sandbox, page, apiCalls }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/digital-products/new');
  await page.locator('input[name="title"]').waitFor();
  await page.locator('input[name="title"]').fill('Shading Guide');
  await page.locator('input[name="price"]').fill('0');
  await page.getByRole('button', { name: 'Save Product' }).click();
  await page.getByRole('alert').getByText('Price must be greater than 0 for paid products').waitFor();

  await page.locator('input[name="productFile"]').setInputFiles({ name: 'guide.png', mimeType: 'image/png', buffer: PNG });
  await page.getByRole('alert').getByText('Please save the product first before uploading a file.').waitFor();
  assert.equal(apiCalls.filter((call) => call.includes('/upload-file')).length, 0, 'nothing sent for an unsaved product');

  await page.locator('input[name="price"]').fill('19');
  await page.getByLabel('External Link').check();
  await page.locator('input[name="externalUrl"]').fill('javascript:alert(1)');
  await page.getByRole('button', { name: 'Save Product' }).click();
  await page.getByRole('alert').getByText('External URL must be an http:// or https:// address').waitFor();
  assert.equal(apiCalls.filter((call) => call.startsWith('POST') && call.endsWith('/digital-products')).length, 0);

  await page.getByLabel('Downloadable File').check();
  await page.getByRole('button', { name: 'Save Product' }).click();
  await page.waitForURL(/\/app\/admin\/digital-products\/edit\/[0-9a-f-]{36}$/);
  await page.getByRole('button', { name: 'Update Product' }).waitFor();
  await page.locator('input[name="productFile"]').setInputFiles({ name: 'guide.png', mimeType: 'image/png', buffer: PNG });
  await page.locator('.file-name', { hasText: 'guide.png' }).waitFor();
  await page.getByLabel('Published').check();
  await page.getByRole('button', { name: 'Update Product' }).click();
  await page.getByText(/^Saved at /).waitFor();
  await screenshot(page, 'product-editor.png');

  await page.getByRole('button', { name: 'Products' }).click();
  const row = page.locator('app-digital-products tr', { hasText: 'Shading Guide' });
  await row.getByText('Published').waitFor();
  await row.getByText('$19').waitFor();
});
