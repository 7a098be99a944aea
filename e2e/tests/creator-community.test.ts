import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts } from '../harness/sandbox-process.js';
import { apiTokenOf, openSignedIn } from '../harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const PIXEL_FORGE = 'c0000000-0000-4000-8000-000000000002';
const PRIYA = 'priya@nestwick.test';
const DESCRIPTION =
  'Weekly option trades explained step by step: sizing, risk and the patience it takes. Members share their plans and review them together.';

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

function dollars(amount: number): string {
  return `$${Math.round(amount).toLocaleString('en-US')}`;
}

async function metricValue(page: Page, label: string): Promise<string> {
  const card = page.locator('.metric').filter({ has: page.locator('.metric-label', { hasText: label }) });
  return ((await card.locator('.metric-value').textContent()) ?? '').trim();
}

browserTest('Mia creates her first community: every error at once, one request for a double click, the overlay, then its dashboard', async ({ sandbox, page, apiCalls }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, '/app');
  await page.getByRole('button', { name: 'Create A Community' }).click();
  await page.waitForURL((url) => url.pathname === '/app/admin/create-community');
  await page.getByRole('button', { name: 'Launch My Community' }).click();
  for (const error of [
    'Your community needs a name!',
    'Please select a community type',
    'Tell the world what your community is about!',
    'You must agree to the Creator Agreement to create a community.',
  ]) {
    await page.getByText(error).waitFor();
  }
  await page.locator('input[name="name"]').fill('Op');
  await page.getByRole('button', { name: 'Launch My Community' }).click();
  await page.getByText('Name must be at least 3 characters').waitFor();
  await screenshot(page, 'create-community-errors.png');

  await page.locator('input[name="name"]').fill('Options Desk');
  await page.locator('select[name="category"]').selectOption('Finance & Investing');
  await page.locator('textarea[name="description"]').fill(DESCRIPTION);
  await page.locator('input[name="agreement"]').check();
  await sandbox.api('POST', '/test-control/route-fault', { method: 'POST', path: '/community', delayMs: 600, times: 1 });
  await page.getByRole('button', { name: 'Launch My Community' }).dblclick();
  await page.getByText('Your Community Is Live!').waitFor();
  await screenshot(page, 'create-community-live.png');
  assert.equal(apiCalls.filter((call) => call === 'POST /api/community').length, 1);

  await page.waitForURL((url) => url.pathname === '/app/admin/dashboard');
  await page.locator('app-community-switcher .current .name', { hasText: 'Options Desk' }).waitFor();
  await page.locator('.metric').first().waitFor();
  assert.equal(await metricValue(page, 'Total Members'), '1');
  assert.equal(await metricValue(page, 'MRR'), '$0');
});

