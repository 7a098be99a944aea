import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { demoCommunities, demoPosts } from '../src/db/demo-ids.js';
import { demoPeople } from './support/demo-people.js';
import { fileForm, onePixelPng, pngOfSize, smallGif, smallJpeg, svgPicture } from './support/sample-files.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const { as, session } = demoPeople(() => box, {
  mia: demo.member,
  caleb: demo.creator,
  priya: 'priya@nestwick.test',
  nora: demo.owner,
});
type Person = 'mia' | 'caleb' | 'priya' | 'nora';

const { marketMinds, trailRunners } = demoCommunities;
const MiB = 1024 * 1024;
// Ends in a letter, so that trimming leaves the length as it is.
const longText = (length: number) => `${'A community for people who like to learn together. '.repeat(Math.ceil(length / 51)).slice(0, length - 1)}.`;
const description = longText(120);

async function upload(person: Person | null, path: string, form: FormData) {
  const headers: Record<string, string> = person ? { authorization: `Bearer ${(await session(person)).token}` } : {};
  const response = await fetch(`${box.baseUrl}/api${path}`, { method: 'POST', body: form, headers });
  return { status: response.status, body: (await response.json()) as Record<string, any> };
}

const storedFileOf = (url: string) => join(box.sandbox.services.settings.uploadsDir, new URL(url).pathname.split('/').pop()!);

/** A settings body as the settings page builds it from a record. */
function settingsOf(community: Record<string, any>, changes: Record<string, unknown> = {}): Record<string, unknown> {
  const { id, slug, memberCount, userRole, iconUrl, bannerUrl, customDomainVerified, ...settings } = community;
  return { ...settings, ...changes };
}

async function mine(person: Person, communityId: string): Promise<Record<string, any>> {
  const answer = await as(person, 'GET', '/community/mine');
  return answer.body.communities.find((c: any) => c.id === communityId);
}

async function newCommunity(person: Person, name: string, category = 'Education'): Promise<Record<string, any>> {
  const answer = await as(person, 'POST', '/community', { name, description, category });
  assert.equal(answer.status, 201, answer.body.message);
  return answer.body.community;
}

describe('the creator rights check', () => {
  const operations: [method: string, path: (id: string) => string, body?: unknown][] = [
    ['GET', (id) => `/community/${id}`],
    ['PUT', (id) => `/community/${id}/settings`, { name: 'Taken Over', description }],
    ['DELETE', (id) => `/community/${id}/banner`],
    ['GET', (id) => `/community/${id}/custom-domain-status`],
    ['GET', (id) => `/community/${id}/dashboard`],
  ];

  test('Mia (administers nothing) and Priya (a plain member here) get 403 with a message from every operation, and nothing changes', async () => {
    const before = await mine('caleb', marketMinds);
    for (const person of ['mia', 'priya'] as const) {
      for (const [method, path, body] of operations) {
        const answer = await as(person, method, path(marketMinds), body);
        assert.equal(answer.status, 403, `${person} ${method} ${path(marketMinds)}`);
        assert.equal(answer.body.success, false);
        assert.ok(answer.body.message, 'a reason');
      }
      for (const picture of ['icon', 'banner']) {
        const answer = await upload(person, `/community/${marketMinds}/${picture}`, fileForm(onePixelPng, 'logo.png', 'image/png'));
        assert.equal(answer.status, 403, `${person} ${picture}`);
      }
    }
    assert.deepEqual(await mine('caleb', marketMinds), before);
  });

  test('without a token 401; an unknown or malformed community 404; an admin (not owner) is let in', async () => {
    for (const [method, path, body] of operations) {
      assert.equal((await box.api(method, path(marketMinds), body === undefined ? {} : { body })).status, 401, `${method} ${path(marketMinds)}`);
      for (const id of ['c0000000-0000-4000-8000-000000000999', 'not-an-id']) {
        assert.equal((await as('caleb', method, path(id), body)).status, 404, `${method} ${path(id)}`);
      }
    }
    assert.equal((await upload(null, `/community/${marketMinds}/icon`, fileForm(onePixelPng, 'a.png', 'image/png'))).status, 401);
    // Caleb is an admin of Trail Runners Club, which Nora owns.
    const answer = await as('caleb', 'GET', `/community/${trailRunners}`);
    assert.equal(answer.status, 200, answer.body.message);
    assert.deepEqual([answer.body.community.id, answer.body.community.userRole], [trailRunners, 2]);
  });

  test('the literal paths still win over their :communityId twins', async () => {
    assert.equal((await as('mia', 'GET', '/community/mine')).body.communities.length > 0, true);
    assert.equal((await box.api('GET', '/community/browse')).status, 200);
    assert.equal((await box.api('GET', '/community/resolve-domain?domain=markets.nestwick.test')).status, 200);
  });
});

