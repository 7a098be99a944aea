import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { resultsDir } from '../harness/repository-paths.js';
import { demoAccounts, demoPassword } from '../harness/sandbox-process.js';
import { openSignedIn, signInThroughForm } from '../harness/signed-in-page.js';

const TINY_PNG = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=', 'base64');

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

const profileTab = (page: Page) => page.locator('app-profile-edit-tab');
const calls = (apiCalls: string[], call: string) => apiCalls.filter((made) => made === call).length;

browserTest('the profile form saves, and a cleared bio stays cleared after a reload', async ({ sandbox, page, apiCalls }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await openSignedIn(page, sandbox, demoAccounts.member, '/app/profile');
  const bio = profileTab(page).locator('textarea[name="bio"]');
  await bio.fill('Trail runner, slow saver.');
  await profileTab(page).locator('input[name="location"]').fill('Hamburg');
  await profileTab(page).locator('button.save').dblclick();
  await profileTab(page).getByText('Profile updated successfully!').waitFor();
  assert.equal(calls(apiCalls, 'PUT /api/user/profile'), 1);
  await page.locator('app-profile h1').scrollIntoViewIfNeeded();
  await screenshot(page, 'profile-tab-profile.png');

  await page.reload();
  await profileTab(page).locator('input[name="location"]').waitFor();
  assert.equal(await bio.inputValue(), 'Trail runner, slow saver.');
  await bio.fill('');
  await profileTab(page).locator('button.save').click();
  await profileTab(page).getByText('Profile updated successfully!').waitFor();
  await page.reload();
  await profileTab(page).locator('input[name="location"]').waitFor();
  await page.waitForTimeout(500);
  assert.equal(await bio.inputValue(), '');
  assert.equal(await profileTab(page).locator('input[name="location"]').inputValue(), 'Hamburg');
});

browserTest('the username mark: too short asks nothing, a taken name is marked after 500 ms, the own name in capitals asks nothing', async ({ sandbox, page, apiCalls }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, '/app/profile');
  const username = profileTab(page).locator('input[name="username"]');
  await username.waitFor();
  await page.waitForTimeout(500);
  const checks = () => apiCalls.filter((call) => call.startsWith('GET /api/user/check-username/')).length;

  await username.fill('ab');
  await profileTab(page).getByText('Username must be at least 3 characters').waitFor();
  await page.waitForTimeout(800);
  assert.equal(checks(), 0);

  await username.fill('caleb_builds');
  await page.waitForTimeout(300);
  assert.equal(checks(), 0, 'nothing is asked before 500 ms of quiet');
  await profileTab(page).locator('.mark.taken').waitFor();
  await profileTab(page).getByText('Username is already taken').waitFor();
  assert.equal(checks(), 1);

  await username.fill('MIA_F');
  await profileTab(page).locator('.mark.available').waitFor();
  await page.waitForTimeout(800);
  assert.equal(checks(), 1);
});

browserTest('a 6 MB picture is refused in the page, a small one is uploaded and shown', async ({ sandbox, page, apiCalls }) => {
  await openSignedIn(page, sandbox, demoAccounts.member, '/app/profile');
  const chooser = profileTab(page).locator('.picture-actions input[type="file"]');
  await chooser.setInputFiles({ name: 'huge.png', mimeType: 'image/png', buffer: Buffer.concat([TINY_PNG, Buffer.alloc(6 * 1024 * 1024)]) });
  await profileTab(page).getByText('File size exceeds 5MB limit.').waitFor();
  assert.equal(calls(apiCalls, 'POST /api/user/profile-image'), 0);

  await chooser.setInputFiles({ name: 'notes.png', mimeType: 'image/png', buffer: Buffer.from('just some text, not a picture') });
  await profileTab(page).getByRole('button', { name: 'Upload' }).click();
  await profileTab(page).getByText('Invalid file type. Only images are allowed.').waitFor();

  await chooser.setInputFiles({ name: 'me.png', mimeType: 'image/png', buffer: TINY_PNG });
  await profileTab(page).getByRole('button', { name: 'Upload' }).dblclick();
  await profileTab(page).getByText('Profile updated successfully!').waitFor();
  assert.equal(calls(apiCalls, 'POST /api/user/profile-image'), 2, 'the refused text file and one upload');
  const shown = await profileTab(page).locator('.avatar img').getAttribute('src');
  assert.ok(shown && !shown.startsWith('blob:'), `the stored picture is shown: ${shown}`);
  const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('current_user') ?? '{}').profileImageUrl);
  assert.equal(stored, shown);
});

