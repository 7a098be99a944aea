import assert from 'node:assert/strict';
import { X509Certificate } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { loadStandInCertificate } from '../src/checkout/stand-in-certificate.js';
import { readSettings } from '../src/config/settings.js';
import { demoCommunities, demoContent, demoPlans, demoPosts, demoSubscriptions } from '../src/db/demo-ids.js';
import { standInClient } from './support/checkout-stand-in-client.js';
import { demoPeople } from './support/demo-people.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const people = { mia: demo.member, olive: demo.operator, priya: 'priya@nestwick.test', sam: 'sam@nestwick.test', pending: 'pending@nestwick.test' };
type Person = keyof typeof people;
const { session } = demoPeople(() => box, people);
const standIn = standInClient(() => box);
const { marketMinds, pixelForge, trailRunners, homeKitchen } = demoCommunities;
const desktopOrigin = 'nestwick-app://nestwick.localhost';

interface Started {
  url: string;
  id: string;
}

async function startCheckout(person: Person, path: string, body: Record<string, unknown>, origin?: string): Promise<Started> {
  const { token } = await session(person);
  const answer = await box.api('POST', path, { token, body, headers: origin ? { origin } : {} });
  assert.equal(answer.status, 200, answer.body.message);
  const url: string = answer.body.checkoutUrl;
  const id = /\/pay\/(cs_[0-9a-f]{32})$/.exec(url)?.[1];
  assert.ok(id, url);
  return { url, id };
}

const planCheckout = (person: Person, communityId: string, planId: string, interval = 'month', extra: Record<string, unknown> = {}, origin?: string) =>
  startCheckout(person, `/stripe/checkout/${communityId}`, { billingPlanId: planId, billingInterval: interval, ...extra }, origin);

/** Everything paying could change, to show that refused attempts change nothing. */
function snapshot(): unknown {
  const { db } = box.sandbox.services;
  return ['memberships', 'subscriptions', 'payments', 'product_purchases', 'content_purchases', 'checkout_sessions'].map((table) =>
    db.prepare(`SELECT * FROM ${table} ORDER BY 1, 2`).all(),
  );
}

function membership(userId: string, communityId: string): Record<string, any> | undefined {
  return box.sandbox.services.db.prepare('SELECT * FROM memberships WHERE user_id = ? AND community_id = ?').get(userId, communityId) as Record<string, any> | undefined;
}

const liveSubscription = (userId: string, communityId: string) =>
  box.sandbox.services.db.prepare("SELECT * FROM subscriptions WHERE user_id = ? AND community_id = ? AND status <> 'Canceled'").get(userId, communityId) as Record<string, any> | undefined;

const paymentsOfSession = (sessionId: string) =>
  box.sandbox.services.db.prepare('SELECT * FROM payments WHERE checkout_session_id = ?').all(sessionId) as Record<string, any>[];

const homeAddress = (communityId: string, result: string) => `${box.sandbox.services.settings.publicUrl}/app/community/${communityId}?${result}`;