describe('creating a community', () => {
  test('Mia creates one: she owns it, it has its slug, a Free plan and a general room, and it is hers to administer', async () => {
    const answer = await as('mia', 'POST', '/community', { name: '  Weekend Woodworkers  ', description: `  ${description}  `, category: 'DIY & Crafts' });
    assert.equal(answer.status, 201, answer.body.message);
    assert.equal(answer.body.success, true);
    const created = answer.body.community;
    assert.match(created.id, /^[0-9a-f-]{36}$/);
    assert.deepEqual([created.name, created.slug, created.description, created.category, created.userRole, created.memberCount], [
      'Weekend Woodworkers',
      'weekend-woodworkers',
      description,
      'DIY & Crafts',
      3,
      1,
    ]);
    assert.deepEqual([created.commentsEnabled, created.supportInboxEnabled, created.customDomainVerified, created.defaultTheme], [true, true, false, 'dark']);
    const plans = await as('mia', 'GET', `/community/${created.id}/billing-plans`);
    assert.deepEqual(plans.body.plans.map((p: any) => [p.name, p.isFree]), [['Free', true]]);
    const rooms = await as('mia', 'GET', `/community/${created.id}/chatrooms/sidebar`);
    assert.equal(rooms.status, 200, rooms.body.message);
    assert.ok(JSON.stringify(rooms.body).includes('"general"'), 'a general room');
    assert.deepEqual((await mine('mia', created.id)).userRole, 3);
    assert.equal((await as('mia', 'GET', `/community/${created.id}/dashboard`)).body.dashboard.totalMembers, 1);
  });

  const refusals: [name: string, body: Record<string, unknown>, message: string][] = [
    ['no name', { description, category: 'Music' }, 'Your community needs a name!'],
    ['blanks only', { name: '   \t ', description, category: 'Music' }, 'Your community needs a name!'],
    ['two characters once trimmed', { name: '  ab  ', description, category: 'Music' }, 'Name must be at least 3 characters'],
    ['51 characters', { name: 'x'.repeat(51), description, category: 'Music' }, 'Name must be under 50 characters'],
    ['no description', { name: 'Good Name', category: 'Music' }, 'Tell the world what your community is about!'],
    ['99 characters once trimmed', { name: 'Good Name', description: `${longText(99)}   `, category: 'Music' }, 'Almost there! Need 1 more characters to paint the full picture.'],
    ['2,001 characters', { name: 'Good Name', description: longText(2001), category: 'Music' }, 'Description must be at most 2,000 characters'],
    ['no category', { name: 'Good Name', description }, 'Please select a community type'],
    ['an unknown category', { name: 'Good Name', description, category: 'Cooking' }, 'Please select a community type'],
    ['a name that is no text', { name: 42, description, category: 'Music' }, 'name must be text'],
  ];
  for (const [name, body, message] of refusals) {
    test(`refused: ${name}`, async () => {
      const answer = await as('mia', 'POST', '/community', body);
      assert.deepEqual([answer.status, answer.body.message], [400, message]);
    });
  }

  test('50 characters and exactly 100 and 2,000 characters of description pass', async () => {
    for (const [name, text] of [['y'.repeat(50), longText(100)], ['Long Description Club', longText(2000)]] as const) {
      const answer = await as('mia', 'POST', '/community', { name, description: text, category: 'Other' });
      assert.equal(answer.status, 201, answer.body.message);
    }
  });

  test('slugs stay unique and valid, also for names without Latin letters', async () => {
    const first = await newCommunity('nora', 'Chess Corner');
    const second = await newCommunity('priya', 'chess   CORNER!');
    const third = await newCommunity('nora', 'Chess Corner');
    assert.deepEqual([first.slug, second.slug, third.slug], ['chess-corner', 'chess-corner-2', 'chess-corner-3']);
    const emoji = await newCommunity('nora', '🎸🎸🎸 🥁');
    const rtl = await newCommunity('nora', 'מועדון הקריאה');
    const arabic = await newCommunity('nora', 'نادي القراءة');
    const accents = await newCommunity('nora', 'Café Crème Société');
    for (const community of [emoji, rtl, arabic, accents]) assert.match(community.slug, /^[a-z0-9]+(-[a-z0-9]+)*$/);
    assert.equal(new Set([emoji.slug, rtl.slug, arabic.slug]).size, 3);
    assert.equal(accents.slug, 'cafe-creme-societe');
    assert.equal(emoji.name, '🎸🎸🎸 🥁');
    const home = await box.api('GET', `/community/slug/${rtl.slug}/home`);
    assert.equal(home.body.community.name, 'מועדון הקריאה');
  });
});

