// The sandbox build of the host against the sandbox: sign-in, the shell's window buttons,
// deep links after sign-in, and signed updates from the sandbox's release feed, installed
// through a recording stand-in for pkexec.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { chmodSync, existsSync, readFileSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { DesktopSession, sleep, startHost, waitFor } from './desktop-session.mjs';
import { signInByKeyboard } from './host-sign-in.mjs';
import { SandboxSession } from './sandbox-session.mjs';

const buildDir = resolve(process.env.NESTWICK_BUILD_DIR ?? join(import.meta.dirname, '../../build'));
const hostExecutable = join(buildDir, 'nestwick-desktop-sandbox');

let desktop;
let sandbox;
before(async () => { desktop = await DesktopSession.start(); });
after(async () => { await desktop?.stop(); });

async function withSandbox(body) {
  sandbox = await SandboxSession.start(buildDir);
  try {
    await body();
  } finally {
    await sandbox.stop();
  }
}

async function openSignedIn(name, args = [], env = {}) {
  const user = desktop.newUser(name);
  const host = startHost(hostExecutable, args, { ...user.env, NESTWICK_TRACE_BRIDGE: '1', ...env });
  const windowId = await signInByKeyboard(desktop, host, 'member@nestwick.test');
  await waitFor(async () => (await sandbox.requests()).includes('GET /api/community/mine'),
    { timeoutMs: 20000, what: `the shell after sign-in\n${host.output}` });
  return { host, windowId, user };
}

// The shell's window buttons close its top bar's right end: minimise, maximise, close.
function clickWindowButton(windowId, index) {
  const { width } = desktop.geometry(windowId);
  const x = width - 35 - 36 * (2 - index);
  desktop.x('xdotool', ['mousemove', '--window', windowId, String(x), '30', 'click', '1']);
}

const countOf = (list, entry) => list.filter((item) => item === entry).length;

test('signs in, follows the start deep link, and the shell\'s window buttons minimise, maximise and hide', async () => {
  await withSandbox(async () => {
    const { host, windowId, user } = await openSignedIn('shell', ['nestwick://app/notifications']);
    try {
      // The notifications page loads its own list besides the bell's.
      await waitFor(async () => countOf(await sandbox.requests(), 'GET /api/notifications') >= 2,
        { what: `the deep-linked notifications page\n${host.output}` });

      clickWindowButton(windowId, 0);
      await waitFor(() => /Iconic/.test(desktop.netState(windowId)), { what: 'minimise' });
      const second = startHost(hostExecutable, [], user.env);
      assert.equal(await second.exited, 0);
      await waitFor(() => /Normal/.test(desktop.netState(windowId)), { what: 'the window back' });

      clickWindowButton(windowId, 1);
      await waitFor(() => /MAXIMIZED_VERT/.test(desktop.netState(windowId)), { what: 'maximise' });
      clickWindowButton(windowId, 1);
      await waitFor(() => !/MAXIMIZED_VERT/.test(desktop.netState(windowId)), { what: 'restore' });

      clickWindowButton(windowId, 2);
      await waitFor(() => !desktop.geometry(windowId).mapped, { what: 'the window to hide' });
      await sleep(300);
      assert.equal(host.exitCode, null, 'hiding keeps the program running');
    } finally {
      await host.stop();
    }
  });
});

test('a start deep link outside the allowed paths is ignored', async () => {
  await withSandbox(async () => {
    const { host } = await openSignedIn('blocked-link', ['nestwick://settings/danger']);
    try {
      await waitFor(() => host.output.includes('[bridge] app.getVersion ok'), { what: 'the shell opening' });
      await sleep(2500);
      const requests = await sandbox.requests();
      assert.equal(countOf(requests, 'GET /api/notifications'), 1, requests.join('\n'));
    } finally {
      await host.stop();
    }
  });
});

