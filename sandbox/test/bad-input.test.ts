import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const sqlText = "x'); DROP TABLE users; --";
const valid = { email: 'fresh@nestwick.test', password: 'long-enough-1', firstName: 'Fresh', lastName: 'Face' };

const cases: { name: string; path: string; raw?: string; body?: unknown; status: number; message: RegExp }[] = [
  { name: 'malformed JSON', path: '/auth/login', raw: '{"email": ', status: 400, message: /Malformed JSON/ },
  { name: 'a JSON list instead of an object', path: '/auth/login', raw: '[1,2]', status: 400, message: /JSON object/ },
  { name: 'missing password', path: '/auth/login', body: { email: demo.member }, status: 400, message: /password is required/ },
  { name: 'a number as e-mail', path: '/auth/login', body: { email: 42, password: 'x' }, status: 400, message: /email must be text/ },
  { name: 'an over-long first name', path: '/auth/register', body: { ...valid, firstName: 'x'.repeat(51) }, status: 400, message: /at most 50/ },
  { name: 'a short password', path: '/auth/register', body: { ...valid, password: 'short' }, status: 400, message: /at least 8/ },
  { name: 'an e-mail without a dot', path: '/auth/register', body: { ...valid, email: 'a@b' }, status: 400, message: /valid email/ },
  { name: 'an unknown theme', path: '/auth/register', body: { ...valid, themePreference: 'blue' }, status: 400, message: /themePreference/ },
  { name: 'SQL in the e-mail', path: '/auth/login', body: { email: sqlText, password: sqlText }, status: 401, message: /Invalid email/ },
  { name: 'SQL in the refresh token', path: '/auth/refresh', body: { refreshToken: sqlText }, status: 401, message: /Invalid refresh/ },
  { name: 'SQL in the verification fields', path: '/auth/verify-email', body: { token: sqlText, userId: sqlText }, status: 400, message: /invalid/ },
  { name: 'an oversized body', path: '/auth/login', raw: JSON.stringify({ email: 'x'.repeat(2 * 1024 * 1024) }), status: 413, message: /too large/ },
  { name: 'an unknown route', path: '/no/such/route', body: {}, status: 404, message: /Not found/ },
];

for (const c of cases) {
  test(`${c.name} gets ${c.status} with a message`, async () => {
    const answer = await box.api('POST', c.path, c.raw !== undefined ? { rawBody: c.raw, headers: { 'content-type': 'application/json' } } : { body: c.body });
    assert.equal(answer.status, c.status);
    assert.equal(answer.body.success, false);
    assert.match(answer.body.message, c.message);
  });
}

test('a refused registration stores nothing, and the server keeps serving', async () => {
  await box.api('POST', '/auth/register', { body: { ...valid, lastName: 'x'.repeat(500) } });
  const count = box.sandbox.services.db.prepare('SELECT COUNT(*) AS n FROM users WHERE email = ?').get(valid.email) as { n: number };
  assert.equal(count.n, 0);
  const tables = box.sandbox.services.db.prepare("SELECT COUNT(*) AS n FROM sqlite_master WHERE name = 'users'").get() as { n: number };
  assert.equal(tables.n, 1);
  assert.equal((await box.api('POST', '/health', { body: {} })).status, 200);
});

test('SQL text stored as a name comes back unchanged', async () => {
  const answer = await box.api('POST', '/auth/register', { body: { ...valid, email: 'quote@nestwick.test', firstName: sqlText } });
  assert.equal(answer.status, 201);
  assert.equal(answer.body.user.firstName, sqlText);
});

test('a known path with the wrong verb gets 405', async () => {
  const answer = await box.api('GET', '/auth/login');
  assert.equal(answer.status, 405);
  assert.equal(answer.body.success, false);
});