browserTest('the dashboard shows the records: cards and bars equal the sandbox figures, Pixel Forge draws 3-pixel bars, quick switches end on the last', async ({ sandbox, page }) => {
  const session = await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/dashboard');
  const figures = await sandbox.api('GET', `/community/${MARKET_MINDS}/dashboard`, undefined, session.token);
  assert.equal(figures.status, 200);
  const dashboard = figures.body.dashboard;
  await page.locator('app-community-switcher .current .name', { hasText: 'Market Minds' }).waitFor();
  await page.locator('.metric').first().waitFor();
  assert.equal(await metricValue(page, 'MRR'), dollars(dashboard.mrr));
  assert.equal(await metricValue(page, 'Total Members'), String(dashboard.totalMembers));
  assert.ok(dashboard.mrr > 0 && dashboard.totalMembers > 40, 'Market Minds has paying members and history');
  const lastMonth = dashboard.memberGrowthByMonth.at(-1);
  await page.locator(`.bar-column[aria-label="${lastMonth.month}: ${lastMonth.value}"]`).last().waitFor();
  await screenshot(page, 'dashboard-market-minds.png');

  const switchTo = async (name: string) => {
    await page.locator('app-community-switcher .current').click();
    await page.locator('app-community-switcher .entry', { hasText: name }).first().click();
  };
  await switchTo('Pixel Forge');
  await page.locator('app-community-switcher .current .name', { hasText: 'Pixel Forge' }).waitFor();
  await page.locator('.metric').first().waitFor();
  const heights = await page.locator('.bar.revenue').evaluateAll((bars) => bars.map((bar) => (bar as HTMLElement).style.height));
  assert.deepEqual(heights, Array(6).fill('3px'));
  assert.equal(await metricValue(page, 'MRR'), '$0');
  await screenshot(page, 'dashboard-pixel-forge.png');

  // Pixel Forge's figures answer late; the page must end on Market Minds, chosen after it.
  await sandbox.api('POST', '/test-control/route-fault', { method: 'GET', path: `/community/${MARKET_MINDS}/dashboard`, delayMs: 300, times: 1 });
  await sandbox.api('POST', '/test-control/route-fault', { method: 'GET', path: `/community/${PIXEL_FORGE}/dashboard`, delayMs: 1200, times: 1 });
  await switchTo('Market Minds');
  await switchTo('Pixel Forge');
  await switchTo('Market Minds');
  await page.waitForTimeout(1800);
  assert.equal(await metricValue(page, 'Total Members'), String(dashboard.totalMembers));
  assert.equal(await metricValue(page, 'MRR'), dollars(dashboard.mrr));

  await page.setViewportSize({ width: 700, height: 800 });
  await page.locator('.metric').first().waitFor();
  await screenshot(page, 'dashboard-700.png');
});

browserTest('who administers nothing is turned away: the page sends Mia to /app, and the sandbox refuses her and Priya everything on Market Minds', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, '/app/admin/settings');
  await page.waitForURL((url) => url.pathname === '/app');

  const creator = await apiTokenOf(sandbox, demoAccounts.creator);
  const before = await sandbox.api('GET', '/community/mine', undefined, creator);
  const body = { name: 'Taken Over', description: DESCRIPTION, commentsEnabled: true, defaultTheme: 'dark' };
  for (const email of [demoAccounts.member, PRIYA]) {
    const token = await apiTokenOf(sandbox, email);
    const base = `/community/${MARKET_MINDS}`;
    const answers = await Promise.all([
      sandbox.api('PUT', `${base}/settings`, body, token),
      sandbox.api('DELETE', `${base}/banner`, undefined, token),
      sandbox.api('GET', `${base}/custom-domain-status`, undefined, token),
      sandbox.api('GET', `${base}/dashboard`, undefined, token),
      sandbox.api('GET', base, undefined, token),
      ...['icon', 'banner'].map(async (kind) => {
        const form = new FormData();
        form.append('file', new Blob([new Uint8Array(64)], { type: 'image/png' }), 'x.png');
        const response = await fetch(`${sandbox.baseUrl}/api${base}/${kind}`, { method: 'POST', headers: { authorization: `Bearer ${token}` }, body: form });
        return { status: response.status, body: (await response.json()) as Record<string, unknown> };
      }),
    ]);
    for (const answer of answers) {
      assert.equal(answer.status, 403, `${email}: ${JSON.stringify(answer.body)}`);
      assert.equal(typeof answer.body.message, 'string');
    }
  }
  const after = await sandbox.api('GET', '/community/mine', undefined, creator);
  assert.deepEqual(after.body, before.body);
});

function crc32(bytes: Buffer): number {
  let crc = 0xffffffff;
  for (const byte of bytes) {
    crc ^= byte;
    for (let bit = 0; bit < 8; bit++) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  return (crc ^ 0xffffffff) >>> 0;
}

function pngChunk(type: string, data: Buffer): Buffer {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

/** A valid 30 by 10 PNG made exactly `size` bytes long by data after its end, which decoders skip. */
function pngOfSize(size: number): Buffer {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(30, 0);
  header.writeUInt32BE(10, 4);
  header.set([8, 2, 0, 0, 0], 8);
  const rows = Buffer.concat(Array.from({ length: 10 }, () => Buffer.concat([Buffer.from([0]), Buffer.alloc(90, 0x5a)])));
  const png = Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    pngChunk('IHDR', header),
    pngChunk('IDAT', deflateSync(rows)),
    pngChunk('IEND', Buffer.alloc(0)),
  ]);
  return Buffer.concat([png, Buffer.alloc(size - png.length)]);
}

