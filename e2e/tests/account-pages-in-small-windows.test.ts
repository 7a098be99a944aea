import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts, type SandboxProcess } from '../harness/sandbox-process.js';
import { openSignedIn } from '../harness/signed-in-page.js';

// The host's smallest window is 900 by 600; 700 wide hides the sign-in panel.
const WINDOWS = [
  { width: 900, height: 600 },
  { width: 700, height: 600 },
];

interface AccountPageCase {
  /** Opens the page in the state with the most to reach. */
  open(page: Page, sandbox: SandboxProcess): Promise<void>;
  /** The controls at the page's end, which the visitor must be able to scroll to. */
  lastControls: string[];
  screenshot?: string;
}

const visit = (address: string, ready: string) => async (page: Page, sandbox: SandboxProcess) => {
  await page.goto(`${sandbox.baseUrl}${address}`);
  await page.locator(ready).first().waitFor();
};

const CASES: Array<[string, AccountPageCase]> = [
  ['sign-in, after an error', {
    async open(page, sandbox) {
      await visit('/login', 'form')(page, sandbox);
      await page.locator('button[type="submit"]').click();
      await page.getByRole('alert').waitFor();
    },
    lastControls: ['a[href="/register"]', 'a[href="/terms"]'],
  }],
  ['registration, after an error', {
    async open(page, sandbox) {
      await visit('/register', 'form')(page, sandbox);
      await page.locator('button[type="submit"]').click();
      await page.getByRole('alert').getByText('Please fill in all fields').waitFor();
    },
    lastControls: ['button[type="submit"]', 'a[href^="/login"]', 'nav a[href="/privacy"]', 'nav a[href="/terms"]'],
    screenshot: 'register-scrolled-to-the-end',
  }],
  ['forgotten password, after an error', {
    async open(page, sandbox) {
      await visit('/forgot-password', 'form')(page, sandbox);
      await page.locator('button[type="submit"]').click();
      await page.getByRole('alert').waitFor();
    },
    lastControls: ['button[type="submit"]', 'a[href="/login"]'],
  }],
  ['reset password, after an error', {
    async open(page, sandbox) {
      await visit('/reset-password?token=abc', 'form')(page, sandbox);
      await page.locator('button[type="submit"]').click();
      await page.getByRole('alert').waitFor();
    },
    lastControls: ['button[type="submit"]', 'a[href="/login"]'],
  }],
  ['e-mail verification, failed', { open: visit('/verify-email', 'a[href="/login"]'), lastControls: ['a[href="/login"]'] }],
  ['unsubscribe, confirming', {
    async open(page, sandbox) {
      const answer = await sandbox.api('POST', '/test-control/unsubscribe-link', { email: demoAccounts.member, communitySlug: 'market-minds', contentType: 'posts' });
      assert.equal(answer.status, 200);
      await visit(`/unsubscribe?token=${encodeURIComponent(String(answer.body.token))}`, 'button.danger')(page, sandbox);
    },
    lastControls: ['button.danger'],
  }],
  ['welcome pages', { open: visit('/onboarding', '.next'), lastControls: ['.next', 'a[href="/terms"]'] }],
  ['interest selection', {
    async open(page, sandbox) {
      await openSignedIn(page, sandbox, 'newcomer@nestwick.test', '/app');
      await page.waitForURL((url) => url.pathname === '/app/onboarding/interests');
      await page.locator('.topic').first().waitFor();
    },
    lastControls: ['.topic >> nth=-1', '.continue'],
  }],
  ['terms of service', { open: visit('/terms', 'h1'), lastControls: ['a[href^="mailto:"]'] }],
  ['privacy policy', { open: visit('/privacy', 'h1'), lastControls: ['a[href^="mailto:"]'] }],
];

/** Where a control stands: fully inside the window, and the topmost thing at its middle. */
async function reachable(page: Page, selector: string): Promise<string> {
  return page.locator(selector).first().evaluate((element) => {
    const box = element.getBoundingClientRect();
    if (box.height === 0) return 'not drawn';
    if (box.top < 0 || box.bottom > window.innerHeight || box.left < 0 || box.right > window.innerWidth) {
      return `outside the window (${Math.round(box.top)}..${Math.round(box.bottom)} of ${window.innerHeight})`;
    }
    const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
    return hit && (hit === element || element.contains(hit)) ? 'reachable' : `covered by ${hit?.outerHTML.slice(0, 80)}`;
  });
}

/** Scrolls with the mouse wheel, as a visitor would, until nothing moves any more. */
async function wheelToTheEnd(page: Page, width: number, height: number): Promise<void> {
  await page.mouse.move(width / 2, height / 2);
  let previous = '';
  for (let turn = 0; turn < 30; turn++) {
    await page.mouse.wheel(0, 400);
    await page.waitForTimeout(120);
    const positions = await page.evaluate(() => [...document.querySelectorAll('*')].map((element) => element.scrollTop).join(','));
    if (positions === previous) return;
    previous = positions;
  }
}

for (const [name, { open, lastControls, screenshot }] of CASES) {
  browserTest(`${name}: every control can be scrolled into a small window, and the window itself never scrolls`, async ({ sandbox, page }) => {
    await open(page, sandbox);
    for (const { width, height } of WINDOWS) {
      await page.setViewportSize({ width, height });
      await page.evaluate(() => document.querySelectorAll('*').forEach((element) => element.scrollTo(0, 0)));
      await wheelToTheEnd(page, width, height);
      for (const control of lastControls) {
        assert.equal(await reachable(page, control), 'reachable', `${control} at ${width}x${height}`);
      }
      assert.equal(await page.evaluate(() => document.scrollingElement?.scrollTop ?? 0), 0, `the root scrolled at ${width}x${height}`);
      if (screenshot) {
        mkdirSync(resultsDir, { recursive: true });
        await page.screenshot({ path: join(resultsDir, `${screenshot}-${width}x${height}.png`) });
      }
    }
  });
}
