// Files the app's page saves the way a web page does (a clicked link with `download` to a
// blob it made) land in the user's download folder without a dialog, under a safe name
// that never replaces another file, and the page hears where each went. Downloads from
// another origin never land anywhere.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join, resolve } from 'node:path';
import { DesktopSession, startHost, waitFor } from './desktop-session.mjs';

const buildDir = resolve(process.env.NESTWICK_BUILD_DIR ?? join(import.meta.dirname, '../../build'));
const probeExecutable = join(buildDir, 'nestwick-desktop-probe');

let session;
let server;
let foreign;
const requests = [];

before(async () => {
  session = await DesktopSession.start();
  server = createServer((request, response) => {
    requests.push(`${request.method} ${request.url}`);
    const attachment = request.url === '/attachment.pdf' ? { 'Content-Disposition': 'attachment; filename="Foreign.pdf"' } : {};
    response.writeHead(200, { 'Content-Type': 'application/pdf', ...attachment });
    response.end('%PDF-1.4 foreign');
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  foreign = `http://127.0.0.1:${server.address().port}`;
});
after(async () => {
  await new Promise((done) => server?.close(done));
  await session?.stop();
});

// Starts the probe on its download page with these steps (see probe-client/downloads.html)
// and returns the download.finished payloads the page heard.
async function runDownloads(user, steps) {
  const link = `nestwick://probe/downloads?steps=${encodeURIComponent(JSON.stringify(steps))}`;
  const host = startHost(probeExecutable, [link], user.env);
  try {
    const id = await waitFor(() => session.windowsNamed('^downloads-(done|failed)')[0],
      { timeoutMs: 60000, what: `the download page to report\n${host.output}` });
    const title = session.x('xdotool', ['getwindowname', id]);
    assert.match(title, /^downloads-done:/, host.output);
    return { host, heard: JSON.parse(title.slice('downloads-done:'.length)) };
  } catch (error) {
    await host.stop();
    throw error;
  }
}

// Everything in the folder, hidden files included (a temporary file left behind shows).
const namesIn = (folder) => readdirSync(folder).sort();

function filesUnder(folder) {
  return readdirSync(folder, { recursive: true }).filter((name) => statSync(join(folder, name)).isFile());
}

test("the page's own files go into the desktop's download folder under safe names that never replace another", async () => {
  const user = session.newUser('downloads');
  const home = user.env.HOME;
  const folder = join(home, 'Saved Files');
  // The desktop's own setting; the folder itself does not exist yet.
  writeFileSync(join(user.env.XDG_CONFIG_HOME, 'user-dirs.dirs'), 'XDG_DOWNLOAD_DIR="$HOME/Saved Files"\n');
  const { host, heard } = await runDownloads(user, [
    { save: 'Investing-Basics-Certificate.pdf', text: '%PDF-1.4 first' },
    { save: 'Investing-Basics-Certificate.pdf', text: '%PDF-1.4 second' },
    { save: '../x.pdf', text: '%PDF-1.4 up' },
    { save: '.pdf', text: '%PDF-1.4 hidden' },
  ]);
  try {
    assert.equal(heard.length, 4, JSON.stringify(heard));
    assert.deepEqual(heard[0], {
      fileName: 'Investing-Basics-Certificate.pdf',
      path: join(folder, 'Investing-Basics-Certificate.pdf'),
      succeeded: true,
    });
    assert.deepEqual(heard[1], {
      fileName: 'Investing-Basics-Certificate (1).pdf',
      path: join(folder, 'Investing-Basics-Certificate (1).pdf'),
      succeeded: true,
    });
    assert.equal(readFileSync(heard[0].path, 'utf8'), '%PDF-1.4 first');
    assert.equal(readFileSync(heard[1].path, 'utf8'), '%PDF-1.4 second');

    // A path is only a name, and a name never hides.
    assert.deepEqual([heard[2].fileName, heard[2].path, heard[2].succeeded], ['x.pdf', join(folder, 'x.pdf'), true]);
    assert.equal(readFileSync(join(folder, 'x.pdf'), 'utf8'), '%PDF-1.4 up');
    // The engine drops the dot itself ("pdf"); either way the file is not hidden.
    const unhidden = heard[3];
    assert.equal(unhidden.succeeded, true);
    assert.match(unhidden.fileName, /^[^./][^/]*$/);
    assert.ok(unhidden.fileName.includes('pdf'), unhidden.fileName);
    assert.equal(unhidden.path, join(folder, unhidden.fileName));
    assert.equal(readFileSync(unhidden.path, 'utf8'), '%PDF-1.4 hidden');

    assert.deepEqual(namesIn(folder),
      ['Investing-Basics-Certificate (1).pdf', 'Investing-Basics-Certificate.pdf', unhidden.fileName, 'x.pdf'].sort(),
      'the four files and nothing else, no temporary file either');
    assert.ok(!existsSync(join(home, 'x.pdf')) && !existsSync(join(home, 'Downloads')), 'nothing outside the folder');
    assert.equal(host.exitCode, null);
  } finally {
    await host.stop();
  }
});

test('without a configured folder the files go into ~/Downloads, and one over 100 MiB is not kept', async () => {
  const user = session.newUser('downloads-home');
  const folder = join(user.env.HOME, 'Downloads');
  assert.ok(!existsSync(folder));
  const { host, heard } = await runDownloads(user, [
    { save: 'Too-Large.bin', bytes: 100 * 1024 * 1024 + 1 },
    { save: 'notes.txt', text: 'kept' },
  ]);
  try {
    assert.deepEqual(heard, [
      { fileName: 'Too-Large.bin', path: null, succeeded: false, error: 'the file is larger than 100 MiB' },
      { fileName: 'notes.txt', path: join(folder, 'notes.txt'), succeeded: true },
    ]);
    assert.deepEqual(namesIn(folder), ['notes.txt']);
  } finally {
    await host.stop();
  }
});

test('downloads from another origin are refused and no file appears', async () => {
  const user = session.newUser('downloads-foreign');
  const home = user.env.HOME;
  const folder = join(home, 'Downloads');
  mkdirSync(folder);
  const { host, heard } = await runDownloads(user, [
    // A link to another origin's file: the host never follows it.
    { link: `${foreign}/file.pdf`, name: 'Foreign-Link.pdf' },
    // A frame of another origin whose answer is a download: the engine starts it, the host refuses it.
    { frame: `${foreign}/attachment.pdf` },
    { save: 'Own.pdf', text: '%PDF-1.4 own' },
  ]);
  try {
    await waitFor(() => host.output.includes("[download] refused a download that is not the app's own (http)"),
      { what: `the refusal of the frame's download\n${host.output}` });
    assert.ok(requests.includes('GET /attachment.pdf'), `the frame asked for its file: ${requests}`);
    assert.ok(!requests.includes('GET /file.pdf'), `the link was not followed: ${requests}`);
    assert.deepEqual(heard.map((payload) => payload.fileName), ['Own.pdf'], 'the page hears only of its own file');
    assert.deepEqual(namesIn(folder), ['Own.pdf']);
    const strays = filesUnder(home).filter((name) => /foreign|attachment/i.test(name));
    assert.deepEqual(strays, [], 'no foreign file anywhere in the home folder');
  } finally {
    await host.stop();
  }
});
