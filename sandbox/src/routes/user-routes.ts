import { verifyPassword } from '../auth/password-hashing.js';
import { badRequest, conflict, notFound } from '../http/api-error.js';
import { requiredTextList } from '../http/field-checks.js';
import type { Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';
import { toCurrentUser } from '../users/current-user-record.js';
import { readProfileChanges } from '../users/profile-update.js';
import { imageKinds } from '../uploads/upload-kinds.js';
import type { UploadRules } from '../uploads/upload-store.js';

const megabytes = (n: number) => n * 1024 * 1024;
const wrongPicture = 'Invalid file type. Only images are allowed.';
const profileImageRules: UploadRules = { maxBytes: megabytes(5), kinds: imageKinds, tooLarge: 'File size exceeds 5MB limit.', wrongKind: wrongPicture };
const heroImageRules: UploadRules = { maxBytes: megabytes(10), kinds: imageKinds, tooLarge: 'File size exceeds 10MB limit.', wrongKind: wrongPicture };

const usernamePattern = /^[A-Za-z0-9_]{3,30}$/;

export function addUserRoutes(router: Router, { users, uploads, accountRemoval }: SandboxServices): void {
  router.addAuthed('GET', '/user/profile', (ctx) => {
    const user = users.findById(ctx.user.userId);
    if (!user) throw notFound('User not found');
    return { success: true, user: toCurrentUser(user) };
  });

  router.addAuthed('PUT', '/user/profile', (ctx) => {
    const changes = readProfileChanges(ctx.body);
    if (typeof changes.username === 'string') {
      const holder = users.findByUsername(changes.username);
      if (holder && holder.id !== ctx.user.userId) throw conflict('Username is already taken');
    }
    users.updateProfile(ctx.user.userId, changes);
    const user = users.findById(ctx.user.userId);
    if (!user) throw notFound('User not found');
    return { success: true, message: 'Profile updated successfully', user: toCurrentUser(user) };
  });

  for (const [path, rules, field, message] of [
    ['/user/profile-image', profileImageRules, 'profileImageUrl', 'Profile picture updated'],
    ['/user/hero-image', heroImageRules, 'heroImageUrl', 'Cover image updated'],
  ] as const) {
    router.add(
      'POST',
      path,
      'required',
      async (ctx) => {
        const userId = ctx.user!.userId;
        const stored = await uploads.receive(ctx.req, rules);
        users.setPictures(userId, { [field]: stored.url });
        return { success: true, message, url: stored.url, user: toCurrentUser(users.findById(userId)!) };
      },
      { rawBody: true },
    );
  }

  // A wrong password is a 400, never a 401: the client must not take it for an expired session.
  router.addAuthed('DELETE', '/user/account', async (ctx) => {
    const password = typeof ctx.body.password === 'string' ? ctx.body.password : '';
    if (!password) throw badRequest('Password is required to delete your account.');
    const user = users.findById(ctx.user.userId)!;
    if (!(await verifyPassword(password, user.password_hash))) throw badRequest('Incorrect password.');
    accountRemoval.remove(user.id);
    return { success: true, message: 'Your account has been deleted' };
  });

  router.addAuthed('GET', '/user/interests', (ctx) => ({ success: true, categories: users.interestsOf(ctx.user.userId) }));

  router.addAuthed('POST', '/user/interests', (ctx) => {
    const categories = requiredTextList(ctx.body, 'categories', 50, 60);
    users.replaceInterests(ctx.user.userId, categories);
    return { success: true, message: 'Interests saved', user: toCurrentUser(users.findById(ctx.user.userId)!) };
  });

  router.addAuthed('GET', '/user/check-username/:username', (ctx) => {
    const username = ctx.params.username!;
    if (!usernamePattern.test(username)) {
      return { success: true, available: false, message: 'Usernames are 3 to 30 letters, digits or underscores' };
    }
    const holder = users.findByUsername(username);
    return { success: true, available: !holder || holder.id === ctx.user.userId };
  });
}