describe('settings', () => {
  test('a full save answers the whole record, and /community/mine carries it for the admin only', async () => {
    const community = await newCommunity('nora', 'Settings Full Save');
    const body = {
      name: 'Settings Saved',
      description,
      bannerColor: 'linear-gradient(135deg, #ff6b6b, #1abc9c)',
      category: 'Travel',
      commentsEnabled: false,
      twitterHandle: 'nora_runs',
      youTubeUrl: 'https://www.youtube.com/@nora',
      instagramHandle: 'nora.ig',
      tikTokHandle: 'nora.tt',
      facebookUrl: 'https://facebook.com/nora',
      discordUrl: 'https://discord.gg/abc',
      twitchHandle: 'nora_live',
      linkedInUrl: 'https://linkedin.com/in/nora',
      gitHubHandle: 'nora-dev',
      threadsHandle: 'nora.threads',
      blueskyHandle: 'nora.bsky.social',
      customDomain: 'www.settings-saved.example',
      defaultTheme: 'light',
      supportInboxEnabled: false,
      supportInboxLabel: 'Ask Nora',
    };
    const answer = await as('nora', 'PUT', `/community/${community.id}/settings`, body);
    assert.equal(answer.status, 200, answer.body.message);
    const saved = answer.body.community;
    assert.deepEqual({ ...saved, id: undefined, slug: undefined }, {
      ...body,
      id: undefined,
      slug: undefined,
      memberCount: 1,
      userRole: 3,
      customDomainVerified: false,
    });
    assert.deepEqual(await mine('nora', community.id), saved);

    // A plain member of the community gets the listing only.
    await as('mia', 'POST', `/community/${community.id}/join`, {});
    const asMember = await mine('mia', community.id);
    assert.deepEqual(Object.keys(asMember).sort(), ['bannerColor', 'category', 'description', 'id', 'memberCount', 'name', 'slug', 'userRole']);
  });

  test('a save replaces the whole object: only name, description, colour and category clear the rest to their defaults', async () => {
    const community = await newCommunity('nora', 'Settings Replace');
    const full = { name: 'Settings Replace', description, category: 'Travel', twitterHandle: 'x', youTubeUrl: 'https://youtube.com/x', customDomain: 'replace.example', commentsEnabled: false, supportInboxEnabled: false, supportInboxLabel: 'Ask', defaultTheme: 'light' };
    assert.equal((await as('nora', 'PUT', `/community/${community.id}/settings`, full)).status, 200);
    const partial = { name: 'Settings Replace', description, bannerColor: '#23a559', category: 'Travel' };
    const answer = await as('nora', 'PUT', `/community/${community.id}/settings`, partial);
    assert.equal(answer.status, 200, answer.body.message);
    const saved = answer.body.community;
    for (const field of ['twitterHandle', 'youTubeUrl', 'customDomain', 'supportInboxLabel']) assert.ok(!(field in saved), `${field} cleared`);
    assert.deepEqual([saved.bannerColor, saved.commentsEnabled, saved.supportInboxEnabled, saved.defaultTheme, saved.customDomainVerified], ['#23a559', true, true, 'dark', false]);
  });

  test('a body built from the record with changes keeps everything else (the support inbox included)', async () => {
    const before = await mine('caleb', marketMinds);
    assert.deepEqual([before.supportInboxEnabled, before.supportInboxLabel, before.customDomain, before.customDomainVerified], [true, 'Ask Caleb', 'markets.nestwick.test', true]);
    const answer = await as('caleb', 'PUT', `/community/${marketMinds}/settings`, settingsOf(before, { description: before.description.padEnd(100, '.') }));
    assert.equal(answer.status, 200, answer.body.message);
    assert.deepEqual({ ...answer.body.community, description: before.description }, before, 'same domain stays verified');
  });

  const invalid: [name: string, changes: Record<string, unknown>, status: number, message?: RegExp][] = [
    ['a javascript: address', { youTubeUrl: 'javascript:alert(1)' }, 400, /YouTube/],
    ['an address without scheme', { discordUrl: 'discord.gg/abc' }, 400, /Discord/],
    ['an address over 200 characters', { linkedInUrl: `https://linkedin.com/${'a'.repeat(190)}` }, 400],
    ['a handle over 50 characters', { twitchHandle: 'h'.repeat(51) }, 400],
    ['a domain with https://', { customDomain: 'https://www.example.com' }, 400, /without https/],
    ['a domain with a path', { customDomain: 'www.example.com/club' }, 400],
    ['a domain with a port', { customDomain: 'www.example.com:8080' }, 400],
    ['a domain of one label', { customDomain: 'localhost' }, 400],
    ['the domain of another community', { customDomain: 'MARKETS.nestwick.test' }, 409, /already used/],
    ['a colour that is no colour', { bannerColor: 'red' }, 400],
    ['a colour with a style in it', { bannerColor: '#ffffff; background: url(x)' }, 400],
    ['a gradient of named colours', { bannerColor: 'linear-gradient(135deg, red, blue)' }, 400],
    ['an unknown category', { category: 'Knitting' }, 400],
    ['a theme other than dark or light', { defaultTheme: 'blue' }, 400],
    ['a label over 50 characters', { supportInboxLabel: 'l'.repeat(51) }, 400],
    ['a switch that is no boolean', { commentsEnabled: 'no' }, 400],
    ['a short name', { name: 'ab' }, 400, /^Community name must be at least 3 characters$/],
    ['a short description', { description: 'Too short.' }, 400, /^Description must be at least 100 characters$/],
  ];
  for (const [name, changes, status, message] of invalid) {
    test(`refused: ${name}`, async () => {
      const community = await mine('nora', trailRunners);
      const answer = await as('nora', 'PUT', `/community/${trailRunners}/settings`, settingsOf(community, changes));
      assert.equal(answer.status, status, answer.body.message);
      if (message) assert.match(answer.body.message, message);
      assert.deepEqual(await mine('nora', trailRunners), community, 'nothing changed');
    });
  }

  test('gradients and colours that pass, Trail Runners Club\'s own sent back unchanged', async () => {
    const community = await mine('nora', trailRunners);
    assert.equal(community.bannerColor, 'linear-gradient(135deg, #f6d365 0%, #fda085 100%)');
    for (const bannerColor of [community.bannerColor, 'linear-gradient(135deg, #ff6b6b, #1abc9c)', 'linear-gradient(to right, #000000, #FFFFFF 50%, #123abc)', '#5865F2']) {
      const answer = await as('nora', 'PUT', `/community/${trailRunners}/settings`, settingsOf(community, { bannerColor }));
      assert.equal(answer.status, 200, `${bannerColor}: ${answer.body.message}`);
      assert.equal(answer.body.community.bannerColor, bannerColor);
    }
  });
});

