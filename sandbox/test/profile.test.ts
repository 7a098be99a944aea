import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

async function newUser(): Promise<string> {
  const email = `profile-${Math.random().toString(36).slice(2)}@example.test`;
  const registered = await box.api('POST', '/auth/register', { body: { email, password: 'Profile-pass-1', firstName: 'Pat', lastName: 'Lee' } });
  assert.equal(registered.status, 201, JSON.stringify(registered.body));
  return registered.body.token as string;
}

const names = { firstName: 'Pat', lastName: 'Lee' };

describe('updating the profile', () => {
  test('saves the theme and the given fields, keeps absent ones and clears emptied ones', async () => {
    const token = await newUser();
    const first = await box.api('PUT', '/user/profile', {
      token,
      body: { ...names, bio: 'Runner', location: 'Lisbon', website: 'https://pat.example', twitterHandle: 'pat', profileColor: '#eb459e', themePreference: 'light' },
    });
    assert.equal(first.status, 200);
    assert.equal(first.body.user.themePreference, 'light');
    const second = await box.api('PUT', '/user/profile', { token, body: { ...names, bio: '', twitterHandle: '' } });
    assert.equal(second.status, 200);
    const stored = await box.api('GET', '/user/profile', { token });
    assert.equal(stored.body.user.bio, undefined);
    assert.equal(stored.body.user.twitterHandle, undefined);
    assert.equal(stored.body.user.location, 'Lisbon');
    assert.equal(stored.body.user.website, 'https://pat.example');
    assert.equal(stored.body.user.profileColor, '#eb459e');
    assert.equal(stored.body.user.themePreference, 'light');
  });

  for (const [label, body, field] of [
    ['no first name', { lastName: 'Lee' }, 'firstName'],
    ['a blank last name', { firstName: 'Pat', lastName: '   ' }, 'lastName'],
    ['a long bio', { ...names, bio: 'x'.repeat(501) }, 'bio'],
    ['a long display name', { ...names, displayName: 'x'.repeat(51) }, 'displayName'],
    ['a script website', { ...names, website: 'javascript:alert(1)' }, 'website'],
    ['a short username', { ...names, username: 'ab' }, 'username'],
    ['a username with spaces', { ...names, username: 'a b c' }, 'username'],
    ['a colour with a declaration', { ...names, profileColor: 'red;background:url(x)' }, 'profileColor'],
    ['an unknown theme', { ...names, themePreference: 'blue' }, 'themePreference'],
    ['a file link', { ...names, linkedInUrl: 'file:///etc/passwd' }, 'linkedInUrl'],
    ['a bare word as website', { ...names, website: 'homepage' }, 'website'],
    ['a long location', { ...names, location: 'x'.repeat(101) }, 'location'],
    ['a long handle', { ...names, gitHubHandle: 'x'.repeat(51) }, 'gitHubHandle'],
    ['a long link', { ...names, youTubeUrl: `https://youtube.com/${'x'.repeat(190)}` }, 'youTubeUrl'],
    ['a colour name', { ...names, profileColor: 'red' }, 'profileColor'],
    ['a username of emoji', { ...names, username: '🏃🏃🏃' }, 'username'],
  ] as const) {
    test(`refuses ${label} with 400 naming the field, and changes nothing`, async () => {
      const token = await newUser();
      const answer = await box.api('PUT', '/user/profile', { token, body });
      assert.equal(answer.status, 400);
      assert.equal(answer.body.success, false);
      assert.match(String(answer.body.message), new RegExp(field));
      const stored = await box.api('GET', '/user/profile', { token });
      assert.equal(stored.body.user.firstName, 'Pat');
      assert.equal(stored.body.user.themePreference, 'dark');
    });
  }

  test('a username held by someone else is refused with 409; the own one in other letter case is kept', async () => {
    const member = await box.signIn(demo.member);
    const token = await newUser();
    const taken = await box.api('PUT', '/user/profile', { token, body: { ...names, username: String(member.user.username).toUpperCase() } });
    assert.equal(taken.status, 409);
    assert.equal(taken.body.message, 'Username is already taken');
    const own = await box.api('PUT', '/user/profile', {
      token: member.token,
      body: { firstName: member.user.firstName, lastName: member.user.lastName, username: String(member.user.username).toUpperCase() },
    });
    assert.equal(own.status, 200);
  });

  test('an address typed without scheme is kept as https; http and https stay as given', async () => {
    const token = await newUser();
    const answer = await box.api('PUT', '/user/profile', {
      token,
      body: { ...names, website: 'example.com', linkedInUrl: 'linkedin.com/in/pat', discordUrl: 'http://discord.gg/pat' },
    });
    assert.equal(answer.status, 200, answer.body.message);
    assert.deepEqual(
      [answer.body.user.website, answer.body.user.linkedInUrl, answer.body.user.discordUrl],
      ['https://example.com', 'https://linkedin.com/in/pat', 'http://discord.gg/pat'],
    );
  });

  test('names of spaces only are refused, emoji within the limits are kept', async () => {
    const token = await newUser();
    assert.equal((await box.api('PUT', '/user/profile', { token, body: { firstName: '   ', lastName: 'Lee' } })).status, 400);
    const emoji = await box.api('PUT', '/user/profile', { token, body: { ...names, displayName: 'Pat 🏃‍♀️', bio: '🌲'.repeat(250) } });
    assert.equal(emoji.status, 200);
    assert.equal(emoji.body.user.displayName, 'Pat 🏃‍♀️');
  });

  test('needs a signed-in user', async () => {
    assert.equal((await box.api('PUT', '/user/profile', { body: names })).status, 401);
  });
});
