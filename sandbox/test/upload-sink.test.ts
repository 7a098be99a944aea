import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
let token: string;
before(async () => {
  box = await startTestSandbox();
  token = (await box.signIn(demo.member)).token;
});
after(() => box.close());

async function upload(form: FormData | string, headers: Record<string, string> = {}): Promise<{ status: number; body: Record<string, unknown> }> {
  const response = await fetch(`${box.baseUrl}/api/test-control/upload-sink`, { method: 'POST', body: form, headers });
  return { status: response.status, body: (await response.json()) as Record<string, unknown> };
}

function formWith(name: string, bytes: Uint8Array<ArrayBuffer>): FormData {
  const form = new FormData();
  form.append('note', 'kept apart');
  form.append(name, new Blob([bytes]), 'picture.png');
  return form;
}

test('counts the bytes of the file part, including line breaks and boundary-like bytes', async () => {
  const bytes = new Uint8Array(3 * 1024 * 1024 + 7);
  for (let i = 0; i < bytes.length; i++) bytes[i] = (i * 31) % 256;
  bytes.set(new TextEncoder().encode('\r\n------formdata-undici-0\r\n'), 1000);
  const answer = await upload(formWith('file', bytes), { authorization: `Bearer ${token}` });
  assert.deepEqual([answer.status, answer.body], [200, { success: true, bytes: bytes.length }]);
});

test('an empty file counts zero bytes', async () => {
  const answer = await upload(formWith('file', new Uint8Array(0)), { authorization: `Bearer ${token}` });
  assert.deepEqual([answer.status, answer.body], [200, { success: true, bytes: 0 }]);
});

const refusals: { name: string; form: () => FormData | string; headers: () => Record<string, string>; status: number; message: RegExp }[] = [
  { name: 'without a token', form: () => formWith('file', new Uint8Array(10)), headers: () => ({}), status: 401, message: /Authentication required/ },
  { name: 'with an unknown token', form: () => formWith('file', new Uint8Array(10)), headers: () => ({ authorization: 'Bearer nope' }), status: 401, message: /Invalid access token/ },
  { name: 'without a part named "file"', form: () => formWith('image', new Uint8Array(10)), headers: () => ({ authorization: `Bearer ${token}` }), status: 400, message: /"file"/ },
  { name: 'with a JSON body', form: () => '{"file":"x"}', headers: () => ({ authorization: `Bearer ${token}`, 'content-type': 'application/json' }), status: 400, message: /multipart/ },
  {
    name: 'with a body that never closes',
    form: () => '--b\r\nContent-Disposition: form-data; name="file"\r\n\r\nabc',
    headers: () => ({ authorization: `Bearer ${token}`, 'content-type': 'multipart/form-data; boundary=b' }),
    status: 400,
    message: /Malformed/,
  },
];

for (const c of refusals) {
  test(`an upload ${c.name} gets ${c.status}`, async () => {
    const answer = await upload(c.form(), c.headers());
    assert.equal(answer.status, c.status);
    assert.equal(answer.body.success, false);
    assert.match(String(answer.body.message), c.message);
  });
}

test('outside test mode there is no sink', async () => {
  const plain = await startTestSandbox({ SANDBOX_TEST_MODE: '0' });
  try {
    const { token: plainToken } = await plain.signIn(demo.member);
    const response = await fetch(`${plain.baseUrl}/api/test-control/upload-sink`, {
      method: 'POST',
      body: formWith('file', new Uint8Array(1)),
      headers: { authorization: `Bearer ${plainToken}` },
    });
    assert.equal(response.status, 404);
  } finally {
    await plain.close();
  }
});
