import type { Page } from 'playwright-core';
import { demoPassword, type SandboxProcess } from './sandbox-process.js';

/** Signs in through the real sign-in form and waits until the client has left /login. */
export async function signInThroughForm(page: Page, sandbox: SandboxProcess, email: string, password = demoPassword): Promise<void> {
  await page.goto(`${sandbox.baseUrl}/login`);
  await page.locator('input[name="email"]').fill(email);
  await page.locator('input[name="password"]').fill(password);
  await page.locator('button[type="submit"]').click();
  await page.waitForURL((url) => !url.pathname.startsWith('/login'));
}

/**
 * Signs in through the API and puts the session where the client keeps it, without using
 * the form; then opens the given address. Returns the tokens for later steering.
 */
export async function openSignedIn(
  page: Page,
  sandbox: SandboxProcess,
  email: string,
  path = '/app',
): Promise<{ token: string; refreshToken: string; user: Record<string, unknown> }> {
  const answer = await sandbox.api('POST', '/auth/login', { email, password: demoPassword });
  if (answer.status !== 200) throw new Error(`sign-in of ${email} failed: ${answer.body.message}`);
  const { token, refreshToken, user } = answer.body as { token: string; refreshToken: string; user: Record<string, unknown> };
  await page.addInitScript(
    ([t, r, u]) => {
      // Only on the first document: later reloads must see what the client itself stored.
      if (sessionStorage.getItem('e2e_seeded')) return;
      sessionStorage.setItem('e2e_seeded', '1');
      localStorage.setItem('auth_token', t);
      localStorage.setItem('auth_refresh_token', r);
      localStorage.setItem('current_user', u);
    },
    [token, refreshToken, JSON.stringify(user)] as const,
  );
  await page.goto(`${sandbox.baseUrl}${path}`);
  return { token, refreshToken, user };
}

/** A fresh access token of a demo account, for calling the API as that person. */
export async function apiTokenOf(sandbox: SandboxProcess, email: string, password = demoPassword): Promise<string> {
  const answer = await sandbox.api('POST', '/auth/login', { email, password });
  if (answer.status !== 200) throw new Error(`sign-in of ${email} failed: ${answer.body.message}`);
  return String(answer.body.token);
}
