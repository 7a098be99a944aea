import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:https';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { releaseFilePath, releaseFileType, startReleaseFeed, type RunningReleaseFeed } from '../src/releases/release-feed-server.js';

describe('release file paths', () => {
  const dir = '/srv/releases';
  for (const [path, expected] of [
    ['/app-releases/latest.json', '/srv/releases/latest.json'],
    ['/app-releases/nestwick-desktop_1.0.87_amd64.deb', '/srv/releases/nestwick-desktop_1.0.87_amd64.deb'],
    ['/app-releases/../secret', null],
    ['/app-releases/%2e%2e%2fsecret', null],
    ['/app-releases/sub/file', null],
    ['/app-releases/.hidden', null],
    ['/app-releases/', null],
    ['/other/latest.json', null],
    ['/app-releases/%E0%A4%A', null],
  ] as const) {
    test(`${path} → ${expected}`, () => assert.equal(releaseFilePath(dir, path), expected));
  }
});

describe('release file types', () => {
  for (const [name, type] of [
    ['latest.json', 'application/json'],
    ['nestwick-desktop_1.0.87_amd64.deb', 'application/vnd.debian.binary-package'],
    ['nestwick-desktop_1.0.87_amd64.deb.minisig', 'application/octet-stream'],
  ] as const) {
    test(`${name} → ${type}`, () => assert.equal(releaseFileType(name), type));
  }
});

describe('release feed over HTTPS', () => {
  let folder: string;
  let feed: RunningReleaseFeed;

  before(async () => {
    folder = mkdtempSync(join(tmpdir(), 'release-feed-'));
    const tls = join(folder, 'tls');
    mkdirSync(join(folder, 'published'));
    mkdirSync(tls);
    execFileSync('openssl', ['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-keyout', join(tls, 'key.pem'),
      '-out', join(tls, 'cert.pem'), '-days', '1', '-subj', '/CN=127.0.0.1', '-addext', 'subjectAltName=IP:127.0.0.1'],
    { stdio: 'ignore' });
    writeFileSync(join(folder, 'published', 'latest.json'), JSON.stringify({ version: '1.0.87' }));
    feed = await startReleaseFeed({ dir: join(folder, 'published'), port: 0, certFile: join(tls, 'cert.pem'),
      keyFile: join(tls, 'key.pem') });
  });

  after(async () => {
    await feed.close();
    rmSync(folder, { recursive: true, force: true });
  });

  function get(path: string, method = 'GET'): Promise<{ status: number; body: string; type?: string }> {
    const ca = readFileSync(join(folder, 'tls', 'cert.pem'));
    return new Promise((done, fail) => {
      const req = request({ host: '127.0.0.1', port: feed.port, path, method, ca }, (res) => {
        let body = '';
        res.on('data', (chunk) => (body += chunk));
        res.on('end', () => done({ status: res.statusCode ?? 0, body, type: res.headers['content-type'] }));
      });
      req.on('error', fail);
      req.end();
    });
  }

  test('serves a published manifest to a client that trusts its certificate', async () => {
    const answer = await get('/app-releases/latest.json');
    assert.equal(answer.status, 200);
    assert.deepEqual(JSON.parse(answer.body), { version: '1.0.87' });
  });

  test('serves a published package as a Debian package', async () => {
    writeFileSync(join(folder, 'published', 'nestwick-desktop_1.0.87_amd64.deb'), '!<arch>\n');
    const answer = await get('/app-releases/nestwick-desktop_1.0.87_amd64.deb');
    assert.equal(answer.status, 200);
    assert.equal(answer.type, 'application/vnd.debian.binary-package');
    assert.equal(answer.body, '!<arch>\n');
  });

  test('answers 404 for missing files, other methods and paths outside the folder', async () => {
    const refused: [string, string][] = [['/app-releases/none.json', 'GET'], ['/app-releases/latest.json', 'POST'],
      ['/app-releases/..%2Ftls%2Fkey.pem', 'GET']];
    for (const [path, method] of refused) {
      assert.equal((await get(path, method)).status, 404, `${method} ${path}`);
    }
  });
});
