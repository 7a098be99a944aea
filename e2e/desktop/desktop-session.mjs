// A private X display for desktop tests: Xvfb, a window manager (so minimise, close
// requests and size hints behave as on a desktop) and an XEmbed tray area.
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, writeFileSync, chmodSync, rmSync, readFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function waitFor(probe, { timeoutMs = 15000, intervalMs = 150, what = 'condition' } = {}) {
  const deadline = Date.now() + timeoutMs;
  let last;
  while (Date.now() < deadline) {
    try {
      last = await probe();
      if (last) return last;
    } catch (error) {
      last = error;
    }
    await sleep(intervalMs);
  }
  throw new Error(`timed out waiting for ${what} (last: ${last})`);
}

export class DesktopSession {
  static async start() {
    const session = new DesktopSession();
    try {
      await session.#startDisplay();
    } catch (error) {
      await session.stop();
      throw error;
    }
    return session;
  }

  #children = [];
  display = '';
  root = mkdtempSync(join(tmpdir(), 'nestwick-desktop-'));

  async #startDisplay() {
    const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1600x1000x24', '-nolisten', 'tcp'], {
      stdio: ['ignore', 'pipe', 'ignore'],
    });
    this.#children.push(xvfb);
    const number = await new Promise((resolve, reject) => {
      let text = '';
      xvfb.stdout.on('data', (chunk) => {
        text += chunk;
        if (text.includes('\n')) resolve(text.trim());
      });
      xvfb.on('exit', (code) => reject(new Error(`Xvfb exited with ${code}`)));
    });
    this.display = `:${number}`;
    this.#spawnQuiet('openbox', []);
    this.#spawnQuiet('trayer', ['--edge', 'bottom', '--align', 'right', '--widthtype', 'pixel', '--width', '64',
      '--heighttype', 'pixel', '--height', '32', '--SetDockType', 'true']);
    // A busy machine (the browser tests have just ended) can take a while to start the tray.
    await waitFor(() => this.x('xdotool', ['search', '--class', 'trayer']).length > 0, { timeoutMs: 45000, what: 'the tray area' });
  }

  #spawnQuiet(program, args) {
    const child = spawn(program, args, { env: this.baseEnv(), stdio: 'ignore' });
    this.#children.push(child);
    return child;
  }

  baseEnv() {
    // No session bus unless a test brings one: GIO would otherwise start one that outlives the test.
    return { ...process.env, DISPLAY: this.display, NO_AT_BRIDGE: '1', GDK_BACKEND: 'x11', DBUS_SESSION_BUS_ADDRESS: 'unix:path=/nonexistent/nestwick-no-bus' };
  }

  // A fresh user: runtime folder (single instance), data, cache and a default browser
  // that records the addresses it is asked to open.
  newUser(name) {
    const home = join(this.root, name);
    for (const dir of ['run', 'data/applications', 'config', 'cache']) mkdirSync(join(home, dir), { recursive: true });
    chmodSync(join(home, 'run'), 0o700);
    const opened = join(home, 'opened.txt');
    const recorder = join(home, 'record-url');
    writeFileSync(recorder, `#!/bin/sh\necho "$1" >> '${opened}'\n`);
    chmodSync(recorder, 0o755);
    writeFileSync(join(home, 'data/applications/recording-browser.desktop'),
      `[Desktop Entry]\nType=Application\nName=Recording browser\nExec=${recorder} %u\n` +
      'MimeType=x-scheme-handler/https;x-scheme-handler/http;\n');
    writeFileSync(join(home, 'config/mimeapps.list'),
      '[Default Applications]\nx-scheme-handler/https=recording-browser.desktop\n' +
      'x-scheme-handler/http=recording-browser.desktop\n');
    return {
      env: {
        ...this.baseEnv(), HOME: home, XDG_RUNTIME_DIR: join(home, 'run'), XDG_DATA_HOME: join(home, 'data'),
        XDG_CONFIG_HOME: join(home, 'config'), XDG_CACHE_HOME: join(home, 'cache'),
      },
      openedAddresses: () => (existsSync(opened) ? readFileSync(opened, 'utf8').trim().split('\n') : []),
    };
  }

  // Runs an X tool on this display; returns its trimmed output ('' when it fails).
  x(program, args) {
    try {
      return execFileSync(program, args, { env: this.baseEnv(), encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim();
    } catch {
      return '';
    }
  }

  // Top-level windows of the host (not its tray icon, which carries the same name).
  windowsNamed(pattern, { visibleOnly = true } = {}) {
    const args = ['search', ...(visibleOnly ? ['--onlyvisible'] : []), '--class', 'nestwick-desktop'];
    const name = new RegExp(pattern);
    return this.x('xdotool', args).split('\n').filter((id) => id && name.test(this.x('xdotool', ['getwindowname', id])));
  }

  geometry(windowId) {
    const info = this.x('xwininfo', ['-id', windowId]);
    const field = (name) => Number((info.match(new RegExp(`${name}:\\s+(-?\\d+)`)) || [])[1]);
    return {
      x: field('Absolute upper-left X'), y: field('Absolute upper-left Y'),
      width: field('Width'), height: field('Height'),
      mapped: /Map State: IsViewable/.test(info),
    };
  }

  netState(windowId) {
    return this.x('xprop', ['-id', windowId, '_NET_WM_STATE', 'WM_STATE']);
  }

  async stop() {
    for (const child of this.#children.reverse()) child.kill('SIGTERM');
    await sleep(100);
    rmSync(this.root, { recursive: true, force: true });
  }
}

// A host process with its output kept for failure messages.
export function startHost(executable, args, env) {
  const child = spawn(executable, args, { env, stdio: ['ignore', 'pipe', 'pipe'] });
  const host = { child, output: '', exitCode: null };
  child.stdout.on('data', (chunk) => { host.output += chunk; });
  child.stderr.on('data', (chunk) => { host.output += chunk; });
  host.exited = new Promise((resolve) => child.on('exit', (code) => { host.exitCode = code; resolve(code); }));
  host.stop = async () => {
    if (host.exitCode === null) child.kill('SIGTERM');
    await Promise.race([host.exited, sleep(3000)]);
  };
  return host;
}
