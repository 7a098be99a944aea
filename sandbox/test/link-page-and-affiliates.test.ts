import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { demoAffiliatePayouts, demoCommunities } from '../src/db/demo-ids.js';
import { isLinkPageAddress } from '../src/link-pages/link-page-input.js';
import { demoPeople } from './support/demo-people.js';
import { startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const { as } = demoPeople(() => box, { caleb: 'creator@nestwick.test', mia: 'member@nestwick.test', nora: 'nora@nestwick.test', sam: 'sam@nestwick.test' });
const { marketMinds, pixelForge, trailRunners } = demoCommunities;
const linkTree = (communityId: string = marketMinds) => `/community/${communityId}/linktree`;
const programme = (rest: string, communityId: string = marketMinds) => `/affiliate/${communityId}/${rest}`;
const page = (links: unknown[], extra: Record<string, unknown> = {}) => ({ isEnabled: true, communityLinkText: 'Join us', backgroundColor: '#1a1a2e', links, ...extra });
const link = (n: number, url = `https://example.com/${n}`) => ({ title: `Link ${n}`, url, sortOrder: n });

describe('link page', () => {
  test('addresses: http, https and mailto only, disguised schemes included', () => {
    const cases: [string, boolean][] = [
      ['https://example.com/a', true],
      ['http://example.com', true],
      ['mailto:caleb@example.com', true],
      ['javascript:alert(1)', false],
      ['java\tscript:alert(1)', false],
      [' JAVASCRIPT:alert(1)', false],
      ['data:text/html,<script>alert(1)</script>', false],
      ['example.com', false],
      ['mailto:', false],
      ['https://', false],
    ];
    for (const [address, ok] of cases) assert.equal(isLinkPageAddress(address), ok, address);
  });

  test('the demo page: three links and a stored javascript one; public read carries the community; unknown, off and others refused', async () => {
    const stored = (await as('caleb', 'GET', linkTree())).body.linkTree;
    assert.deepEqual(stored.links.map((entry: { url: string }) => entry.url.split(':')[0]), ['https', 'https', 'mailto', 'javascript']);
    const open = await box.api('GET', '/linktree/market-minds');
    assert.equal(open.status, 200);
    assert.deepEqual([open.body.linkTree.communityName, open.body.linkTree.communitySlug, open.body.linkTree.backgroundColor], ['Market Minds', 'market-minds', '#0c4a6e']);
    assert.equal((await box.api('GET', '/linktree/nope')).status, 404);
    const pixel = await box.api('GET', '/linktree/pixel-forge');
    assert.deepEqual([pixel.status, pixel.body.linkTree.links, pixel.body.linkTree.communityLinkText], [200, [], 'Join My Community'], 'a page never saved has the defaults');
    assert.equal((await as('caleb', 'PUT', linkTree(pixelForge), page([], { isEnabled: false }))).status, 200);
    assert.equal((await box.api('GET', '/linktree/pixel-forge')).status, 404, 'switched off');
    assert.equal((await as('mia', 'GET', linkTree())).status, 403);
    assert.equal((await box.api('GET', linkTree())).status, 401);
    assert.equal((await as('nora', 'PUT', linkTree(), page([]))).status, 403);
  });

  test('bad pages are refused whole, naming the link; a good one is stored in order', async () => {
    const cases: [Record<string, unknown>, string][] = [
      [page([link(1), link(2, 'javascript:alert(1)')]), 'Link 2 ("Link 2"): the address must start with http://, https:// or mailto:'],
      [page([{ title: '', url: 'https://example.com', sortOrder: 0 }]), 'Link 1: the title must be 1 to 100 characters'],
      [page([{ title: 'x'.repeat(101), url: 'https://example.com', sortOrder: 0 }]), 'Link 1: the title must be 1 to 100 characters'],
      [page(Array.from({ length: 51 }, (_, n) => link(n))), 'A link page holds at most 50 links'],
      [page([], { backgroundColor: '#zzzzzz' }), 'Background color must be "#" followed by six hexadecimal digits'],
      [page([], { backgroundColor: 'red' }), 'Background color must be "#" followed by six hexadecimal digits'],
    ];
    for (const [body, message] of cases) {
      const answer = await as('caleb', 'PUT', linkTree(pixelForge), body);
      assert.deepEqual([answer.status, answer.body.message], [400, message]);
    }
    const fifty = await as('caleb', 'PUT', linkTree(pixelForge), page(Array.from({ length: 50 }, (_, n) => link(49 - n))));
    assert.equal(fifty.status, 200);
    const saved = (await as('caleb', 'GET', linkTree(pixelForge))).body.linkTree;
    assert.deepEqual([saved.links.length, saved.links[0].sortOrder, saved.links[49].sortOrder], [50, 0, 49]);
  });
});

describe('affiliate programme', () => {
  test('settings are checked and kept; the figures come from the referral ledger', async () => {
    const settings = (await as('caleb', 'GET', programme('settings'))).body.settings;
    assert.deepEqual(settings, { affiliateEnabled: true, commissionPercent: 20, cookieDurationDays: 30, recurringCommissions: false });
    for (const [body, message] of [
      [{ ...settings, commissionPercent: 51 }, 'Commission percentage must be a whole number from 1 to 50 %'],
      [{ ...settings, commissionPercent: 0 }, 'Commission percentage must be a whole number from 1 to 50 %'],
      [{ ...settings, cookieDurationDays: 366 }, 'Cookie duration must be a whole number from 1 to 365 days'],
      [{ ...settings, affiliateEnabled: 'yes' }, 'affiliateEnabled must be true or false'],
    ] as const) {
      const answer = await as('caleb', 'PUT', programme('settings'), body);
      assert.deepEqual([answer.status, answer.body.message], [400, message]);
    }
    assert.equal((await as('caleb', 'PUT', programme('settings'), { ...settings, commissionPercent: 25, cookieDurationDays: 60, recurringCommissions: true })).status, 200);
    assert.deepEqual((await as('caleb', 'GET', programme('settings'))).body.settings, { affiliateEnabled: true, commissionPercent: 25, cookieDurationDays: 60, recurringCommissions: true });

    const affiliates = (await as('caleb', 'GET', programme('affiliates'))).body.affiliates;
    const mia = affiliates.find((entry: { memberName: string }) => entry.memberName.startsWith('Mia'));
    assert.deepEqual([mia.referralCount, mia.conversionCount, mia.totalEarned, mia.availableAmount, mia.paidAmount], [5, 2, 45.6, 38, 3.8]);
    const overview = (await as('caleb', 'GET', programme('overview'))).body.overview;
    assert.deepEqual(overview, { totalAffiliates: 2, totalReferrals: 5, totalCommissions: 49.4, pendingPayouts: 3.8 });
  });

  test('only a requested payout is decided: approve pays it, reject gives the amount back', async () => {
    const payouts = (await as('caleb', 'GET', programme('payouts'))).body.payouts;
    assert.deepEqual(payouts.map((entry: { status: string }) => entry.status).sort(), ['paid', 'rejected', 'requested']);
    assert.equal((await as('caleb', 'POST', programme(`payouts/${demoAffiliatePayouts.miaPaid}/process`), { approve: true })).status, 409);
    assert.equal((await as('caleb', 'POST', programme(`payouts/${demoAffiliatePayouts.miaRejected}/process`), { approve: true })).status, 409);
    assert.equal((await as('nora', 'POST', programme(`payouts/${demoAffiliatePayouts.samRequested}/process`, trailRunners), { approve: true })).status, 404);
    assert.equal((await as('mia', 'POST', programme(`payouts/${demoAffiliatePayouts.samRequested}/process`), { approve: true })).status, 403);

    const request = await as('mia', 'POST', programme('request-payout'), { amount: 10 });
    assert.equal(request.status, 200);
    const mine = (await as('caleb', 'GET', programme('payouts'))).body.payouts.find((entry: { amount: number; status: string }) => entry.amount === 10);
    assert.equal(mine.status, 'requested');
    assert.equal((await as('mia', 'GET', programme('my-stats'))).body.stats.availableEarnings, 28);
    assert.equal((await as('caleb', 'POST', programme(`payouts/${mine.id}/process`), { approve: false })).status, 200);
    assert.equal((await as('mia', 'GET', programme('my-stats'))).body.stats.availableEarnings, 38, 'a rejection gives the amount back');

    assert.equal((await as('caleb', 'POST', programme(`payouts/${demoAffiliatePayouts.samRequested}/process`), { approve: true })).status, 200);
    const paid = (await as('caleb', 'GET', programme('payouts'))).body.payouts.find((entry: { id: string }) => entry.id === demoAffiliatePayouts.samRequested);
    assert.equal(paid.status, 'paid');
    assert.ok(paid.paidAt);
    assert.equal((await as('caleb', 'POST', programme(`payouts/${demoAffiliatePayouts.samRequested}/process`), { approve: false })).status, 409, 'decided once');
    assert.equal((await as('sam', 'GET', programme('my-stats'))).body.stats.availableEarnings, 0);
  });
});
