import assert from 'node:assert/strict';
import { readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { startTestSandbox, type TestSandbox } from './support/test-sandbox.js';
import { fileForm, htmlPage, onePixelPng, pngOfSize, smallGif, smallJpeg, smallPdf, smallWebp, svgPicture } from './support/sample-files.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const MB = 1024 * 1024;

async function newUser(): Promise<string> {
  const email = `pictures-${Math.random().toString(36).slice(2)}@example.test`;
  const registered = await box.api('POST', '/auth/register', { body: { email, password: 'Pictures-pass-1', firstName: 'Pia', lastName: 'Lund' } });
  assert.equal(registered.status, 201);
  return registered.body.token as string;
}

async function upload(path: string, token: string | undefined, body: FormData | string, headers: Record<string, string> = {}) {
  const response = await fetch(`${box.baseUrl}/api${path}`, {
    method: 'POST',
    body,
    headers: { ...headers, ...(token ? { authorization: `Bearer ${token}` } : {}) },
  });
  return { status: response.status, body: (await response.json()) as Record<string, any> };
}

const uploadsDir = () => box.sandbox.services.settings.uploadsDir;
const storedFiles = () => readdirSync(uploadsDir()).sort();
const servedPath = (url: string) => new URL(url).pathname;

describe('profile and cover pictures', () => {
  test('a picture is stored under a random name, set on the user and served as the type its content has', async () => {
    const token = await newUser();
    const answer = await upload('/user/profile-image', token, fileForm(onePixelPng, 'me.jpg', 'image/jpeg'));
    assert.equal(answer.status, 200, answer.body.message);
    assert.equal(answer.body.success, true);
    assert.match(answer.body.url, /\/uploads\/[0-9a-f]{32}\.png$/);
    assert.equal(answer.body.user.profileImageUrl, answer.body.url);
    const profile = await box.api('GET', '/user/profile', { token });
    assert.equal(profile.body.user.profileImageUrl, answer.body.url);

    const served = await fetch(`${box.baseUrl}${servedPath(answer.body.url)}`);
    assert.equal(served.status, 200);
    assert.equal(served.headers.get('content-type'), 'image/png');
    assert.equal(served.headers.get('x-content-type-options'), 'nosniff');
    assert.equal(served.headers.get('content-security-policy'), 'sandbox');
    assert.equal(served.headers.get('content-disposition'), null);
    assert.deepEqual(Buffer.from(await served.arrayBuffer()), onePixelPng);
  });

  test('JPEG, GIF and WEBP are pictures too; the cover is set apart from the avatar', async () => {
    const token = await newUser();
    for (const [bytes, extension] of [[smallJpeg, 'jpg'], [smallGif, 'gif'], [smallWebp, 'webp']] as const) {
      const answer = await upload('/user/hero-image', token, fileForm(bytes, 'cover.bin', 'application/octet-stream'));
      assert.equal(answer.status, 200, `${extension}: ${answer.body.message}`);
      assert.ok(answer.body.url.endsWith(`.${extension}`));
      assert.equal(answer.body.user.heroImageUrl, answer.body.url);
      assert.equal(answer.body.user.profileImageUrl, undefined);
    }
  });

  test('a 6 MB picture is too large for the avatar (413, nothing kept) and fits the cover', async () => {
    const token = await newUser();
    const before = storedFiles();
    const refused = await upload('/user/profile-image', token, fileForm(pngOfSize(6 * MB), 'big.png', 'image/png'));
    assert.deepEqual([refused.status, refused.body.success, refused.body.message], [413, false, 'File size exceeds 5MB limit.']);
    assert.deepEqual(storedFiles(), before, 'the partial file is deleted');
    assert.equal((await box.api('GET', '/user/profile', { token })).body.user.profileImageUrl, undefined);

    const cover = await upload('/user/hero-image', token, fileForm(pngOfSize(6 * MB), 'big.png', 'image/png'));
    assert.equal(cover.status, 200);
    const tooBig = await upload('/user/hero-image', token, fileForm(pngOfSize(10 * MB + 1), 'huge.png', 'image/png'));
    assert.deepEqual([tooBig.status, tooBig.body.message], [413, 'File size exceeds 10MB limit.']);
    // exactly at the limit still fits
    assert.equal((await upload('/user/profile-image', token, fileForm(pngOfSize(5 * MB), 'edge.png', 'image/png'))).status, 200);
  });

  for (const [label, bytes] of [
    ['a text file renamed .png', Buffer.from('just some notes, not a picture')],
    ['an SVG', svgPicture],
    ['an HTML page', htmlPage],
    ['a PDF', smallPdf],
    ['an empty file', Buffer.alloc(0)],
  ] as const) {
    test(`${label} is refused by its content, whatever its name and type say`, async () => {
      const token = await newUser();
      const before = storedFiles();
      const answer = await upload('/user/profile-image', token, fileForm(bytes, 'picture.png', 'image/png'));
      assert.deepEqual([answer.status, answer.body.message], [400, 'Invalid file type. Only images are allowed.']);
      assert.deepEqual(storedFiles(), before);
    });
  }

  test('an upload needs a token, a multipart body and a part named "file"; JSON is never read as the file', async () => {
    const token = await newUser();
    assert.equal((await upload('/user/profile-image', undefined, fileForm(onePixelPng, 'a.png', 'image/png'))).status, 401);
    const json = await upload('/user/profile-image', token, JSON.stringify({ file: onePixelPng.toString('base64') }), { 'content-type': 'application/json' });
    assert.deepEqual([json.status, json.body.message], [400, 'Expected a multipart form with a file']);
    const otherPart = await upload('/user/profile-image', token, fileForm(onePixelPng, 'a.png', 'image/png', 'image'));
    assert.deepEqual([otherPart.status, otherPart.body.message], [400, 'A part named "file" is required']);
  });
});

describe('serving uploads', () => {
  test('only stored names are served: others, and paths out of the folder, are 404', async () => {
    for (const path of ['/uploads/0123456789abcdef0123456789abcdef.png', '/uploads/sandbox.db', '/uploads/..%2Fsandbox.db', '/uploads/x.part']) {
      assert.equal((await fetch(`${box.baseUrl}${path}`)).status, 404, path);
    }
  });

  test('what is not a picture downloads as an attachment', async () => {
    const name = 'fedcba9876543210fedcba9876543210.pdf';
    writeFileSync(join(uploadsDir(), name), smallPdf);
    const served = await fetch(`${box.baseUrl}/uploads/${name}`);
    assert.equal(served.status, 200);
    assert.equal(served.headers.get('content-type'), 'application/pdf');
    assert.match(served.headers.get('content-disposition') ?? '', /^attachment/);
    assert.equal(served.headers.get('content-security-policy'), 'sandbox');
  });
});
