import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as delay } from 'node:timers/promises';
import { freePort } from './free-port.js';
import { clientBuild, sandboxEntry } from './repository-paths.js';

export const demoPassword = 'E2e-demo-pass-1';
export const demoAccounts = {
  member: 'member@nestwick.test',
  /** Holds a subscription in every state, and purchases. */
  payingMember: 'leo@nestwick.test',
  creator: 'creator@nestwick.test',
  operator: 'operator@nestwick.test',
};

export interface ApiAnswer {
  status: number;
  body: Record<string, any>;
}

export interface SandboxProcess {
  baseUrl: string;
  /** The sandbox's process, for benchmarks that watch its memory. */
  pid: number | undefined;
  /** Calls the sandbox's REST API (paths below /api), e.g. the test controls. */
  api(method: string, path: string, body?: unknown, token?: string): Promise<ApiAnswer>;
  output(): string;
  stop(): Promise<void>;
}

/** Starts the sandbox in test mode on a free port, with a fresh database in a temporary folder. */
export async function startSandboxProcess(env: Record<string, string> = {}): Promise<SandboxProcess> {
  const folder = mkdtempSync(join(tmpdir(), 'nestwick-e2e-'));
  const port = await freePort();
  const baseUrl = `http://127.0.0.1:${port}`;
  let output = '';
  const child: ChildProcess = spawn(process.execPath, [sandboxEntry], {
    env: {
      PATH: process.env.PATH ?? '',
      PORT: String(port),
      SANDBOX_DB_PATH: join(folder, 'sandbox.db'),
      SANDBOX_CLIENT_DIR: clientBuild,
      SANDBOX_TEST_MODE: '1',
      SANDBOX_DEMO_PASSWORD: demoPassword,
      // Each test's sandbox runs its own checkout stand-in on a free port.
      SANDBOX_CHECKOUT_PORT: '0',
      ...env,
    },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  child.stdout?.on('data', (chunk) => (output += chunk));
  child.stderr?.on('data', (chunk) => (output += chunk));
  const exited = new Promise<void>((resolve) => child.once('exit', () => resolve()));

  const api: SandboxProcess['api'] = async (method, path, body, token) => {
    const headers: Record<string, string> = {};
    if (body !== undefined) headers['content-type'] = 'application/json';
    if (token) headers.authorization = `Bearer ${token}`;
    const response = await fetch(`${baseUrl}/api${path}`, { method, headers, body: body === undefined ? undefined : JSON.stringify(body) });
    const text = await response.text();
    return { status: response.status, body: text ? JSON.parse(text) : {} };
  };

  const stop = async () => {
    if (child.exitCode === null) child.kill('SIGTERM');
    await exited;
    rmSync(folder, { recursive: true, force: true });
  };

  for (let attempt = 0; attempt < 150; attempt++) {
    if (child.exitCode !== null) break;
    try {
      if ((await fetch(`${baseUrl}/health`, { method: 'POST' })).ok) return { baseUrl, pid: child.pid, api, output: () => output, stop };
    } catch {
      // not listening yet
    }
    await delay(100);
  }
  await stop();
  throw new Error(`the sandbox did not start:\n${output}`);
}
