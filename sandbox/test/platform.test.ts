import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

describe('public platform reads', () => {
  test('platform settings need no token', async () => {
    const answer = await box.api('GET', '/config/platform');
    assert.deepEqual(answer.body, { success: true, platformFeePercent: 5 });
  });

  test('health answers POST on the API and on the origin', async () => {
    assert.equal((await box.api('POST', '/health', { body: {} })).status, 200);
    const origin = await fetch(`${box.baseUrl}/health`, { method: 'POST', headers: { 'content-type': 'application/json' }, body: '{}' });
    assert.equal(origin.status, 200);
  });

  test('a known custom domain resolves; an unknown one is not found', async () => {
    const known = await box.api('GET', '/community/resolve-domain?domain=markets.nestwick.test');
    assert.equal(known.body.slug, 'market-minds');
    assert.equal(known.body.defaultTheme, 'light');
    for (const domain of ['unknown.example.test', '', "' OR 1=1 --"]) {
      const unknown = await box.api('GET', `/community/resolve-domain?domain=${encodeURIComponent(domain)}`);
      assert.equal(unknown.status, 404);
      assert.equal(unknown.body.success, false);
    }
  });
});

describe('CORS', () => {
  for (const origin of ['nestwick-app://nestwick.localhost', 'http://127.0.0.1:4200', 'http://localhost', 'http://[::1]:5080']) {
    test(`${origin} is allowed with credentials`, async () => {
      const answer = await fetch(`${box.baseUrl}/api/auth/login`, {
        method: 'OPTIONS',
        headers: { origin, 'access-control-request-method': 'POST', 'access-control-request-headers': 'content-type, x-current-token' },
      });
      assert.equal(answer.status, 204);
      assert.equal(answer.headers.get('access-control-allow-origin'), origin);
      assert.equal(answer.headers.get('access-control-allow-credentials'), 'true');
      assert.match(answer.headers.get('access-control-allow-headers') ?? '', /x-current-token/);
    });
  }

  for (const origin of ['https://evil.example', 'http://127.0.0.1.evil.example', 'nestwick-app://other.localhost']) {
    test(`${origin} gets no CORS headers`, async () => {
      const answer = await fetch(`${box.baseUrl}/api/config/platform`, { headers: { origin } });
      assert.equal(answer.headers.get('access-control-allow-origin'), null);
    });
  }
});

describe('the built client', () => {
  test('without a build the root says the client is not built', async () => {
    const answer = await fetch(`${box.baseUrl}/`);
    assert.equal(answer.status, 503);
    assert.match(await answer.text(), /client is not built/);
  });

  test('files are served, deep addresses fall back to the index, and nothing outside the folder is reachable', async () => {
    const dir = box.sandbox.services.settings.clientDir;
    mkdirSync(dir, { recursive: true });
    writeFileSync(join(dir, 'index.html'), '<title>index</title>');
    writeFileSync(join(dir, 'main.js'), 'console.log(1)');
    writeFileSync(join(dir, '..', 'secret.txt'), 'secret');

    const script = await fetch(`${box.baseUrl}/main.js`);
    assert.match(script.headers.get('content-type') ?? '', /javascript/);
    assert.equal(await script.text(), 'console.log(1)');
    assert.equal(await (await fetch(`${box.baseUrl}/app/community/abc`)).text(), '<title>index</title>');
    for (const path of ['/%2e%2e/secret.txt', '/..%2fsecret.txt']) {
      const answer = await fetch(`${box.baseUrl}${path}`);
      assert.notEqual(await answer.text(), 'secret');
    }
    assert.equal((await fetch(`${box.baseUrl}/missing.js`)).status, 404);
  });
});