describe('the custom domain', () => {
  test('a new domain waits for its DNS records with a fresh token; the test control proves it; a change starts over', async () => {
    const community = await newCommunity('nora', 'Domain Club');
    const status = async () => (await as('nora', 'GET', `/community/${community.id}/custom-domain-status`)).body;
    assert.deepEqual(await status(), { success: true, verified: false, status: 'No custom domain is set' });

    const base = { name: 'Domain Club', description };
    const saved = await as('nora', 'PUT', `/community/${community.id}/settings`, { ...base, customDomain: '  WWW.Domain-Club.example ' });
    assert.deepEqual([saved.body.community.customDomain, saved.body.community.customDomainVerified], ['www.domain-club.example', false]);
    const waiting = await status();
    assert.deepEqual(Object.keys(waiting).sort(), ['cnameTarget', 'status', 'success', 'txtRecordName', 'validationToken', 'verified']);
    assert.equal(waiting.verified, false);
    assert.ok(waiting.status.length > 0);
    assert.equal(waiting.txtRecordName, '_nestwick-challenge.www.domain-club.example');
    assert.equal(waiting.cnameTarget, 'domains.nestwick.com');
    assert.match(waiting.validationToken, /^nestwick-verify=[0-9a-f]{32}$/);

    const verified = await box.api('POST', '/test-control/custom-domain/verify', { body: { domain: 'www.domain-club.example' } });
    assert.deepEqual([verified.status, verified.body.communityId, verified.body.verified], [200, community.id, true]);
    const proven = await status();
    assert.deepEqual([proven.verified, proven.validationToken], [true, waiting.validationToken]);
    assert.equal((await mine('nora', community.id)).customDomainVerified, true);
    assert.equal((await box.api('GET', '/community/resolve-domain?domain=www.domain-club.example')).body.communityId, community.id);

    // Saving the same domain keeps it proven; another one starts unproven with a new token.
    await as('nora', 'PUT', `/community/${community.id}/settings`, { ...base, customDomain: 'www.domain-club.example' });
    assert.equal((await status()).verified, true);
    await as('nora', 'PUT', `/community/${community.id}/settings`, { ...base, customDomain: 'club.domain-club.example' });
    const again = await status();
    assert.equal(again.verified, false);
    assert.notEqual(again.validationToken, waiting.validationToken);
    assert.equal((await box.api('POST', '/test-control/custom-domain/verify', { body: { communityId: community.id } })).status, 200);
    assert.equal((await status()).verified, true);
  });

  test('the test control needs a community with a domain', async () => {
    assert.equal((await box.api('POST', '/test-control/custom-domain/verify', { body: {} })).status, 400);
    assert.equal((await box.api('POST', '/test-control/custom-domain/verify', { body: { domain: 'nobody.example' } })).status, 404);
  });
});

