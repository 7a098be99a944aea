// A community's files and videos in the desktop app: a file leaves through the user's browser
// (the app saves nothing itself), and the video page plays in the host's own engine.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { DesktopSession, sleep, startHost, waitFor } from './desktop-session.mjs';
import { signInByKeyboard } from './host-sign-in.mjs';
import { SandboxSession } from './sandbox-session.mjs';

const buildDir = resolve(process.env.NESTWICK_BUILD_DIR ?? join(import.meta.dirname, '../../build'));
const hostExecutable = join(buildDir, 'nestwick-desktop-sandbox');
const resultsDir = resolve(import.meta.dirname, '../results');

const TRAIL_RUNNERS = 'c0000000-0000-4000-8000-000000000003';
const ROUTE_MAPS = 'f0000000-0000-4000-8000-000000000015';
const TRAIL_VIDEO = 'e0000000-0000-4000-8000-000000000005';
// The folder's first file row, as the page lays it out in a 1280-pixel-wide window.
const FIRST_FILE = { x: 700, y: 207 };

let desktop;
let sandbox;
before(async () => {
  desktop = await DesktopSession.start();
  sandbox = await SandboxSession.start(buildDir);
});
after(async () => {
  await sandbox?.stop();
  await desktop?.stop();
});

function windowShot(windowId, name) {
  mkdirSync(resultsDir, { recursive: true });
  execFileSync('import', ['-window', windowId, join(resultsDir, name)], { env: desktop.baseEnv() });
}

test('a folder opened by deep link hands a clicked file to the browser; the video page opens in the host', async () => {
  const user = desktop.newUser('files');
  const folderPath = `/app/community/${TRAIL_RUNNERS}/files/${ROUTE_MAPS}`;
  const host = startHost(hostExecutable, [`nestwick:/${folderPath}`], { ...user.env, NESTWICK_TRACE_BRIDGE: '1' });
  const hosts = [host];
  try {
    const windowId = await signInByKeyboard(desktop, host, 'member@nestwick.test');
    await waitFor(async () => (await sandbox.requests()).includes(`GET /api/community/${TRAIL_RUNNERS}/files/member/folders/${ROUTE_MAPS}/files`),
      { timeoutMs: 20000, what: `the folder page\n${host.output}` });
    await sleep(1500);
    assert.equal(desktop.geometry(windowId).width, 1280);
    windowShot(windowId, 'desktop-folder.png');

    desktop.x('xdotool', ['mousemove', '--window', windowId, String(FIRST_FILE.x), String(FIRST_FILE.y), 'click', '1']);
    const opened = await waitFor(() => user.openedAddresses().find((address) => address.includes('/media/')),
      { what: `the file in the browser\n${host.output}` });
    assert.match(opened, /^http:\/\/127\.0\.0\.1:5080\/media\/[^/]+$/);
    await sleep(500);
    assert.equal(user.openedAddresses().length, 1, 'one file, handed over once');

    // A second launch only brings the running copy forward, so the video page gets a start of its own:
    // the session kept from the first one signs it in.
    await host.stop();
    const again = startHost(hostExecutable, [`nestwick://app/community/${TRAIL_RUNNERS}/videos/${TRAIL_VIDEO}`], { ...user.env, NESTWICK_TRACE_BRIDGE: '1' });
    hosts.push(again);
    const videoWindow = await waitFor(() => desktop.windowsNamed('^Nestwick$')[0], { what: `the main window again\n${again.output}` });
    await waitFor(async () => (await sandbox.requests()).includes(`GET /api/community/${TRAIL_RUNNERS}/video-library/videos/${TRAIL_VIDEO}/view`),
      { timeoutMs: 30000, what: `the video page\n${again.output}` });
    await sleep(3000);
    windowShot(videoWindow, 'desktop-video.png');
  } finally {
    for (const running of hosts) await running.stop();
  }
});