async function openTab(page: Page, name: string): Promise<void> {
  await page.getByRole('tab', { name }).click();
}

async function save(page: Page): Promise<void> {
  await page.getByRole('button', { name: 'Save Changes' }).first().click();
}

browserTest('the creator renames Market Minds, adds a link and a domain, proves the domain; a reload keeps it all and the support inbox stays on', async ({ sandbox, page }) => {
  const session = await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/settings');
  const name = page.locator('app-settings input[name="name"]');
  await page.waitForFunction(() => (document.querySelector('app-settings input[name="name"]') as HTMLInputElement | null)?.value === 'Market Minds');
  await screenshot(page, 'settings-branding.png');

  await name.fill('Market Minds Weekly');
  await save(page);
  await page.getByText('Settings saved successfully!').waitFor();
  await page.locator('app-community-switcher .current .name', { hasText: 'Market Minds Weekly' }).waitFor();

  await openTab(page, 'Social Links');
  await page.locator('input[name="youTubeUrl"]').fill('javascript:alert(1)');
  await save(page);
  await page.getByRole('alert').getByText('must be a web address').waitFor();
  await page.locator('input[name="youTubeUrl"]').fill('https://youtube.com/@marketminds');
  await page.locator('input[name="twitterHandle"]').fill('mm_daily');
  await save(page);
  await page.getByText('Settings saved successfully!').waitFor();
  await screenshot(page, 'settings-social.png');

  await openTab(page, 'Domain');
  await page.locator('[data-role="domain-verified"]').waitFor();
  await page.locator('input[name="customDomain"]').fill('https://www.marketminds.example/path');
  await save(page);
  await page.getByRole('alert').waitFor();
  await page.locator('input[name="customDomain"]').fill('WWW.MarketMinds.Example');
  await save(page);
  await page.locator('[data-role="domain-awaiting"]').waitFor();
  await page.locator('[data-role="cname-record"]', { hasText: 'domains.nestwick.com' }).waitFor();
  await page.locator('[data-role="txt-record"]', { hasText: '_nestwick-challenge.www.marketminds.example' }).waitFor();
  await screenshot(page, 'settings-domain-awaiting.png');

  const verified = await sandbox.api('POST', '/test-control/custom-domain/verify', { communityId: MARKET_MINDS });
  assert.equal(verified.status, 200);
  await page.locator('[data-role="verify-domain"]').click();
  await page.getByText('Domain verified and SSL certificate is active!').waitFor();
  await page.locator('[data-role="domain-verified"]', { hasText: 'www.marketminds.example is live and serving your community.' }).waitFor();
  await screenshot(page, 'settings-domain-verified.png');

  await openTab(page, 'Preferences');
  await page.getByRole('switch', { name: 'Allow Comments' }).click();
  await save(page);
  await page.getByText('Settings saved successfully!').waitFor();
  await screenshot(page, 'settings-preferences.png');

  await page.reload();
  await page.waitForFunction(() => (document.querySelector('app-settings input[name="name"]') as HTMLInputElement | null)?.value === 'Market Minds Weekly');
  await page.locator('app-community-switcher .current .name', { hasText: 'Market Minds Weekly' }).waitFor();
  await openTab(page, 'Social Links');
  assert.equal(await page.locator('input[name="youTubeUrl"]').inputValue(), 'https://youtube.com/@marketminds');
  await openTab(page, 'Domain');
  await page.locator('[data-role="domain-verified"]', { hasText: 'www.marketminds.example' }).waitFor();
  await openTab(page, 'Preferences');
  assert.equal(await page.getByRole('switch', { name: 'Allow Comments' }).getAttribute('aria-checked'), 'false');

  const mine = await sandbox.api('GET', '/community/mine', undefined, session.token);
  const record = mine.body.communities.find((community: { id: string }) => community.id === MARKET_MINDS);
  assert.equal(record.supportInboxEnabled, true);
  assert.equal(record.supportInboxLabel, 'Ask Caleb');
  assert.equal(record.commentsEnabled, false);
  assert.equal(record.twitterHandle, 'mm_daily');

  // Another community may not take the same domain.
  await page.locator('app-community-switcher .current').click();
  await page.locator('app-community-switcher .entry', { hasText: 'Pixel Forge' }).first().click();
  await page.goto(`${sandbox.baseUrl}/app/admin/settings`);
  await page.waitForFunction(() => (document.querySelector('app-settings input[name="name"]') as HTMLInputElement | null)?.value === 'Pixel Forge');
  await openTab(page, 'Domain');
  await page.locator('input[name="customDomain"]').fill('www.marketminds.example');
  await save(page);
  await page.getByRole('alert').getByText('already used by another community').waitFor();

  // The platform replaces the settings as a whole: a body with only the four basic fields clears the links.
  const partial = await sandbox.api(
    'PUT',
    `/community/${MARKET_MINDS}/settings`,
    { name: record.name, description: record.description, bannerColor: record.bannerColor, category: record.category },
    session.token,
  );
  assert.equal(partial.status, 200);
  assert.equal(partial.body.community.twitterHandle, undefined);
  assert.equal(partial.body.community.youTubeUrl, undefined);
});

