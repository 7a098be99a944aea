import assert from 'node:assert/strict';
import { createHmac } from 'node:crypto';
import { mkdirSync } from 'node:fs';
import { createServer, type IncomingHttpHeaders } from 'node:http';
import type { AddressInfo } from 'node:net';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts, type SandboxProcess } from '../harness/sandbox-process.js';
import { apiTokenOf, openSignedIn } from '../harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const GENERAL_ROOM = 'd0000000-0000-4000-8000-000000000001';
const SAM = 'sam@nestwick.test';

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

async function devApi(sandbox: SandboxProcess, path: string, key: string): Promise<number> {
  return (await fetch(`${sandbox.baseUrl}/dev/v1${path}`, { headers: { 'X-Api-Key': key } })).status;
}

/** A webhook receiver on this machine that answers with the status it is told. */
async function receiver() {
  const received: { headers: IncomingHttpHeaders; body: string }[] = [];
  const answer = { status: 200 };
  const server = createServer((req, res) => {
    const chunks: Buffer[] = [];
    req.on('data', (chunk: Buffer) => chunks.push(chunk));
    req.on('end', () => {
      received.push({ headers: req.headers, body: Buffer.concat(chunks).toString('utf8') });
      res.writeHead(answer.status).end(answer.status < 300 ? 'ok' : 'broken');
    });
  });
  await new Promise<void>((done) => server.listen(0, '127.0.0.1', done));
  const url = `http://127.0.0.1:${(server.address() as AddressInfo).port}/webhooks/nestwick`;
  return { url, received, answer, close: () => new Promise<void>((done) => server.close(() => done())) };
}

/** The receiver's check: "t=<seconds>,v1=<hex HMAC-SHA256 of '<t>.<body>'>" under the signing secret. */
function signatureHolds(secret: string, header: string, body: string): boolean {
  const parts = Object.fromEntries(header.split(',').map((part) => part.split('=', 2)));
  return /^\d+$/.test(parts.t ?? '') && createHmac('sha256', secret).update(`${parts.t}.${body}`).digest('hex') === parts.v1;
}

browserTest('a "6 months" key: the secret copied and dismissed for good, used on /dev/v1 ("Just now", 1 request), refused once deactivated', async ({ sandbox, page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: sandbox.baseUrl });
  await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/developers');
  await page.locator('app-api-keys-tab .key-row', { hasText: 'Trading Bot' }).waitFor();
  await page.locator('app-api-keys-tab .key-row', { hasText: 'CRM Sync' }).getByText('Inactive').waitFor();

  await page.getByRole('button', { name: 'Create API Key' }).click();
  const dialog = page.getByRole('dialog', { name: 'Create API Key' });
  const create = dialog.getByRole('button', { name: 'Create API Key' });
  await page.locator('input[name="keyName"]').fill('Signals Feed');
  assert.equal(await create.isDisabled(), true, 'no scope yet');
  await dialog.getByRole('group', { name: 'Chat' }).getByLabel(/Read/).check();
  await page.locator('select[name="expiration"]').selectOption({ label: '6 months' });
  const sent = page.waitForRequest((request) => request.method() === 'POST' && request.url().endsWith(`/community/${MARKET_MINDS}/api-keys`));
  await create.dblclick();
  const body = (await sent).postDataJSON();
  assert.deepEqual(body, { name: 'Signals Feed', scopes: ['chat:read'], expiresInDays: 180 });

  const banner = page.locator('app-secret-banner');
  await banner.getByText("Save your API key now — it won't be shown again").waitFor();
  await banner.getByText('API key for Signals Feed:').waitFor();
  const secret = (await banner.locator('.secret').innerText()).trim();
  assert.match(secret, /^nwk_/);
  const keys = (await sandbox.api('GET', `/community/${MARKET_MINDS}/api-keys`, undefined, await apiTokenOf(sandbox, demoAccounts.creator))).body.apiKeys;
  assert.equal(keys.filter((key: { name: string }) => key.name === 'Signals Feed').length, 1, 'a double click made one key');
  await banner.getByRole('button', { name: 'Copy' }).click();
  await banner.getByRole('button', { name: 'Copied' }).waitFor();
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), secret);
  const row = page.locator('app-api-keys-tab .key-row', { hasText: 'Signals Feed' });
  await row.getByText('Never').waitFor();
  await row.getByText(/Expires /).waitFor();
  await screenshot(page, 'developers-api-keys.png');
  await banner.getByRole('button', { name: "I've saved it — dismiss" }).click();
  await banner.waitFor({ state: 'detached' });
  assert.equal(await page.getByText(secret).count(), 0);
  await page.reload();
  await row.waitFor();
  assert.equal(await page.getByText(secret).count(), 0, 'never shown again');

  assert.equal(await devApi(sandbox, '/chat/rooms', secret), 200);
  await page.reload();
  await row.locator('.last-used', { hasText: 'Just now' }).waitFor();
  await row.locator('.requests', { hasText: /^1$/ }).waitFor();
  await row.getByRole('button', { name: 'Deactivate' }).click();
  await row.getByText('Inactive').waitFor();
  assert.equal(await devApi(sandbox, '/chat/rooms', secret), 401);

  await page.getByRole('tab', { name: 'Documentation' }).click();
  await page.locator('.base-url', { hasText: `${sandbox.baseUrl}/dev/v1` }).waitFor();
});

