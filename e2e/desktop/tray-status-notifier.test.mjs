// The tray on desktops whose panel hosts StatusNotifier items: a private session bus with
// a minimal watcher stands in for the panel, and gdbus acts as its host would.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { join, resolve } from 'node:path';
import { DesktopSession, sleep, startHost, waitFor } from './desktop-session.mjs';

const buildDir = resolve(process.env.NESTWICK_BUILD_DIR ?? join(import.meta.dirname, '../../build'));
const hostExecutable = join(buildDir, 'nestwick-desktop');
const watcherExecutable = join(buildDir, 'nestwick-status-notifier-watcher');

let session;
before(async () => { session = await DesktopSession.start(); });
after(async () => { await session?.stop(); });

// A session bus of its own, in its own process group: the web process asks it to start
// accessibility services, which must end with the test.
async function startBus(env) {
  const daemon = spawn('dbus-daemon', ['--session', '--nofork', '--print-address=1'],
    { env, stdio: ['ignore', 'pipe', 'ignore'], detached: true });
  let text = '';
  daemon.stdout.on('data', (chunk) => { text += chunk; });
  const address = await waitFor(() => (text.includes('\n') ? text.split('\n')[0].trim() : null), { what: 'the session bus' });
  return { address, stop: () => { try { process.kill(-daemon.pid, 'SIGTERM'); } catch { /* already gone */ } } };
}

function startWatcher(env, args = []) {
  const child = spawn(watcherExecutable, args, { env, stdio: ['ignore', 'pipe', 'pipe'] });
  const watcher = { output: '' };
  child.stdout.on('data', (chunk) => { watcher.output += chunk; });
  child.stderr.on('data', (chunk) => { watcher.output += chunk; });
  watcher.stop = () => child.kill('SIGTERM');
  return watcher;
}

async function withStatusNotifierDesktop(name, watcherArgs, body) {
  const user = session.newUser(name);
  const bus = await startBus(user.env);
  const env = { ...user.env, DBUS_SESSION_BUS_ADDRESS: bus.address };
  const watcher = startWatcher(env, watcherArgs);
  let host;
  try {
    await waitFor(() => watcher.output.includes('ready'), { what: `the watcher\n${watcher.output}` });
    host = startHost(hostExecutable, [], env);
    const windowId = await waitFor(() => session.windowsNamed('^Nestwick$')[0], { what: `the main window\n${host.output}` });
    await body({ env, host, watcher, windowId });
  } finally {
    await host?.stop();
    watcher.stop();
    bus.stop();
    await sleep(300);
  }
}

function gdbus(env, destination, path, method, ...args) {
  return execFileSync('gdbus', ['call', '--session', '--dest', destination, '--object-path', path, '--method', method,
    '--', ...args], { env, encoding: 'utf8' }).trim();
}

// The items of a dbusmenu layout as printed by gdbus: [id, label, enabled].
function menuEntries(layout) {
  return [...layout.matchAll(/<\((\d+), \{([^}]*)\}, @av \[\]\)>/g)].map(([, id, properties]) => [
    Number(id),
    /'label': <'([^']*)'>/.exec(properties)?.[1],
    /'enabled': <(true|false)>/.exec(properties)?.[1] === 'true',
  ]);
}

test('with a StatusNotifier host the tray is an item: it registers, its menu has the three entries, Activate and "Open Nestwick" reveal, the context request shows the menu, "Quit Nestwick" quits', async () => {
  await withStatusNotifierDesktop('status-notifier', [], async ({ env, host, watcher, windowId }) => {
    const registered = await waitFor(() => /^registered (\S+) (\S+)$/m.exec(watcher.output),
      { what: `the item to register\n${watcher.output}\n${host.output}` });
    const [, item, itemPath] = registered;
    assert.equal(itemPath, '/StatusNotifierItem');
    const property = (name) => gdbus(env, item, itemPath, 'org.freedesktop.DBus.Properties.Get', 'org.kde.StatusNotifierItem', name);
    assert.equal(property('Id'), "(<'main-tray'>,)");
    assert.equal(property('Status'), "(<'Active'>,)");
    assert.match(property('ToolTip'), /'Nestwick'/);
    // The image in panel sizes (each with width * height ARGB pixels).
    const pixmaps = [...property('IconPixmap').matchAll(/\((\d+), (\d+), \[(?:byte )?([^\]]*)\]\)/g)]
      .map(([, width, height, bytes]) => [Number(width), Number(height), bytes.split(',').length]);
    assert.deepEqual(pixmaps.map(([width]) => width), [16, 22, 24, 32, 48, 64, 128]);
    for (const [width, height, bytes] of pixmaps) assert.equal(bytes, width * height * 4);
    assert.equal(property('Menu'), "(<objectpath '/MenuBar'>,)");
    // One icon only: no XEmbed icon beside the item.
    assert.equal(session.x('xdotool', ['search', '--class', 'main-tray']), '');

    const layout = gdbus(env, item, '/MenuBar', 'com.canonical.dbusmenu.GetLayout', '0', '-1', '[]');
    assert.deepEqual(menuEntries(layout), [
      [1, 'Open Nestwick', true],
      [2, '\u2500'.repeat(12), false],
      [3, 'Quit Nestwick', true],
    ]);

    const hide = async () => {
      session.x('wmctrl', ['-c', 'Nestwick']);
      await waitFor(() => !session.geometry(windowId).mapped, { what: 'the window to hide' });
    };
    await hide();
    gdbus(env, item, itemPath, 'org.kde.StatusNotifierItem.Activate', '0', '0');
    await waitFor(() => session.geometry(windowId).mapped, { what: 'Activate to reveal the window' });

    await hide();
    gdbus(env, item, '/MenuBar', 'com.canonical.dbusmenu.Event', '2', 'clicked', '<0>', '0');
    await sleep(500);
    assert.equal(session.geometry(windowId).mapped, false, 'the line item does nothing');
    gdbus(env, item, '/MenuBar', 'com.canonical.dbusmenu.Event', '1', 'clicked', '<0>', '0');
    await waitFor(() => session.geometry(windowId).mapped, { what: '"Open Nestwick" to reveal the window' });

    // A host that draws no menu itself asks the item to show it: the same three entries pop up.
    const shown = () => session.x('xdotool', ['search', '--onlyvisible', '--class', 'nestwick-desktop']).split('\n').filter(Boolean);
    const before = shown();
    gdbus(env, item, itemPath, 'org.kde.StatusNotifierItem.ContextMenu', '200', '200');
    const popup = await waitFor(() => shown().find((id) => !before.includes(id)), { what: 'the pop-up menu' });
    assert.ok(session.geometry(popup).height > 0);
    session.x('xdotool', ['key', 'Escape']);
    await waitFor(() => !shown().includes(popup), { what: 'the pop-up menu to close' });

    gdbus(env, item, '/MenuBar', 'com.canonical.dbusmenu.Event', '3', 'clicked', '<0>', '0');
    const code = await Promise.race([host.exited, sleep(5000).then(() => 'still running')]);
    assert.equal(code, 0, host.output);
  });
});

test('a StatusNotifier watcher without a host leaves the XEmbed icon in its place', async () => {
  await withStatusNotifierDesktop('status-notifier-no-host', ['--without-host'], async ({ host, watcher }) => {
    await waitFor(() => session.x('xdotool', ['search', '--class', 'main-tray']), { what: `the XEmbed icon\n${host.output}` });
    assert.doesNotMatch(watcher.output, /registered/);
  });
});
