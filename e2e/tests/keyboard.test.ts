import assert from 'node:assert/strict';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { demoAccounts, demoPassword } from '../harness/sandbox-process.js';
import { openSignedIn } from '../harness/signed-in-page.js';

/** A short description of the focused element: its tag and class, and its text. */
const focused = (page: Page) =>
  page.evaluate(() => {
    const element = document.activeElement as HTMLElement | null;
    return element ? `${element.tagName.toLowerCase()}.${element.className} ${element.textContent?.trim().slice(0, 40) ?? ''}` : '';
  });

async function tabUntil(page: Page, matches: (description: string) => boolean, limit = 40): Promise<void> {
  for (let step = 0; step < limit; step++) {
    if (matches(await focused(page))) return;
    await page.keyboard.press('Tab');
  }
  throw new Error(`never reached the wanted control; last focus: ${await focused(page)}`);
}

browserTest('keyboard only: sign in, then open and close the shell\'s menus with Escape', async ({ sandbox, page }) => {
  await page.goto(`${sandbox.baseUrl}/login`);
  // The sign-in page starts in the e-mail field.
  await page.waitForFunction(() => document.activeElement?.getAttribute('name') === 'email');
  await page.keyboard.type(demoAccounts.creator);
  await page.keyboard.press('Tab');
  await page.keyboard.type(demoPassword);
  await page.keyboard.press('Enter');
  await page.waitForURL((url) => url.pathname.startsWith('/app'));
  await page.waitForFunction(() => document.activeElement?.matches('main.shell-content') === true);

  const panels: { name: string; opener: (description: string) => boolean; open: string }[] = [
    { name: 'user menu', opener: (d) => d.startsWith('button.user-button'), open: 'app-top-navbar .user-menu' },
    { name: 'notifications', opener: (d) => d.startsWith('button.bell'), open: 'app-notification-bell .panel' },
  ];
  for (const { name, opener, open } of panels) {
    await page.locator('app-top-navbar a.logo').focus();
    await tabUntil(page, opener);
    await page.keyboard.press('Enter');
    await page.locator(open).waitFor();
    await page.keyboard.press('Escape');
    await page.locator(open).waitFor({ state: 'detached' });
    assert.ok(opener(await focused(page)), `focus returns to the ${name} button`);
  }

  await page.goto(`${sandbox.baseUrl}/app/admin/dashboard`);
  await page.locator('app-community-switcher button.current').focus();
  await page.keyboard.press('Enter');
  await page.locator('app-community-switcher .list').waitFor();
  await page.keyboard.press('Escape');
  await page.locator('app-community-switcher .list').waitFor({ state: 'detached' });
  assert.ok((await focused(page)).startsWith('button.current'), 'focus returns to the switcher');
});

browserTest('keyboard only at 700 px: the drawer opens, reaches its last entry above the tab bar and closes with Escape', async ({ sandbox, page }) => {
  await page.setViewportSize({ width: 700, height: 800 });
  await openSignedIn(page, sandbox, demoAccounts.creator, '/app');
  await page.locator('app-top-navbar button.menu').focus();
  await page.keyboard.press('Enter');
  const last = page.locator('.sidebars.open .mode-button');
  await last.waitFor();
  await last.scrollIntoViewIfNeeded();
  const [button, tabs] = await Promise.all([last.boundingBox(), page.locator('app-bottom-tab-bar nav').boundingBox()]);
  assert.ok(button && tabs && button.y + button.height <= tabs.y, `the last drawer entry ends above the tab bar: ${JSON.stringify([button, tabs])}`);
  await page.keyboard.press('Escape');
  await page.locator('.sidebars.open').waitFor({ state: 'detached' });
  assert.ok((await focused(page)).startsWith('button.icon-button menu'), 'focus returns to the menu button');
});

browserTest('keyboard only: the interest selection keeps focus inside while it covers the shell', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, 'newcomer@nestwick.test', '/app');
  await page.locator('app-onboarding-interests .topic').first().waitFor();
  const outside: string[] = [];
  for (let step = 0; step < 15; step++) {
    await page.keyboard.press('Tab');
    const inside = await page.evaluate(() => document.activeElement?.closest('app-onboarding-interests') !== null);
    if (!inside) outside.push(await focused(page));
  }
  assert.deepEqual(outside, [], 'no Tab stop lies behind the selection');
});