// The install button is the banner's solid white block below the top bar.
function installButton(windowId) {
  const shot = join(mkdtempSync(join(tmpdir(), 'nestwick-shot-')), 'window.png');
  execFileSync('import', ['-window', windowId, shot], { env: desktop.baseEnv() });
  const pixels = execFileSync('convert', [shot, '-crop', '1280x90+0+60', '+repage', 'txt:-'], { encoding: 'utf8', maxBuffer: 64 << 20 });
  const runs = new Map();
  for (const line of pixels.split('\n')) {
    const match = /^(\d+),(\d+): .*#FFFFFF/i.exec(line);
    if (!match) continue;
    const [x, y] = [Number(match[1]), Number(match[2])];
    const row = runs.get(y) ?? [];
    const last = row.at(-1);
    if (last && last.end === x - 1) last.end = x;
    else row.push({ start: x, end: x });
    runs.set(y, row);
  }
  let best = null;
  for (const [y, row] of runs) {
    for (const run of row) if (!best || run.end - run.start > best.end - best.start) best = { ...run, y };
  }
  return best && best.end - best.start > 40 ? { x: Math.round((best.start + best.end) / 2), y: best.y + 60 } : null;
}

// Stands in for pkexec: records the command it was asked to run as root and a copy of
// the package it names last, then succeeds as apt would.
function recordingPrivilegeProgram() {
  const dir = mkdtempSync(join(tmpdir(), 'nestwick-installer-'));
  const program = join(dir, 'privilege-program');
  const command = join(dir, 'command.txt');
  const copy = join(dir, 'package.deb');
  writeFileSync(program, `#!/bin/sh\nfor last; do :; done\ncp "$last" '${copy}'\necho "$@" > '${command}.tmp'\n` +
    `mv '${command}.tmp' '${command}'\n`);
  chmodSync(program, 0o755);
  return { program, command, copy };
}

async function updateScenario(name, { alter }) {
  const installer = recordingPrivilegeProgram();
  const published = sandbox.publishRelease({ version: '1.0.87', alter });
  const { host, windowId } = await openSignedIn(name, [], { NESTWICK_UPDATE_PRIVILEGE_PROGRAM: installer.program });
  await waitFor(() => host.output.includes('[bridge] updater.check ok'), { timeoutMs: 20000, what: `the update check\n${host.output}` });
  const button = await waitFor(() => installButton(windowId), { what: 'the update banner' });
  desktop.x('xdotool', ['mousemove', '--window', windowId, String(button.x), String(button.y), 'click', '1']);
  return { host, installer, published };
}

test('a newer signed release shows the banner; Update & Restart installs the package and restarts', async () => {
  await withSandbox(async () => {
    const { host, installer, published } = await updateScenario('update', { alter: false });
    let restarted = null;
    try {
      const code = await Promise.race([host.exited, sleep(30000).then(() => 'still running')]);
      assert.equal(code, 0, host.output);
      assert.match(readFileSync(installer.command, 'utf8'), /^apt-get install -y --no-remove \/\S+\.deb\n$/);
      assert.deepEqual(readFileSync(installer.copy), readFileSync(published), 'the signed package was handed over');
      assert.equal(execFileSync('dpkg-deb', ['-f', installer.copy, 'Version'], { encoding: 'utf8' }).trim(), '1.0.87');
      // The program starts again: a new process opens the main window.
      restarted = await waitFor(() => desktop.windowsNamed('^Nestwick$')
        .map((id) => Number(desktop.x('xdotool', ['getwindowpid', id])))
        .find((pid) => pid > 0 && pid !== host.child.pid), { what: `the restarted program\n${host.output}` });
      assert.match(host.output, /\[updater\] update installed; restarting/);
    } finally {
      await host.stop();
      if (restarted) process.kill(restarted, 'SIGTERM');
    }
  });
});

test('a release whose download was altered fails verification and installs nothing', async () => {
  await withSandbox(async () => {
    const { host, installer } = await updateScenario('altered-update', { alter: true });
    try {
      await waitFor(() => /\[bridge\] updater\.downloadAndInstall failed: .*signature does not match/.test(host.output), { timeoutMs: 30000, what: 'the failed install' });
      await sleep(500);
      assert.equal(host.exitCode, null, 'the host keeps running');
      assert.equal(existsSync(installer.command), false, 'nothing was handed to the package installer');
    } finally {
      await host.stop();
    }
  });
});