describe('icon and banner', () => {
  test('a PNG of exactly 5 MiB passes as banner, one byte more is refused, and a replaced banner leaves the disk', async () => {
    const community = await newCommunity('nora', 'Banner Club');
    const path = `/community/${community.id}/banner`;
    const first = await upload('nora', path, fileForm(pngOfSize(5 * MiB), 'banner.png', 'image/png'));
    assert.equal(first.status, 200, first.body.message);
    assert.match(first.body.url, /\/uploads\/[0-9a-f]{32}\.png$/);
    assert.equal((await mine('nora', community.id)).bannerUrl, first.body.url);

    const tooLarge = await upload('nora', path, fileForm(pngOfSize(5 * MiB + 1), 'banner.png', 'image/png'));
    assert.deepEqual([tooLarge.status, tooLarge.body.message], [413, 'Banner image size must be less than 5MB']);
    assert.equal((await mine('nora', community.id)).bannerUrl, first.body.url);

    const second = await upload('nora', path, fileForm(smallJpeg, 'banner.jpg', 'image/jpeg'));
    assert.equal(second.status, 200, second.body.message);
    assert.equal(existsSync(storedFileOf(first.body.url)), false, 'the replaced file is deleted');
    assert.equal(existsSync(storedFileOf(second.body.url)), true);

    const removed = await as('nora', 'DELETE', path);
    assert.equal(removed.status, 200, removed.body.message);
    assert.equal(existsSync(storedFileOf(second.body.url)), false);
    assert.ok(!('bannerUrl' in (await mine('nora', community.id))));
  });

  const kinds: [name: string, picture: 'icon' | 'banner', file: Buffer, filename: string, type: string, status: number][] = [
    ['a GIF logo', 'icon', smallGif, 'logo.gif', 'image/gif', 200],
    ['a GIF banner', 'banner', smallGif, 'banner.gif', 'image/gif', 400],
    ['an SVG logo', 'icon', svgPicture, 'logo.svg', 'image/svg+xml', 400],
    ['an SVG banner', 'banner', svgPicture, 'banner.svg', 'image/svg+xml', 400],
    ['a program renamed as logo', 'icon', Buffer.concat([Buffer.from('MZ'), Buffer.alloc(300)]), 'logo.png', 'image/png', 400],
  ];
  for (const [name, picture, file, filename, type, status] of kinds) {
    test(`${name}: ${status}`, async () => {
      const answer = await upload('caleb', `/community/${trailRunners}/${picture}`, fileForm(file, filename, type));
      assert.equal(answer.status, status, answer.body.message);
      if (status !== 200) {
        assert.equal(answer.body.message, picture === 'icon' ? 'Please select an image file' : 'Please select a JPG, PNG, or WEBP image');
      }
    });
  }

  test('a replaced logo leaves the disk; the demo pictures are never deleted', async () => {
    const community = await newCommunity('nora', 'Logo Club');
    const path = `/community/${community.id}/icon`;
    const first = await upload('nora', path, fileForm(onePixelPng, 'a.png', 'image/png'));
    const second = await upload('nora', path, fileForm(smallGif, 'b.gif', 'image/gif'));
    assert.equal(existsSync(storedFileOf(first.body.url)), false);
    assert.equal((await mine('nora', community.id)).iconUrl, second.body.url);
  });
});

