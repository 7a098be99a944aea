import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts } from '../harness/sandbox-process.js';
import { openSignedIn } from '../harness/signed-in-page.js';

const path = (page: Page) => new URL(page.url()).pathname;

const TYPED = {
  email: 'zoe@example.test',
  firstName: 'Zoë',
  lastName: 'Ångström',
  password: 'a-good-password-17',
  confirmPassword: 'a-good-password-17',
};

async function typeRegistration(page: Page): Promise<void> {
  for (const [name, value] of Object.entries(TYPED)) await page.locator(`input[name="${name}"]`).fill(value);
  await page.locator('input[name="terms"]').check();
  await page.locator('.switch').click();
}

async function registrationShown(page: Page): Promise<Record<string, string | boolean>> {
  await page.locator('input[name="email"]').waitFor();
  const shown: Record<string, string | boolean> = {};
  for (const name of Object.keys(TYPED)) shown[name] = await page.locator(`input[name="${name}"]`).inputValue();
  shown['terms'] = await page.locator('input[name="terms"]').isChecked();
  shown['theme'] = (await page.locator('.theme-label').textContent()) ?? '';
  return shown;
}

/** A legal text with its date, a few headed sections and a way back. */
async function assertLegalPage(page: Page, title: string): Promise<void> {
  await page.locator('h1', { hasText: title }).waitFor();
  await page.getByText(/Last updated: \w+ \d{1,2}, \d{4}/).waitFor();
  assert.ok((await page.locator('article h2').count()) >= 4, 'headed sections');
  await page.locator('button.back').waitFor();
}

/** What the page keeps in storage; the typed values must not be there. */
const storedText = (page: Page) =>
  page.evaluate(() => [localStorage, sessionStorage].flatMap((store) => Object.keys(store).map((key) => `${key}=${store.getItem(key)}`)).join('\n'));

browserTest('from registration, the terms and the privacy policy open and Back returns to the form as it was typed', async ({ sandbox, page }) => {
  await page.setViewportSize({ width: 900, height: 600 });
  await page.goto(`${sandbox.baseUrl}/register?community=market-minds`);
  await typeRegistration(page);
  const typed = await registrationShown(page);
  assert.equal(typed['theme'], 'Light');

  await page.locator('label.terms a', { hasText: 'Terms of Service' }).click();
  await page.waitForURL((url) => url.pathname === '/terms');
  await assertLegalPage(page, 'Terms of Service');
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, 'terms-900x600.png') });
  assert.doesNotMatch(await storedText(page), /a-good-password-17|zoe@example\.test/);
  await page.locator('button.back').click();
  await page.waitForURL((url) => url.pathname === '/register');
  assert.equal(new URL(page.url()).searchParams.get('community'), 'market-minds');
  assert.deepEqual(await registrationShown(page), typed);

  await page.locator('nav.legal a', { hasText: 'Privacy Policy' }).click();
  await page.waitForURL((url) => url.pathname === '/privacy');
  await assertLegalPage(page, 'Privacy Policy');
  await page.goBack();
  await page.waitForURL((url) => url.pathname === '/register');
  assert.deepEqual(await registrationShown(page), typed, 'the browser\'s own back works too');

  // The kept form was handed back: leaving for anywhere else starts afresh.
  await page.locator('a', { hasText: 'Log In' }).click();
  await page.waitForURL((url) => url.pathname === '/login');
  await page.locator('a', { hasText: 'Register' }).click();
  await page.waitForURL((url) => url.pathname === '/register');
  assert.equal(await page.locator('input[name="email"]').inputValue(), '');
});

browserTest('signed in, a legal page opened from the shell returns to the shell', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  await page.locator('.mode-button').first().waitFor();
  // An in-app link to the terms, as a page of the shell would follow it.
  await page.evaluate(() => {
    history.pushState(null, '', '/terms');
    dispatchEvent(new PopStateEvent('popstate', { state: null }));
  });
  await assertLegalPage(page, 'Terms of Service');
  assert.equal(path(page), '/terms');
  await page.locator('button.back').click();
  await page.waitForURL((url) => url.pathname === '/app');
  await page.locator('.mode-button').first().waitFor();
});

for (const [signedIn, expected] of [[false, '/login'], [true, '/app']] as const) {
  browserTest(`opened on its own (${signedIn ? 'signed in' : 'signed out'}), the privacy policy stays open and Back leads to ${expected}`, async ({ sandbox, page }) => {
    if (signedIn) await openSignedIn(page, sandbox, demoAccounts.member, '/privacy');
    else await page.goto(`${sandbox.baseUrl}/privacy`);
    await assertLegalPage(page, 'Privacy Policy');
    assert.equal(path(page), '/privacy');
    await page.locator('button.back').click();
    await page.waitForURL((url) => url.pathname === expected);
  });
}
