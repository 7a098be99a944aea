import type { IncomingMessage } from 'node:http';
import { hashPassword, verifyPassword } from '../auth/password-hashing.js';
import { passwordRule } from '../auth/password-rule.js';
import { MemberRole } from '../communities/member-role.js';
import { optionalReferralCode } from '../communities/referral-code.js';
import { badRequest, conflict, unauthorized } from '../http/api-error.js';
import { optionalText, requiredEmail, requiredText } from '../http/field-checks.js';
import type { Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';
import { toCurrentUser } from '../users/current-user-record.js';
import type { UserRow } from '../users/user-store.js';

const nameRule = { max: 50 };
const invalidCredentials = 'Invalid email or password';

// Compared against when the e-mail is unknown, so that both cases take the same time.
const unknownUserHash = hashPassword('no account has this password');

function deviceOf(req: IncomingMessage): { device: string; ip: string } {
  return { device: req.headers['user-agent'] ?? 'Unknown device', ip: req.socket.remoteAddress ?? '' };
}

function themeOf(value: unknown): 'light' | 'dark' {
  if (value === undefined || value === null || value === 'dark') return 'dark';
  if (value === 'light') return 'light';
  throw badRequest('themePreference must be "light" or "dark"');
}

export function addAuthRoutes(router: Router, services: SandboxServices): void {
  const { users, sessions, oneTimeTokens, outbox, communities, settings } = services;

  function sendVerification(user: UserRow): void {
    const token = oneTimeTokens.issue(user.id, 'verify-email');
    const link = `${settings.publicUrl}/verify-email?token=${encodeURIComponent(token)}&userId=${encodeURIComponent(user.id)}`;
    outbox.send(user.email, 'Verify your email address', `Hi ${user.first_name}, confirm your email address: ${link}`, link);
  }

  function joinCommunityBySlug(userId: string, slug: string | undefined, referralCode?: string): void {
    const community = slug ? communities.findBySlug(slug) : undefined;
    if (community) communities.addMember(community.id, userId, MemberRole.Member, referralCode ?? null);
  }

  router.add('POST', '/auth/register', 'none', async (ctx) => {
    const email = requiredEmail(ctx.body);
    const password = requiredText(ctx.body, 'password', passwordRule);
    const firstName = requiredText(ctx.body, 'firstName', nameRule);
    const lastName = requiredText(ctx.body, 'lastName', nameRule);
    const themePreference = themeOf(ctx.body.themePreference);
    const communitySlug = optionalText(ctx.body, 'communitySlug', { max: 100 });
    // The code of the member who shared the community's page, kept with the membership registering makes.
    const referralCode = optionalReferralCode(ctx.body.referralCode, 'referralCode');
    if (users.findByEmail(email)) throw conflict('An account with this email already exists');
    const passwordHash = await hashPassword(password);
    // Checked again after the slow hash: another request may have taken the address meanwhile.
    if (users.findByEmail(email)) throw conflict('An account with this email already exists');
    const user = users.insert({ email, passwordHash, firstName, lastName, themePreference });
    joinCommunityBySlug(user.id, communitySlug, referralCode);
    sendVerification(user);
    const { device, ip } = deviceOf(ctx.req);
    ctx.status = 201;
    return { success: true, message: 'Account created', ...sessions.open(user.id, device, ip), user: toCurrentUser(user) };
  });

  router.add('POST', '/auth/login', 'none', async (ctx) => {
    const email = requiredText(ctx.body, 'email', { max: 254 });
    const password = requiredText(ctx.body, 'password', { max: passwordRule.max });
    const communitySlug = optionalText(ctx.body, 'communitySlug', { max: 100 });
    const user = users.findByEmail(email);
    const matches = await verifyPassword(password, user?.password_hash ?? (await unknownUserHash));
    if (!user || !matches) throw unauthorized(invalidCredentials);
    joinCommunityBySlug(user.id, communitySlug);
    const { device, ip } = deviceOf(ctx.req);
    return { success: true, ...sessions.open(user.id, device, ip), user: toCurrentUser(user) };
  });

  router.add('POST', '/auth/refresh', 'none', (ctx) => {
    const refreshToken = requiredText(ctx.body, 'refreshToken', { max: 200 });
    const outcome = sessions.refresh(refreshToken);
    if (outcome.kind === 'refused') throw unauthorized(outcome.reason);
    return { success: true, ...outcome.pair };
  });

  // Holding the refresh token is proof enough to end its session, even once the access token expired.
  router.add('POST', '/auth/logout', 'none', (ctx) => {
    const refreshToken = optionalText(ctx.body, 'refreshToken', { max: 200 });
    if (refreshToken) sessions.closeByRefreshToken(refreshToken);
    return { success: true, message: 'Signed out' };
  });

  router.add('POST', '/auth/verify-email', 'none', (ctx) => {
    const token = requiredText(ctx.body, 'token', { max: 200 });
    const userId = requiredText(ctx.body, 'userId', { max: 100 });
    const owner = oneTimeTokens.consume(token, 'verify-email');
    if (!owner || owner !== userId) throw badRequest('This verification link is invalid or has expired');
    users.confirmEmail(owner);
    return { success: true, message: 'Your email address has been verified' };
  });

  router.addAuthed('POST', '/auth/resend-verification', (ctx) => {
    const user = users.findById(ctx.user.userId)!;
    if (user.email_confirmed === 1) return { success: true, message: 'Your email address is already verified' };
    sendVerification(user);
    return { success: true, message: 'Verification email sent' };
  });

  router.add('POST', '/auth/forgot-password', 'none', (ctx) => {
    const email = requiredEmail(ctx.body);
    const user = users.findByEmail(email);
    if (user) {
      const token = oneTimeTokens.issue(user.id, 'reset-password');
      const link = `${settings.publicUrl}/reset-password?token=${encodeURIComponent(token)}`;
      outbox.send(user.email, 'Reset your password', `Hi ${user.first_name}, choose a new password: ${link}`, link);
    }
    // The same answer whether or not the address has an account, so it cannot be probed.
    return { success: true, message: 'If an account exists for that email, a reset link has been sent' };
  });

  // Every refusal is a 400: a 401 would make the client renew its tokens and try again, or sign out.
  router.addAuthed('POST', '/auth/change-password', async (ctx) => {
    const [currentPassword, newPassword, confirmPassword] = ['currentPassword', 'newPassword', 'confirmPassword'].map((field) => {
      const value = ctx.body[field];
      return typeof value === 'string' ? value : '';
    }) as [string, string, string];
    if (!currentPassword || !newPassword || !confirmPassword) throw badRequest('All password fields are required.');
    if (newPassword !== confirmPassword) throw badRequest('New passwords do not match.');
    if (newPassword.length < passwordRule.min) throw badRequest(`New password must be at least ${passwordRule.min} characters.`);
    if (newPassword.length > passwordRule.max) throw badRequest(`New password must be at most ${passwordRule.max} characters.`);
    const user = users.findById(ctx.user.userId)!;
    if (!(await verifyPassword(currentPassword, user.password_hash))) throw badRequest('Current password is incorrect.');
    users.setPasswordHash(user.id, await hashPassword(newPassword));
    // Whoever knew the old password is signed out; the device that changed it stays.
    sessions.revokeAllBut(user.id, ctx.user.sessionId);
    return { success: true, message: 'Password changed successfully' };
  });

  router.add('POST', '/auth/reset-password', 'none', async (ctx) => {
    const token = requiredText(ctx.body, 'token', { max: 200 });
    const newPassword = requiredText(ctx.body, 'newPassword', passwordRule);
    const passwordHash = await hashPassword(newPassword);
    const userId = oneTimeTokens.consume(token, 'reset-password');
    if (!userId) throw badRequest('This reset link is invalid or has expired');
    users.setPasswordHash(userId, passwordHash);
    // A new password ends every existing session: whoever knew the old one is signed out.
    sessions.revokeAllOf(userId);
    return { success: true, message: 'Your password has been reset' };
  });
}
