import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

async function newLink(contentType = 'posts'): Promise<string> {
  const answer = await box.api('POST', '/test-control/unsubscribe-link', {
    body: { email: demo.member, communitySlug: 'market-minds', contentType },
  });
  assert.equal(answer.status, 200, answer.body.message);
  assert.match(answer.body.link, /\/unsubscribe\?token=/);
  return answer.body.token;
}

const optOuts = () => box.sandbox.services.db.prepare('SELECT content_type FROM email_opt_outs').all() as { content_type: string }[];

test('a link names what it stops, and confirming it (twice) records one opt-out', async () => {
  const token = await newLink('events');
  const check = await box.api('GET', `/email/unsubscribe/validate?token=${encodeURIComponent(token)}`);
  assert.deepEqual([check.status, check.body.success, check.body.contentType, check.body.communityName], [200, true, 'events', 'Market Minds']);
  assert.deepEqual(optOuts(), [], 'checking changes nothing');
  for (let click = 0; click < 2; click++) {
    const confirm = await box.api('POST', `/email/unsubscribe?token=${encodeURIComponent(token)}`, { body: {} });
    assert.deepEqual([confirm.status, confirm.body.success, confirm.body.contentType, confirm.body.communityName], [200, true, 'events', 'Market Minds']);
  }
  assert.deepEqual(optOuts(), [{ content_type: 'events' }]);
});

test('missing, unknown and expired links are refused on both calls', async () => {
  const expired = await newLink();
  box.sandbox.services.db.prepare('UPDATE email_unsubscribe_tokens SET expires_at = ?').run(Date.now() - 1);
  for (const query of ['', '?token=', '?token=made-up', `?token=${encodeURIComponent(expired)}`]) {
    const check = await box.api('GET', `/email/unsubscribe/validate${query}`);
    const confirm = await box.api('POST', `/email/unsubscribe${query}`, { body: {} });
    for (const answer of [check, confirm]) {
      assert.deepEqual([answer.status, answer.body.success, answer.body.message], [400, false, 'Invalid or expired unsubscribe link.'], query);
    }
  }
});

test('the test control only issues links for known kinds of e-mail', async () => {
  const answer = await box.api('POST', '/test-control/unsubscribe-link', {
    body: { email: demo.member, communitySlug: 'market-minds', contentType: 'everything' },
  });
  assert.equal(answer.status, 400);
  assert.match(answer.body.message, /contentType must be one of/);
});
