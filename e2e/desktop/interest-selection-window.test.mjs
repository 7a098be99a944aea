// The sandbox build of the host with a newcomer: the interest selection covers the shell's
// top bar, and the window must still have a drag area and its buttons above it.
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

const STRIP_HEIGHT = 36;
const BUTTON_WIDTH = 36;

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

test('on the interest selection the window strip moves the window and its button minimises it', async () => {
  const user = desktop.newUser('newcomer');
  const host = startHost(hostExecutable, [], { ...user.env, NESTWICK_TRACE_BRIDGE: '1' });
  try {
    const windowId = await signInByKeyboard(desktop, host, 'newcomer@nestwick.test');
    // The selection asks for its topics once it is open.
    await waitFor(async () => (await sandbox.requests()).includes('GET /api/community/browse'),
      { timeoutMs: 20000, what: `the interest selection\n${host.output}` });
    await sleep(1500);

    mkdirSync(resultsDir, { recursive: true });
    const shot = join(resultsDir, 'desktop-interest-selection.png');
    execFileSync('import', ['-window', 'root', shot], { env: desktop.baseEnv() });

    // Drag the strip by its middle: the window follows the pointer.
    const before = desktop.geometry(windowId);
    desktop.x('xdotool', ['mousemove', '--window', windowId, String(Math.round(before.width / 2)), String(STRIP_HEIGHT / 2)]);
    desktop.x('xdotool', ['mousedown', '1']);
    for (let step = 0; step < 6; step++) {
      await sleep(80);
      desktop.x('xdotool', ['mousemove_relative', '--', '-20', '15']);
    }
    await sleep(200);
    desktop.x('xdotool', ['mouseup', '1']);
    const moved = await waitFor(() => {
      const now = desktop.geometry(windowId);
      return now.x !== before.x || now.y !== before.y ? now : null;
    }, { timeoutMs: 5000, what: `the window to move from ${before.x},${before.y}` });
    assert.equal(moved.width, before.width, 'dragging moves, it does not resize');
    assert.ok(moved.x < before.x && moved.y > before.y, `moved along with the pointer: ${JSON.stringify({ before, moved })}`);

    // The strip's first button, at the right end of the window: minimise.
    const minimise = moved.width - 3 * BUTTON_WIDTH + BUTTON_WIDTH / 2;
    desktop.x('xdotool', ['mousemove', '--window', windowId, String(minimise), String(STRIP_HEIGHT / 2), 'click', '1']);
    await waitFor(() => /Iconic/.test(desktop.netState(windowId)) || !desktop.geometry(windowId).mapped, { what: `minimise\n${host.output}` });
    await waitFor(() => host.output.includes('[bridge] window.minimize ok'), { timeoutMs: 5000, what: `the button's own request\n${host.output}` });
    assert.equal(host.exitCode, null, 'minimising keeps the program running');
  } finally {
    await host.stop();
  }
});
