// The real host executable under Xvfb: window, close-to-hide, single instance, tray,
// and the bridge as the page sees it.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { closeSync, openSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { DesktopSession, sleep, startHost, waitFor } from './desktop-session.mjs';

const buildDir = resolve(process.env.NESTWICK_BUILD_DIR ?? join(import.meta.dirname, '../../build'));
const hostExecutable = join(buildDir, 'nestwick-desktop');
const probeExecutable = join(buildDir, 'nestwick-desktop-probe');

let session;
before(async () => { session = await DesktopSession.start(); });
after(async () => { await session?.stop(); });

async function openMainWindow(user, executable = hostExecutable, args = []) {
  const host = startHost(executable, args, user.env);
  const windowId = await waitFor(() => session.windowsNamed('^Nestwick$')[0], { what: `the main window\n${host.output}` });
  return { host, windowId };
}

test('the main window opens titled Nestwick at 1280 by 800, centred, and never below 900 by 600', async () => {
  const user = session.newUser('window');
  const { host, windowId } = await openMainWindow(user);
  try {
    const opened = session.geometry(windowId);
    assert.deepEqual([opened.width, opened.height], [1280, 800]);
    assert.deepEqual([opened.x, opened.y], [(1600 - 1280) / 2, (1000 - 800) / 2]);
    session.x('xdotool', ['windowsize', windowId, '500', '400']);
    await waitFor(() => {
      const now = session.geometry(windowId);
      return now.width === 900 && now.height === 600;
    }, { what: 'the clamped size' });
  } finally {
    await host.stop();
  }
});

test('closing hides; a second launch exits 0 and brings the same window back', async () => {
  const user = session.newUser('second-launch');
  const { host, windowId } = await openMainWindow(user);
  try {
    session.x('wmctrl', ['-c', 'Nestwick']);
    await waitFor(() => !session.geometry(windowId).mapped, { what: 'the window to hide' });
    await sleep(300);
    assert.equal(host.exitCode, null, 'the process stays after a close');

    for (const args of [[], ['nestwick://app/notifications']]) {
      const second = startHost(hostExecutable, args, user.env);
      const code = await Promise.race([second.exited, sleep(5000).then(() => 'timeout')]);
      assert.equal(code, 0, `second launch output: ${second.output}`);
      await waitFor(() => session.geometry(windowId).mapped, { what: 'the window to come back' });
      session.x('xdotool', ['windowminimize', windowId]);
      await waitFor(() => /Iconic/.test(session.netState(windowId)), { what: 'the window to minimise' });
    }
    // A burst of launches: each hands over and exits 0, and the window comes back once.
    const burst = Array.from({ length: 6 }, (_, i) => startHost(hostExecutable, [`nestwick://app/burst/${i}`], user.env));
    assert.deepEqual(await Promise.all(burst.map((launch) => launch.exited)), [0, 0, 0, 0, 0, 0]);
    await waitFor(() => /Normal/.test(session.netState(windowId)), { what: 'the minimised window to restore' });
    assert.equal(session.windowsNamed('^Nestwick$').length, 1, 'never a second window');
  } finally {
    await host.stop();
  }
});

test('the tray icon reveals on left click and its menu quits with code 0', async () => {
  const user = session.newUser('tray');
  const { host, windowId } = await openMainWindow(user);
  try {
    const icon = await waitFor(() => session.x('xdotool', ['search', '--class', 'main-tray']).split('\n')[0],
      { what: 'the tray icon' });
    const at = session.geometry(icon);
    const centre = [String(at.x + Math.floor(at.width / 2)), String(at.y + Math.floor(at.height / 2))];

    session.x('wmctrl', ['-c', 'Nestwick']);
    await waitFor(() => !session.geometry(windowId).mapped, { what: 'the window to hide' });
    session.x('xdotool', ['mousemove', ...centre, 'click', '1']);
    await waitFor(() => session.geometry(windowId).mapped, { what: 'a left click to reveal the window' });

    // Right click opens the menu; the last item is "Quit Nestwick".
    session.x('xdotool', ['mousemove', ...centre, 'click', '3']);
    await sleep(500);
    session.x('xdotool', ['key', 'Up', 'Return']);
    const code = await Promise.race([host.exited, sleep(5000).then(() => 'timeout')]);
    assert.equal(code, 0, host.output);
  } finally {
    await host.stop();
  }
});

test('the page reaches permitted commands, is refused the rest, and deep routes reload the entry document', async () => {
  const user = session.newUser('bridge');
  const host = startHost(probeExecutable, ['nestwick://app/notifications'], user.env);
  try {
    const title = await waitFor(() => session.windowsNamed('^probe-(done|failed)')[0], { what: `the probe\n${host.output}` })
      .then((id) => session.x('xdotool', ['getwindowname', id]));
    assert.match(title, /^probe-done:/);
    const results = JSON.parse(title.slice('probe-done:'.length));
    assert.equal(results.frozen, true);
    assert.deepEqual(results.version, { ok: true, value: '1.0.86' });
    assert.deepEqual(results.isMaximized, { ok: true, value: false });
    for (const refused of ['setSize', 'startDragging', 'unknown', 'openFile', 'openJavascript']) {
      assert.equal(results[refused].ok, false, refused);
      assert.ok(results[refused].error.length > 0, refused);
    }
    // No notification server runs here: the call fails and the host goes on.
    assert.equal(results.notify.ok, false);
    assert.equal(results.route, '/app/community/deep/route?x=1');
    assert.deepEqual(results.deepLinks, ['nestwick://app/notifications']);
    await waitFor(() => user.openedAddresses().includes('https://example.com/probe-link'), { what: 'the outside link' });
    assert.equal(host.exitCode, null);
  } finally {
    await host.stop();
  }
});

test("with a notification server on the session bus, the page's notifications are shown", async () => {
  const user = session.newUser('notifications');
  const script = [
    '/usr/lib/notification-daemon/notification-daemon &',
    'for i in $(seq 1 100); do',
    '  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner ' +
    'string:org.freedesktop.Notifications 2>/dev/null | grep -q true && break; sleep 0.1',
    'done',
    `exec '${probeExecutable}'`,
  ].join('\n');
  // Its own process group and no pipes: the bus starts helpers (accessibility) that would
  // otherwise outlive the test holding its output open.
  const log = openSync(join(session.root, 'notifications.log'), 'w');
  const bus = spawn('dbus-run-session', ['--', 'sh', '-c', script], { env: user.env, stdio: ['ignore', log, log], detached: true });
  try {
    const id = await waitFor(() => session.windowsNamed('^probe-(done|failed)')[0], { what: 'the probe' });
    const results = JSON.parse(session.x('xdotool', ['getwindowname', id]).slice('probe-done:'.length));
    assert.deepEqual(results.notify, { ok: true });
  } finally {
    try { process.kill(-bus.pid, 'SIGTERM'); } catch { /* already gone */ }
    closeSync(log);
    await sleep(300);
  }
});
