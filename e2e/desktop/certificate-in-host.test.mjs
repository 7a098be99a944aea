// A certificate downloaded in the desktop app: the page saves it as a web page does, and the host
// puts it into the user's download folder and tells the page where it went.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { accentButton } from './accent-button.mjs';
import { DesktopSession, sleep, startHost, waitFor } from './desktop-session.mjs';
import { signInByKeyboard } from './host-sign-in.mjs';
import { SandboxSession } from './sandbox-session.mjs';

const buildDir = resolve(process.env.NESTWICK_BUILD_DIR ?? join(import.meta.dirname, '../../build'));
const hostExecutable = join(buildDir, 'nestwick-desktop-sandbox');
const resultsDir = resolve(import.meta.dirname, '../results');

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
  const shot = name ? join(resultsDir, name) : join(mkdtempSync(join(tmpdir(), 'nestwick-shot-')), 'window.png');
  mkdirSync(resultsDir, { recursive: true });
  execFileSync('import', ['-window', windowId, shot], { env: desktop.baseEnv() });
  return shot;
}

test('a certificate downloaded from the certificates page lands in Downloads and names the member', async () => {
  const user = desktop.newUser('certificate');
  const downloads = join(user.env.HOME, 'Downloads');
  const host = startHost(hostExecutable, ['nestwick://app/certificates'], { ...user.env, NESTWICK_TRACE_BRIDGE: '1' });
  try {
    const windowId = await signInByKeyboard(desktop, host, 'member@nestwick.test');
    await waitFor(async () => (await sandbox.requests()).includes('GET /api/user/certificates'),
      { timeoutMs: 30000, what: `the certificates page\n${host.output}` });
    await sleep(1500);
    // The card's "Download Certificate" is the page's only primary button right of the shell's columns.
    const button = await waitFor(() => accentButton(windowShot(windowId), 480), { what: 'the download button' });
    desktop.x('xdotool', ['mousemove', '--window', windowId, String(button.x), String(button.y), 'click', '1']);

    const saved = join(downloads, 'Investing-Basics-Certificate.pdf');
    await waitFor(() => existsSync(saved), { timeoutMs: 20000, what: `the saved certificate\n${host.output}` });
    // Written whole under a temporary name, then renamed: nothing else is left beside it.
    assert.deepEqual(readdirSync(downloads), ['Investing-Basics-Certificate.pdf']);
    const text = execFileSync('pdftotext', [saved, '-'], { encoding: 'utf8' });
    for (const part of ['CERTIFICATE OF COMPLETION', 'Mia Fischer', 'Investing Basics', 'Market Minds', 'Instructed by Dana Whitfield']) {
      assert.ok(text.includes(part), `"${part}" missing in:\n${text}`);
    }
    await sleep(300);
    windowShot(windowId, 'desktop-certificate-saved.png');
  } finally {
    await host.stop();
  }
});