browserTest('a second sign-in shows as a second device; signing it out ends its renewal', async ({ sandbox, page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await openSignedIn(page, sandbox, 'priya@nestwick.test', '/app/profile?tab=sessions');
  const other = await sandbox.api('POST', '/auth/login', { email: 'priya@nestwick.test', password: demoPassword });
  assert.equal(other.status, 200);
  await page.reload();
  const cards = page.locator('app-profile-sessions-tab .session');
  await cards.nth(1).waitFor();
  assert.equal(await cards.count(), 2);
  await page.locator('app-profile-sessions-tab .session.current').getByText('This device').waitFor();

  await page.locator('app-profile-sessions-tab .session:not(.current) .sign-out').click();
  await page.waitForFunction(() => document.querySelectorAll('app-profile-sessions-tab .session').length === 1);
  assert.equal(await page.locator('app-profile-sessions-tab .sign-out-all').count(), 0);
  const renewal = await sandbox.api('POST', '/auth/refresh', { refreshToken: other.body.refreshToken });
  assert.notEqual(renewal.status, 200);
});

browserTest('a wrong current password keeps the user signed in', async ({ sandbox, page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await openSignedIn(page, sandbox, demoAccounts.member, '/app/profile?tab=security');
  const tab = page.locator('app-profile-security-tab');
  await tab.locator('input[name="currentPassword"]').fill('not-my-password');
  await tab.locator('input[name="newPassword"]').fill('new-pass-123');
  await tab.locator('input[name="confirmPassword"]').fill('new-pass-123');
  await tab.getByRole('button', { name: 'Change Password' }).click();
  await tab.locator('.form-error').waitFor();
  assert.match((await tab.locator('.form-error').textContent()) ?? '', /incorrect/i);
  assert.equal(new URL(page.url()).pathname, '/app/profile');
  assert.ok(await page.evaluate(() => localStorage.getItem('auth_refresh_token')));
  await screenshot(page, 'profile-tab-security.png');
  await page.reload();
  await tab.waitFor();
  assert.equal(new URL(page.url()).pathname, '/app/profile');
});

browserTest('the interests, sessions and blocked tabs; unblocking removes the row', async ({ sandbox, page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  // Through the form, so that this device is the browser itself.
  await signInThroughForm(page, sandbox, demoAccounts.member);
  await page.goto(`${sandbox.baseUrl}/app/profile?tab=sessions`);
  const devices = page.locator('app-profile-sessions-tab .session');
  await devices.nth(2).waitFor();
  const listed = (await devices.allTextContents()).join('\n');
  assert.match(listed, /Chrome on Linux\s*This device/);
  assert.match(listed, /Firefox on Windows.*Last active 3 days ago/);
  assert.match(listed, /Safari on iOS.*Last active (Yesterday|2 days ago)/);
  await screenshot(page, 'profile-tab-sessions.png');

  await page.locator('#profile-tab-interests').click();
  await page.locator('app-profile-interests-tab .topic').first().waitFor();
  assert.ok(await page.locator('app-profile-interests-tab button.save').isDisabled());
  await screenshot(page, 'profile-tab-interests.png');

  await page.locator('#profile-tab-blocked').click();
  const row = page.locator('app-profile-blocked-tab .row', { hasText: 'Priya Shah' });
  await row.waitFor();
  await screenshot(page, 'profile-tab-blocked.png');
  await row.getByRole('button', { name: 'Unblock' }).click();
  await page.locator('app-profile-blocked-tab').getByText("You haven't blocked anyone.").waitFor();
});

browserTest('a new user deletes the account and is signed out', async ({ sandbox, page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  const email = 'short-lived@nestwick.test';
  const registered = await sandbox.api('POST', '/auth/register', { email, password: demoPassword, firstName: 'Short', lastName: 'Lived', themePreference: 'dark' });
  assert.ok(registered.status < 300, registered.body.message);
  await sandbox.api('POST', '/user/interests', { categories: ['Technology', 'Music', 'Gaming'] }, registered.body.token);
  await openSignedIn(page, sandbox, email, '/app/profile?tab=delete-account');
  const tab = page.locator('app-delete-account-tab');
  await tab.getByText('Delete your Nestwick account').waitFor();
  await screenshot(page, 'profile-tab-delete-account.png');
  await tab.locator('button.open').click();
  await tab.getByRole('button', { name: 'Permanently Delete Account' }).click();
  await tab.getByText('Password is required to delete your account.').waitFor();
  await tab.locator('input[name="deletePassword"]').fill('wrong-password');
  await tab.getByRole('button', { name: 'Permanently Delete Account' }).click();
  await tab.locator('.dialog .form-error').filter({ hasNotText: 'Password is required' }).waitFor();
  assert.ok(await page.evaluate(() => localStorage.getItem('auth_token')));
  await tab.locator('input[name="deletePassword"]').fill(demoPassword);
  await tab.getByRole('button', { name: 'Permanently Delete Account' }).click();
  await page.waitForURL((url) => !url.pathname.startsWith('/app'));
  assert.equal(await page.evaluate(() => localStorage.getItem('auth_token')), null);
  const again = await sandbox.api('POST', '/auth/login', { email, password: demoPassword });
  assert.notEqual(again.status, 200);
});

browserTest("Caleb's public profile for a visitor, and for Mia who follows him (the choice persists)", async ({ sandbox, page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  const caleb = await sandbox.api('POST', '/auth/login', { email: demoAccounts.creator, password: demoPassword });
  for (const content of ['Weekly notes are up: rates, rents and a calm plan for the quarter.', 'Reading list for the weekend 📚']) {
    const posted = await sandbox.api('POST', '/status-posts', { content }, caleb.body.token);
    assert.ok(posted.status < 300, posted.body.message);
  }
  await page.goto(`${sandbox.baseUrl}/u/caleb_builds`);
  const head = page.locator('app-user-profile .head');
  await head.locator('h1', { hasText: 'Caleb Brooks' }).waitFor();
  assert.equal(await page.title(), 'Caleb Brooks (@caleb_builds)');
  assert.equal(await head.locator('.buttons button').count(), 0);
  assert.equal(await head.locator('.facts a').first().textContent(), 'example.com/caleb');
  await page.locator('app-status-post-card').nth(1).waitFor();
  assert.equal(await page.locator('app-status-post-card app-reaction-picker').count(), 0);
  await screenshot(page, 'user-profile-visitor.png');

  await openSignedIn(page, sandbox, demoAccounts.member, '/u/caleb_builds');
  const follow = head.locator('button.follow');
  await follow.filter({ hasText: 'Following' }).waitFor();
  await head.locator('button.message').waitFor();
  await page.locator('app-status-post-card app-reaction-picker').first().waitFor();
  await screenshot(page, 'user-profile-member.png');
  await follow.click();
  await follow.filter({ hasText: /^\s*Follow\s*$/ }).waitFor();
  await page.waitForTimeout(300);
  await page.reload();
  await follow.filter({ hasText: /^\s*Follow\s*$/ }).waitFor();
  await follow.click();
  await follow.filter({ hasText: 'Following' }).waitFor();
  await page.waitForTimeout(300);
  await page.reload();
  await follow.filter({ hasText: 'Following' }).waitFor();
});

browserTest('Sam, blocked by Nora, sees no Message on her profile', async ({ sandbox, page }) => {
  await openSignedIn(page, sandbox, 'sam@nestwick.test', '/u/nora_runs');
  const head = page.locator('app-user-profile .head');
  await head.locator('button.follow').waitFor();
  await page.waitForTimeout(500);
  assert.equal(await head.locator('button.message').count(), 0);
});

browserTest('the owner edits the public profile in place; a cleared location stays cleared; the page at 700 px', async ({ sandbox, page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await openSignedIn(page, sandbox, demoAccounts.creator, '/u/caleb_builds');
  const about = page.locator('app-user-profile-about');
  await about.getByRole('button', { name: 'Edit details' }).click();
  await about.locator('input[name="location"]').fill('');
  await about.getByRole('button', { name: 'Edit bio' }).click();
  await screenshot(page, 'user-profile-own-editing.png');
  await about.locator('button.save-details').click();
  await about.getByRole('button', { name: 'Edit details' }).waitFor();
  await page.reload();
  await page.locator('app-user-profile .head h1', { hasText: 'Caleb Brooks' }).waitFor();
  assert.equal(await page.locator('app-user-profile').getByText('Austin, TX').count(), 0);

  await page.setViewportSize({ width: 700, height: 800 });
  await page.waitForTimeout(300);
  await screenshot(page, 'user-profile-700.png');
});