describe('the checkout stand-in', () => {
  test('serves HTTPS for the checkout host with the certificate it made, on the port the addresses name', async () => {
    const { port, origin, certFile, spkiSha256 } = box.sandbox.checkoutStandIn;
    assert.equal(origin, `https://checkout.pay.localhost:${port}`);
    const certificate = new X509Certificate(readFileSync(certFile));
    assert.ok(certificate.checkHost('checkout.pay.localhost'));
    const told = await box.api('GET', '/test-control/checkout-stand-in');
    assert.deepEqual([told.body.port, told.body.origin, told.body.spkiSha256], [port, origin, spkiSha256]);
    assert.match(spkiSha256, /^[A-Za-z0-9+/]{43}=$/);
    const started = await planCheckout('mia', marketMinds, demoPlans.proInvestor);
    assert.ok(started.url.startsWith(`${origin}/pay/`));
    assert.equal((await standIn('GET', started.url)).status, 200);
  });

  test('the certificate is made once and kept; given files are used as they are', () => {
    const folder = mkdtempSync(join(tmpdir(), 'nestwick-stand-in-cert-'));
    try {
      const [cert, key] = [join(folder, 'data', 'c.crt'), join(folder, 'data', 'c.key')];
      const made = loadStandInCertificate(cert, key, true);
      assert.equal(statSync(key).mode & 0o077, 0, 'the key is readable by its owner only');
      assert.equal(loadStandInCertificate(cert, key, true).spkiSha256, made.spkiSha256, 'kept, not made again');
      assert.equal(loadStandInCertificate(cert, key, false).spkiSha256, made.spkiSha256);
      assert.throws(() => loadStandInCertificate(join(folder, 'none.crt'), join(folder, 'none.key'), false));
      const settings = readSettings({ SANDBOX_DB_PATH: join(folder, 'db', 'x.db'), SANDBOX_CHECKOUT_PORT: '0' }).checkout;
      assert.deepEqual(settings, { port: 0, certFile: join(folder, 'db', 'checkout-stand-in.crt'), keyFile: join(folder, 'db', 'checkout-stand-in.key'), createCertificate: true });
      assert.equal(readSettings({}).checkout.port, 5444);
      assert.throws(() => readSettings({ SANDBOX_CHECKOUT_CERT: cert }), /together/);
      assert.throws(() => readSettings({ SANDBOX_CHECKOUT_PORT: '70000' }));
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  });

  test('the page names what is bought, its price and trial, and offers Pay and Cancel as plain form posts', async () => {
    const trial = await planCheckout('mia', marketMinds, demoPlans.proInvestor, 'year');
    const page = await standIn('GET', trial.url);
    assert.equal(page.status, 200);
    assert.match(page.headers['content-type'] as string, /^text\/html/);
    for (const text of ['<title>Sandbox checkout — no real payment</title>', 'Market Minds', 'Pro Investor', '$190.00 / year', '7-day free trial']) {
      assert.ok(page.body.includes(text), text);
    }
    assert.ok(page.body.includes(`<form method="post" action="/pay/${trial.id}/confirm"><button type="submit" class="primary">Pay</button></form>`));
    assert.ok(page.body.includes(`<form method="post" action="/pay/${trial.id}/cancel"><button type="submit" class="secondary">Cancel</button></form>`));
    assert.ok(!/<script|\son\w+=/i.test(page.body), 'no script of any kind');
    const policy = page.headers['content-security-policy'] as string;
    assert.match(policy, /default-src 'none'/);
    assert.ok(!policy.includes('script-src') && !policy.includes('unsafe-inline'), policy);
    assert.match(policy, /form-action 'self' http:\/\/127\.0\.0\.1:\d+/, 'the return address may be reached after the form post');

    const noTrial = await planCheckout('mia', trailRunners, demoPlans.trailElite);
    const plain = await standIn('GET', noTrial.url);
    assert.ok(plain.body.includes('$19.00 / month') && plain.body.includes('<dt>Trial</dt><dd>None</dd>'));
    const product = await startCheckout('priya', `/stripe/checkout/${trailRunners}/product`, { productId: demoContent.trainingPlan });
    const productPage = await standIn('GET', product.url);
    assert.ok(productPage.body.includes('12-Week Trail Training Plan') && productPage.body.includes('$12.00') && !productPage.body.includes('Trial'));
  });

  test('names are written as text, never as markup', async () => {
    box.sandbox.services.db.prepare('UPDATE billing_plans SET name = ? WHERE id = ?').run('<img src=x onerror=alert(1)> & Co', demoPlans.kitchenClub);
    const started = await planCheckout('pending', homeKitchen, demoPlans.kitchenClub);
    const page = await standIn('GET', started.url);
    assert.ok(page.body.includes('&#60;img src=x onerror=alert(1)&#62; &#38; Co'));
    assert.ok(!page.body.includes('<img'));
  });

  test('Pay on a trial makes a trialing subscription and a paying member on the plan with the referral code, no payment; paying again changes nothing', async () => {
    const mia = await session('mia');
    const started = await planCheckout('mia', marketMinds, demoPlans.proInvestor, 'month', { referralCode: 'SAM-2024' });
    const paid = await standIn('POST', `/pay/${started.id}/confirm`, { origin: box.sandbox.checkoutStandIn.origin });
    assert.equal(paid.status, 303);
    assert.equal(paid.headers.location, homeAddress(marketMinds, 'checkout=success'));
    const subscription = liveSubscription(mia.userId, marketMinds)!;
    assert.deepEqual(
      [subscription.billing_plan_id, subscription.status, subscription.is_trialing, subscription.billing_interval, subscription.amount, subscription.checkout_session_id],
      [demoPlans.proInvestor, 'Active', 1, 'month', 19, started.id],
    );
    const trialDays = (Date.parse(subscription.trial_end) - Date.parse(subscription.created_at)) / 86_400_000;
    assert.equal(trialDays, 7);
    assert.equal(subscription.current_period_end, subscription.trial_end, 'the first charge is at the end of the trial');
    assert.deepEqual(paymentsOfSession(started.id), [], 'nothing is charged during a trial');
    const member = membership(mia.userId, marketMinds)!;
    assert.deepEqual([member.role, member.billing_plan_id, member.has_used_trial, member.referral_code], [1, demoPlans.proInvestor, 1, 'SAM-2024']);

    const before = snapshot();
    const again = await standIn('POST', `/pay/${started.id}/confirm`);
    assert.equal(again.status, 409);
    assert.ok(again.body.includes('This checkout is already paid'));
    assert.ok(again.body.includes(`href="${homeAddress(marketMinds, 'checkout=success')}">Continue</a>`), 'the way back is still there');
    assert.equal((await standIn('GET', started.url)).status, 409, 'the page says so too');
    assert.equal((await box.api('POST', `/test-control/checkout-sessions/${started.id}/complete`, { body: {} })).status, 409);
    assert.deepEqual(snapshot(), before);
  });

  test('Pay without a trial adds a member, charges the first period and records the payment', async () => {
    const olive = await session('olive');
    assert.equal(membership(olive.userId, trailRunners), undefined);
    const started = await planCheckout('olive', trailRunners, demoPlans.trailElite, 'year');
    assert.equal((await standIn('POST', `/pay/${started.id}/confirm`)).status, 303);
    const member = membership(olive.userId, trailRunners)!;
    assert.deepEqual([member.role, member.billing_plan_id, member.has_used_trial, member.referral_code], [1, demoPlans.trailElite, 0, null]);
    const subscription = liveSubscription(olive.userId, trailRunners)!;
    assert.deepEqual([subscription.is_trialing, subscription.trial_end, subscription.billing_interval, subscription.amount], [0, null, 'year', 190]);
    const year = Date.parse(subscription.current_period_end) - Date.parse(subscription.created_at);
    assert.ok(year >= 365 * 86_400_000 && year <= 366 * 86_400_000);
    assert.deepEqual(paymentsOfSession(started.id).map((p) => [p.kind, p.amount, p.status, p.subscription_id]), [['subscription', 190, 'Paid', subscription.id]]);
  });

  test('a plan bought while another of the community runs replaces it', async () => {
    const mia = await session('mia');
    const started = await planCheckout('mia', trailRunners, demoPlans.trailElite);
    assert.equal((await standIn('POST', `/pay/${started.id}/confirm`)).status, 303);
    const rows = box.sandbox.services.db
      .prepare('SELECT id, billing_plan_id, status FROM subscriptions WHERE user_id = ? AND community_id = ? ORDER BY created_at')
      .all(mia.userId, trailRunners) as Record<string, string>[];
    assert.deepEqual(rows.map((r) => [r.billing_plan_id, r.status]), [[demoPlans.clubMember, 'Canceled'], [demoPlans.trailElite, 'Active']]);
    assert.equal(rows[0]!.id, demoSubscriptions.miaClubMember);
    assert.equal(membership(mia.userId, trailRunners)!.billing_plan_id, demoPlans.trailElite);
  });

  test('a member who became staff meanwhile keeps the role, and a code they joined with is kept', async () => {
    const priya = await session('priya');
    const { db } = box.sandbox.services;
    db.prepare("UPDATE memberships SET referral_code = 'FIRST' WHERE user_id = ? AND community_id = ?").run(priya.userId, trailRunners);
    const started = await planCheckout('priya', trailRunners, demoPlans.clubMember, 'month', { referralCode: 'SECOND' });
    db.prepare('UPDATE memberships SET role = 2 WHERE user_id = ? AND community_id = ?').run(priya.userId, trailRunners);
    assert.equal((await standIn('POST', `/pay/${started.id}/confirm`)).status, 303);
    const member = membership(priya.userId, trailRunners)!;
    assert.deepEqual([member.role, member.billing_plan_id, member.referral_code], [2, null, 'FIRST']);
  });

  test('a product bought on the page is the buyer\'s, with its payment', async () => {
    const sam = await session('sam');
    const started = await startCheckout('sam', `/stripe/checkout/${pixelForge}/product`, { productId: demoContent.starterSpritePack });
    const paid = await standIn('POST', `/pay/${started.id}/confirm`);
    assert.equal(paid.headers.location, homeAddress(pixelForge, 'product_checkout=success'));
    assert.ok(box.sandbox.services.purchases.hasProduct(sam.userId, demoContent.starterSpritePack));
    assert.deepEqual(paymentsOfSession(started.id).map((p) => [p.kind, p.product_id, p.amount]), [['product', demoContent.starterSpritePack, 12.5]]);
  });

  test('a single piece of content bought on the page opens for its buyer, with its payment', async () => {
    const pending = await session('pending');
    const started = await startCheckout('pending', `/stripe/checkout/${marketMinds}/content`, { contentType: 'post', contentId: demoPosts.proDeepDive });
    assert.equal((await standIn('POST', `/pay/${started.id}/confirm`)).headers.location, homeAddress(marketMinds, 'content_checkout=success'));
    assert.ok(box.sandbox.services.purchases.hasContent(pending.userId, 'post', demoPosts.proDeepDive));
    assert.deepEqual(paymentsOfSession(started.id).map((p) => [p.kind, p.content_type, p.content_id, p.amount]), [['content', 'post', demoPosts.proDeepDive, 4.99]]);
  });

  test('Cancel leads back with the cancel result; the session can no longer be paid, and nothing was bought', async () => {
    const mia = await session('mia');
    const started = await startCheckout('mia', `/stripe/checkout/${trailRunners}/product`, { productId: demoContent.trainingPlan });
    const before = snapshot();
    const canceled = await standIn('POST', `/pay/${started.id}/cancel`);
    assert.equal(canceled.status, 303);
    assert.equal(canceled.headers.location, homeAddress(trailRunners, 'product_checkout=cancel'));
    const page = await standIn('GET', started.url);
    assert.equal(page.status, 410);
    assert.ok(page.body.includes('This checkout was canceled'));
    const afterCancel = snapshot();
    assert.equal((await standIn('POST', `/pay/${started.id}/confirm`)).status, 410);
    assert.equal((await standIn('POST', `/pay/${started.id}/cancel`)).status, 410);
    assert.equal((await box.api('POST', `/test-control/checkout-sessions/${started.id}/complete`, { body: {} })).status, 409);
    assert.deepEqual(snapshot(), afterCancel);
    assert.equal(box.sandbox.services.purchases.hasProduct(mia.userId, demoContent.trainingPlan), false);
    assert.notDeepEqual(before, afterCancel, 'only the session itself changed');
  });

  test('a session older than 30 minutes has expired: the page says so and paying changes nothing', async () => {
    const started = await planCheckout('pending', marketMinds, demoPlans.proInvestor);
    const { db } = box.sandbox.services;
    const row = db.prepare('SELECT created_at, expires_at FROM checkout_sessions WHERE id = ?').get(started.id) as { created_at: string; expires_at: string };
    assert.equal(Date.parse(row.expires_at) - Date.parse(row.created_at), 30 * 60_000);
    db.prepare('UPDATE checkout_sessions SET expires_at = ? WHERE id = ?').run(new Date(Date.now() - 1000).toISOString(), started.id);
    const before = snapshot();
    const page = await standIn('GET', started.url);
    assert.deepEqual([page.status, page.body.includes('This checkout has expired')], [410, true]);
    assert.equal((await standIn('POST', `/pay/${started.id}/confirm`)).status, 410);
    assert.equal((await box.api('POST', `/test-control/checkout-sessions/${started.id}/complete`, { body: {} })).status, 410);
    assert.deepEqual(snapshot(), before);
  });

  const strangers: [string, string, number][] = [
    ['an unknown session', '/pay/cs_00000000000000000000000000000000', 404],
    ['a tampered id', '/pay/cs_%27%20OR%201%3D1', 404],
    ['a malformed escape', '/pay/%E0%A4%A', 404],
    ['a page that does not exist', '/admin', 404],
    ['the return page of an unknown session', '/return/cs_nothing', 404],
  ];
  for (const [name, path, status] of strangers) {
    test(`${name} is ${status}`, async () => {
      const before = snapshot();
      const page = await standIn('GET', path);
      assert.equal(page.status, status);
      assert.equal((await standIn('POST', `${path}/confirm`)).status, 404);
      assert.deepEqual(snapshot(), before);
    });
  }

  test('a form sent from another site can neither pay nor cancel', async () => {
    const started = await planCheckout('pending', marketMinds, demoPlans.proInvestor);
    const before = snapshot();
    for (const origin of ['https://evil.test', 'null', 'http://checkout.pay.localhost']) {
      assert.equal((await standIn('POST', `/pay/${started.id}/confirm`, { origin })).status, 403, origin);
      assert.equal((await standIn('POST', `/pay/${started.id}/cancel`, { origin })).status, 403, origin);
    }
    assert.deepEqual(snapshot(), before);
    assert.equal((await standIn('GET', `/pay/${started.id}/confirm`)).status, 405);
    assert.equal((await standIn('DELETE', started.url)).status, 405);
  });
});

describe('return addresses', () => {
  const cases: { name: string; origin?: string; expected: (communityId: string, result: string) => string }[] = [
    { name: 'the sandbox-served client', origin: 'http://127.0.0.1:5080', expected: (id, result) => `http://127.0.0.1:5080/app/community/${id}?${result}` },
    { name: 'a development server on localhost', origin: 'http://localhost:4200', expected: (id, result) => `http://localhost:4200/app/community/${id}?${result}` },
    { name: 'a page on IPv6 loopback', origin: 'http://[::1]:8080', expected: (id, result) => `http://[::1]:8080/app/community/${id}?${result}` },
    { name: 'a foreign site', origin: 'https://evil.test', expected: (id, result) => homeAddress(id, result) },
    { name: 'a look-alike of loopback', origin: 'http://127.0.0.1.evil.test', expected: (id, result) => homeAddress(id, result) },
    { name: 'no origin at all', expected: (id, result) => homeAddress(id, result) },
  ];
  for (const c of cases) {
    test(`${c.name}: ${c.origin ?? 'none'}`, async () => {
      const started = await planCheckout('sam', trailRunners, demoPlans.clubMember, 'month', { successUrl: 'https://evil.test/ok', cancelUrl: 'https://evil.test/no' }, c.origin);
      const row = box.sandbox.services.db.prepare('SELECT success_url, cancel_url FROM checkout_sessions WHERE id = ?').get(started.id) as Record<string, string>;
      assert.deepEqual([row.success_url, row.cancel_url], [c.expected(trailRunners, 'checkout=success'), c.expected(trailRunners, 'checkout=cancel')]);
    });
  }

  test('each kind brings back its own result parameter', async () => {
    const origin = 'http://127.0.0.1:5080';
    const product = await startCheckout('sam', `/stripe/checkout/${trailRunners}/product`, { productId: demoContent.trainingPlan }, origin);
    const content = await startCheckout('mia', `/stripe/checkout/${marketMinds}/content`, { contentType: 'post', contentId: demoPosts.proDeepDive }, origin);
    const urls = (id: string) => box.sandbox.services.db.prepare('SELECT success_url, cancel_url FROM checkout_sessions WHERE id = ?').get(id);
    assert.deepEqual(urls(product.id), {
      success_url: `${origin}/app/community/${trailRunners}?product_checkout=success`,
      cancel_url: `${origin}/app/community/${trailRunners}?product_checkout=cancel`,
    });
    assert.deepEqual(urls(content.id), {
      success_url: `${origin}/app/community/${marketMinds}?content_checkout=success`,
      cancel_url: `${origin}/app/community/${marketMinds}?content_checkout=cancel`,
    });
  });

  test('the desktop app comes back through the stand-in\'s page, which links into the app', async () => {
    const sam = await session('sam');
    const started = await planCheckout('sam', trailRunners, demoPlans.trailElite, 'month', {}, desktopOrigin);
    const returnUrl = `${box.sandbox.checkoutStandIn.origin}/return/${started.id}`;
    const unfinished = await standIn('GET', returnUrl);
    assert.equal(unfinished.status, 409);
    assert.ok(!unfinished.body.includes('nestwick://'), 'no way back before paying');
    const paid = await standIn('POST', `/pay/${started.id}/confirm`);
    assert.deepEqual([paid.status, paid.headers.location], [303, returnUrl]);
    const page = await standIn('GET', returnUrl);
    assert.equal(page.status, 200);
    assert.ok(page.body.includes(`<a class="link primary" href="nestwick://app/community/${trailRunners}?checkout=success">Return to Nestwick</a>`));
    assert.equal(membership(sam.userId, trailRunners)?.role, 1);

    const canceled = await startCheckout('sam', `/stripe/checkout/${trailRunners}/product`, { productId: demoContent.trainingPlan }, desktopOrigin);
    await standIn('POST', `/pay/${canceled.id}/cancel`);
    const back = await standIn('GET', `/return/${canceled.id}`);
    assert.ok(back.body.includes(`href="nestwick://app/community/${trailRunners}?product_checkout=cancel">Return to Nestwick</a>`));
  });
});