browserTest('a banner of exactly 5 MiB uploads, one byte more and a GIF are refused, a renamed program as logo is refused by the sandbox, and Remove Banner clears it', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/settings');
  await page.waitForFunction(() => (document.querySelector('app-settings input[name="name"]') as HTMLInputElement | null)?.value === 'Market Minds');
  const bannerInput = page.locator('input[name="bannerFile"]');

  await bannerInput.setInputFiles({ name: 'big.png', mimeType: 'image/png', buffer: pngOfSize(5 * 1024 * 1024 + 1) });
  await page.getByText('Banner image size must be less than 5MB').waitFor();
  await bannerInput.setInputFiles({ name: 'moving.gif', mimeType: 'image/gif', buffer: Buffer.from('GIF89a') });
  await page.getByText('Please select a JPG, PNG, or WEBP image').waitFor();

  await bannerInput.setInputFiles({ name: 'banner.png', mimeType: 'image/png', buffer: pngOfSize(5 * 1024 * 1024) });
  await page.locator('[data-role="upload-banner"]').click();
  await page.getByText('Settings saved successfully!').waitFor();
  const removeBanner = page.getByRole('button', { name: 'Remove Banner' });
  await removeBanner.waitFor();
  const stored = await page.locator('app-settings .preview img, app-settings img').first().getAttribute('src');
  assert.ok(stored && /\/uploads\/[0-9a-f]{32}\.png$/.test(stored), `banner address ${stored}`);

  await page.locator('input[name="logoFile"]').setInputFiles({ name: 'logo.png', mimeType: 'image/png', buffer: Buffer.concat([Buffer.from('MZ'), Buffer.alloc(2048)]) });
  await page.locator('[data-role="upload-icon"]').click();
  await page.getByRole('alert').getByText('Please select an image file').waitFor();
  await page.getByRole('button', { name: 'Cancel' }).click();

  await removeBanner.click();
  await removeBanner.waitFor({ state: 'detached' });
  const creator = await apiTokenOf(sandbox, demoAccounts.creator);
  const mine = await sandbox.api('GET', '/community/mine', undefined, creator);
  assert.equal(mine.body.communities.find((community: { id: string }) => community.id === MARKET_MINDS).bannerUrl, undefined);
});
