import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium, type BrowserContext } from 'playwright-core';

export const chromiumPath = process.env.CHROMIUM_PATH || '/usr/bin/chromium';

const chromiumFlags = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

export interface ChromiumSession {
  context: BrowserContext;
  close(): Promise<void>;
}

export interface ChromiumOptions {
  /** The time zone the page lives in (IANA name); the machine's when absent. */
  timezoneId?: string;
  /** Public-key pins (base64 SHA-256 of the key) of certificates to trust: the sandbox's checkout stand-in. */
  trustedKeyPins?: string[];
}

/** Debian's Chromium with a fresh profile folder, so no state leaks between tests. */
export async function launchChromium(options: ChromiumOptions = {}): Promise<ChromiumSession> {
  const profile = mkdtempSync(join(tmpdir(), 'nestwick-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    args: options.trustedKeyPins?.length ? [...chromiumFlags, `--ignore-certificate-errors-spki-list=${options.trustedKeyPins.join(',')}`] : chromiumFlags,
    viewport: { width: 1280, height: 800 },
    ...(options.timezoneId ? { timezoneId: options.timezoneId } : {}),
  });
  return {
    context,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}