browserTest('webhooks: a signed Test, 500s run to Exhausted on the clock, Retry delivers after recovery; Sam\'s message reaches 510, not 100', async ({ sandbox, page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  const chat = await receiver();
  const joins = await receiver();
  try {
    await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/developers');
    await page.getByRole('tab', { name: 'Webhooks' }).click();
    await page.locator('app-webhooks-tab .webhook-row', { hasText: 'Chat Relay' }).waitFor();

    await page.getByRole('button', { name: 'Create Webhook' }).click();
    await page.locator('input[name="webhookName"]').fill('Private');
    await page.locator('input[name="webhookUrl"]').fill('https://10.0.0.8/webhooks/nestwick');
    await page.getByRole('dialog').getByRole('button', { name: 'Create Webhook' }).click();
    await page.getByRole('alert').getByText('The webhook address must be a public internet address').waitFor();
    await page.locator('input[name="webhookName"]').fill('Chat Feed');
    await page.locator('input[name="webhookUrl"]').fill(chat.url);
    await page.getByRole('group', { name: 'Engagement' }).getByLabel('Chat Message Posted').check();
    await page.getByRole('dialog').getByRole('button', { name: 'Create Webhook' }).click();
    const banner = page.locator('app-secret-banner');
    await banner.getByText('Signing secret for Chat Feed:').waitFor();
    await banner.getByText('X-Nestwick-Signature').waitFor();
    const secret = (await banner.locator('.secret').innerText()).trim();
    const row = page.locator('app-webhooks-tab .webhook-row', { hasText: 'Chat Feed' });
    await row.getByText('1 event').waitFor();

    const creator = await apiTokenOf(sandbox, demoAccounts.creator);
    const joinsHook = await sandbox.api('POST', `/community/${MARKET_MINDS}/webhooks`, { name: 'Joins', url: joins.url, eventTypes: [100] }, creator);
    assert.equal(joinsHook.status, 201);

    await row.getByRole('button', { name: 'Test' }).click();
    await sandbox.api('POST', '/test-control/webhooks/run', {});
    assert.equal(chat.received.length, 1);
    const test = chat.received[0]!;
    assert.equal(JSON.parse(test.body).event, 'webhook.test');
    assert.ok(signatureHolds(secret, String(test.headers['x-nestwick-signature']), test.body), 'the signature verifies with the shown secret');

    chat.answer.status = 500;
    await row.getByRole('button', { name: 'Test' }).click();
    await sandbox.api('POST', '/test-control/webhooks/run', {});
    for (const minutes of [1, 5, 30, 120]) {
      await sandbox.api('POST', '/test-control/clock/advance', { minutes });
      await sandbox.api('POST', '/test-control/webhooks/run', {});
    }
    assert.equal(chat.received.length, 6);
    await page.locator('app-webhooks-tab select[aria-label="Status"]').selectOption('Exhausted');
    const exhausted = page.locator('app-webhooks-tab .delivery-row', { hasText: 'Chat Feed' });
    await exhausted.getByText('5 / 5').waitFor();
    await exhausted.getByRole('button', { name: 'Detail' }).click();
    const detail = page.getByRole('dialog', { name: 'Delivery Detail' });
    await detail.getByText('The endpoint answered HTTP 500').waitFor();
    await detail.getByText('"event": "webhook.test"').waitFor();
    await screenshot(page, 'developers-delivery-detail.png');

    chat.answer.status = 200;
    await detail.getByRole('button', { name: 'Retry' }).click();
    await sandbox.api('POST', '/test-control/webhooks/run', {});
    await page.locator('app-webhooks-tab select[aria-label="Status"]').selectOption('Delivered');
    await page.locator('app-webhooks-tab .delivery-row', { hasText: 'Chat Feed' }).nth(1).waitFor();
    assert.equal(await page.locator('app-webhooks-tab .delivery-row', { hasText: 'Chat Feed' }).getByRole('button', { name: 'Retry' }).count(), 0, 'no Retry once delivered');

    const sam = await apiTokenOf(sandbox, SAM);
    const sent = await sandbox.api('POST', `/community/${MARKET_MINDS}/chatrooms/${GENERAL_ROOM}/messages`, { content: 'Hello from Sam' }, sam);
    assert.equal(sent.status, 201);
    await sandbox.api('POST', '/test-control/webhooks/run', {});
    const posted = JSON.parse(chat.received.at(-1)!.body);
    assert.deepEqual([posted.event, posted.data.content], ['chat.message_posted', 'Hello from Sam']);
    assert.equal(joins.received.length, 0, 'the webhook on 100 hears nothing of a message');
    await page.locator('app-webhooks-tab select[aria-label="Status"]').selectOption('');
    await page.locator('app-webhooks-tab .delivery-row', { hasText: 'Chat Message Posted' }).first().waitFor();
  } finally {
    await chat.close();
    await joins.close();
  }
});

browserTest('Mia is sent from /app/admin/developers to /app and her token is refused in every creator tool', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, '/app/admin/developers');
  await page.waitForURL((url) => url.pathname === '/app');
  const mia = await apiTokenOf(sandbox, demoAccounts.member);
  for (const [method, path, body] of [
    ['GET', `/community/${MARKET_MINDS}/api-keys`],
    ['POST', `/community/${MARKET_MINDS}/api-keys`, { name: 'Mine', scopes: ['chat:read'] }],
    ['GET', `/community/${MARKET_MINDS}/api-keys/activity`],
    ['GET', `/community/${MARKET_MINDS}/webhooks`],
    ['POST', `/community/${MARKET_MINDS}/webhooks`, { name: 'Mine', url: 'https://hooks.example.com/x' }],
    ['GET', `/community/${MARKET_MINDS}/webhooks/deliveries`],
    ['GET', `/community/${MARKET_MINDS}/digital-products`],
    ['POST', `/community/${MARKET_MINDS}/digital-products`, { title: 'Mine', price: 5, isFree: false, deliveryType: 0, status: 0 }],
    ['GET', `/community/${MARKET_MINDS}/welcome-pages/edit`],
    ['GET', `/community/${MARKET_MINDS}/linktree`],
    ['PUT', `/community/${MARKET_MINDS}/linktree`, { isEnabled: false, backgroundColor: '#000000', links: [] }],
    ['GET', `/affiliate/${MARKET_MINDS}/settings`],
    ['GET', `/affiliate/${MARKET_MINDS}/payouts`],
    ['GET', `/community/${MARKET_MINDS}/stock-picks`],
    ['POST', `/community/${MARKET_MINDS}/stock-picks`, { name: 'Mine', isFree: true, planIds: [], status: 0 }],
  ] as const) {
    assert.equal((await sandbox.api(method, path, body, mia)).status, 403, `${method} ${path}`);
  }
});