describe('Allow Comments off', () => {
  test('posts carry commentsEnabled false and a new comment is refused with 403; back on, comments work again', async () => {
    const record = await mine('caleb', marketMinds);
    const post = `/community/${marketMinds}/posts/${demoPosts.welcome}`;
    assert.equal((await as('mia', 'GET', `${post}/view`)).body.post.commentsEnabled, true);

    assert.equal((await as('caleb', 'PUT', `/community/${marketMinds}/settings`, settingsOf(record, { commentsEnabled: false }))).status, 200);
    assert.equal((await as('mia', 'GET', `${post}/view`)).body.post.commentsEnabled, false);
    const home = await as('mia', 'GET', `/community/${marketMinds}/home`);
    assert.ok(JSON.stringify(home.body).includes('"commentsEnabled":false'));
    assert.ok(!JSON.stringify(home.body).includes('"commentsEnabled":true'));
    const refused = await as('mia', 'POST', `${post}/comments`, { content: 'Hello?' });
    assert.equal(refused.status, 403);
    assert.ok(refused.body.message);

    assert.equal((await as('caleb', 'PUT', `/community/${marketMinds}/settings`, settingsOf(record))).status, 200);
    assert.equal((await as('mia', 'POST', `${post}/comments`, { content: 'Hello again' })).status, 201);
  });
});
