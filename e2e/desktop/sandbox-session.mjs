// The sandbox on the address sandbox builds of the host talk to (127.0.0.1:5080), with
// its release feed on 5443 signed and certified by the build folder's release identity.
import { execFileSync, spawn } from 'node:child_process';
import { appendFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createConnection } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { sleep, waitFor } from './desktop-session.mjs';

const root = resolve(import.meta.dirname, '../..');
export const DEMO_PASSWORD = 'Nestwick-demo-1';

function portInUse(port) {
  return new Promise((done) => {
    const socket = createConnection({ host: '127.0.0.1', port });
    socket.once('connect', () => { socket.destroy(); done(true); });
    socket.once('error', () => done(false));
  });
}

export class SandboxSession {
  static async start(buildDir) {
    for (const port of [5080, 5443]) {
      if (await portInUse(port)) throw new Error(`port ${port} is taken: stop the running sandbox first`);
    }
    const session = new SandboxSession(buildDir);
    await session.#start();
    return session;
  }

  folder = mkdtempSync(join(tmpdir(), 'nestwick-desktop-sandbox-'));
  releases = join(this.folder, 'releases');
  output = '';
  #child;

  constructor(buildDir) {
    this.identity = join(buildDir, 'sandbox-release');
  }

  async #start() {
    execFileSync('mkdir', ['-p', this.releases]);
    this.#child = spawn('node', [join(root, 'sandbox/dist/src/main.js')], {
      env: {
        ...process.env, PORT: '5080', SANDBOX_TEST_MODE: '1', SANDBOX_DB_PATH: join(this.folder, 'sandbox.db'),
        SANDBOX_RELEASES_DIR: this.releases, SANDBOX_RELEASES_CERT: join(this.identity, 'server.pem'),
        SANDBOX_RELEASES_KEY: join(this.identity, 'server.key'),
      },
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    this.#child.stdout.on('data', (chunk) => { this.output += chunk; });
    this.#child.stderr.on('data', (chunk) => { this.output += chunk; });
    await waitFor(() => /test mode/.test(this.output), { timeoutMs: 30000, what: `the sandbox\n${this.output}` });
  }

  async api(method, path, body, accessToken) {
    const headers = { 'content-type': 'application/json', ...(accessToken ? { authorization: `Bearer ${accessToken}` } : {}) };
    const response = await fetch(`http://127.0.0.1:5080/api${path}`, {
      method, headers, body: body ? JSON.stringify(body) : undefined,
    });
    return response.json();
  }

  async requests() {
    return (await this.api('GET', '/test-control/requests')).requests;
  }

  /**
   * Publishes a release as docs/releases.md describes: a small Debian package of
   * nestwick-desktop at `version`, signed with the build's release key, and latest.json
   * naming it under linux-x86_64-deb. `alter` changes the package after signing.
   * Returns the package's path.
   */
  publishRelease({ version, alter = false }) {
    const name = `nestwick-desktop_${version}_amd64.deb`;
    const tree = join(this.folder, `package-${version}`);
    mkdirSync(join(tree, 'DEBIAN'), { recursive: true });
    mkdirSync(join(tree, 'usr/share/doc/nestwick-desktop'), { recursive: true });
    writeFileSync(join(tree, 'DEBIAN/control'), [`Package: nestwick-desktop`, `Version: ${version}`,
      'Architecture: amd64', 'Maintainer: Nestwick <desktop@nestwick.app>', 'Description: Nestwick desktop app', ''].join('\n'));
    writeFileSync(join(tree, 'usr/share/doc/nestwick-desktop/release.txt'), `sandbox release ${version}\n`);
    const deb = join(this.releases, name);
    execFileSync('dpkg-deb', ['--root-owner-group', '--build', tree, deb], { stdio: 'ignore' });
    execFileSync('minisign', ['-S', '-s', join(this.identity, 'minisign.key'), '-m', deb,
      '-x', `${deb}.minisig`, '-t', `nestwick-desktop ${version}`], { stdio: 'ignore' });
    if (alter) appendFileSync(deb, 'altered');
    const signature = Buffer.from(readFileSync(`${deb}.minisig`)).toString('base64');
    writeFileSync(join(this.releases, 'latest.json'), JSON.stringify({
      version, notes: 'Sandbox release', pub_date: new Date().toISOString(),
      platforms: { 'linux-x86_64-deb': { url: `https://127.0.0.1:5443/app-releases/${name}`, signature } },
    }));
    return deb;
  }

  async stop() {
    this.#child?.kill('SIGTERM');
    await sleep(300);
    rmSync(this.folder, { recursive: true, force: true });
  }
}
