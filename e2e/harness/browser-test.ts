import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { test, type TestContext } from 'node:test';
import type { Page } from 'playwright-core';
import { launchChromium, type ChromiumOptions } from './chromium.js';
import { resultsDir } from './repository-paths.js';
import { startSandboxProcess, type SandboxProcess } from './sandbox-process.js';

export interface BrowserTestKit {
  sandbox: SandboxProcess;
  page: Page;
  /** Every request the page sent to the API, as "METHOD /api/path". */
  apiCalls: string[];
  t: TestContext;
}

/**
 * One browser test: a fresh sandbox (own database, free port), a fresh Chromium profile and
 * one page. A failure leaves a screenshot in e2e/results/.
 */
export function browserTest(
  name: string,
  body: (kit: BrowserTestKit) => Promise<void>,
  sandboxEnv: Record<string, string> = {},
  browser: ChromiumOptions = {},
): void {
  test(name, { timeout: 90_000 }, async (t) => {
    const sandbox = await startSandboxProcess(sandboxEnv);
    // Chromium trusts the certificate of this sandbox's checkout stand-in, and no other.
    const standIn = await sandbox.api('GET', '/test-control/checkout-stand-in').catch(() => undefined);
    const pin = standIn?.status === 200 ? String(standIn.body.spkiSha256 ?? '') : '';
    const chromium = await launchChromium({ ...browser, trustedKeyPins: pin ? [pin] : [] }).catch(async (error) => {
      await sandbox.stop();
      throw error;
    });
    const page = await chromium.context.newPage();
    page.setDefaultTimeout(15_000);
    const apiCalls: string[] = [];
    page.on('request', (request) => {
      const url = new URL(request.url());
      if (url.pathname.startsWith('/api/')) apiCalls.push(`${request.method()} ${url.pathname}`);
    });
    try {
      await body({ sandbox, page, apiCalls, t });
    } catch (error) {
      mkdirSync(resultsDir, { recursive: true });
      const file = join(resultsDir, `${name.replace(/[^A-Za-z0-9]+/g, '-').slice(0, 80)}.png`);
      await page.screenshot({ path: file, fullPage: true }).catch(() => undefined);
      console.error(`[e2e] screenshot: ${file}\n[e2e] page address: ${page.url()}`);
      throw error;
    } finally {
      await chromium.close();
      await sandbox.stop();
    }
  });
}
