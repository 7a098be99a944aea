import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { readSettings } from '../../src/config/settings.js';
import { startSandbox, type Sandbox } from '../../src/sandbox-app.js';

export const demoPassword = 'Demo-pass-for-tests-1';
export const demo = {
  member: 'member@nestwick.test',
  creator: 'creator@nestwick.test',
  operator: 'operator@nestwick.test',
  owner: 'nora@nestwick.test',
};

export interface ApiAnswer {
  status: number;
  body: Record<string, any>;
  headers: Headers;
}

export interface TestSandbox {
  sandbox: Sandbox;
  baseUrl: string;
  api(method: string, path: string, options?: { body?: unknown; token?: string; rawBody?: string; headers?: Record<string, string> }): Promise<ApiAnswer>;
  signIn(email: string, password?: string): Promise<{ token: string; refreshToken: string; user: Record<string, any> }>;
  close(): Promise<void>;
}

/** A sandbox on a free port with a database of its own in a temporary folder. */
export async function startTestSandbox(env: Record<string, string> = {}): Promise<TestSandbox> {
  const folder = mkdtempSync(join(tmpdir(), 'nestwick-sandbox-test-'));
  const settings = readSettings({
    PORT: '0',
    SANDBOX_DB_PATH: join(folder, 'sandbox.db'),
    SANDBOX_CLIENT_DIR: join(folder, 'client'),
    SANDBOX_TEST_MODE: '1',
    SANDBOX_DEMO_PASSWORD: demoPassword,
    // Test files run side by side: each stand-in takes a free port (and makes its certificate in the folder).
    SANDBOX_CHECKOUT_PORT: '0',
    ...env,
  });
  const sandbox = await startSandbox(settings);
  const baseUrl = `http://127.0.0.1:${sandbox.port}`;

  const api: TestSandbox['api'] = async (method, path, options = {}) => {
    const headers: Record<string, string> = { ...options.headers };
    if (options.token) headers.authorization = `Bearer ${options.token}`;
    let body: string | undefined = options.rawBody;
    if (options.body !== undefined) {
      headers['content-type'] = 'application/json';
      body = JSON.stringify(options.body);
    }
    const response = await fetch(`${baseUrl}/api${path}`, { method, headers, body });
    const text = await response.text();
    return { status: response.status, body: text ? JSON.parse(text) : {}, headers: response.headers };
  };

  return {
    sandbox,
    baseUrl,
    api,
    async signIn(email, password = demoPassword) {
      const answer = await api('POST', '/auth/login', { body: { email, password } });
      if (answer.status !== 200) throw new Error(`sign-in of ${email} failed: ${answer.status} ${answer.body.message}`);
      return answer.body as { token: string; refreshToken: string; user: Record<string, any> };
    },
    async close() {
      await sandbox.close();
      rmSync(folder, { recursive: true, force: true });
    },
  };
}
