// The creator dashboard's queries against a large community: 10,000 members (joined over the last
// twelve months, most with a sign-in), 50,000 payments, 2,000 subscriptions and 500 posts, in a
// database of its own with the sandbox's schema (and a second community of the same size beside it,
// so that the indexes have to pick one community's rows). Reads the dashboard as the route does and
// reports the median, 95th percentile and slowest of the runs after a warm-up. Goal: under 50 ms.
// Run after a sandbox build (scripts/test-sandbox or `cd sandbox && npm run build`):
//   node bench/dashboard-query.mjs [--runs 50]
// It is a benchmark, not a test: scripts/test does not run it.
import { randomUUID } from 'node:crypto';
import { mkdtempSync, rmSync } from 'node:fs';
import { cpus, loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import { openDatabase } from '../sandbox/dist/src/db/database.js';
import { CommunityStore } from '../sandbox/dist/src/communities/community-store.js';
import { createCommunity } from '../sandbox/dist/src/communities/community-creation.js';
import { CommunityDashboardReader } from '../sandbox/dist/src/communities/community-dashboard.js';

const MEMBERS = 10_000;
const PAYMENTS = 50_000;
const SUBSCRIPTIONS = 2_000;
const POSTS = 500;
const GOAL_MS = 50;
const DAY_MS = 86_400_000;

const { values } = parseArgs({ options: { runs: { type: 'string', default: '50' } } });
const runs = Math.max(1, Number(values.runs) || 1);

const folder = mkdtempSync(join(tmpdir(), 'nestwick-dashboard-bench-'));
const db = openDatabase(join(folder, 'bench.db'));
const now = Date.now();
const at = (daysAgo) => new Date(now - daysAgo * DAY_MS).toISOString();

function seed() {
  const insertUser = db.prepare("INSERT INTO users (id, email, password_hash, first_name, last_name, created_at) VALUES (?, ?, 'x', ?, 'Bench', ?)");
  const owner = randomUUID();
  insertUser.run(owner, 'owner@bench.test', 'Owner', at(400));
  const communities = new CommunityStore(db);
  const ids = [0, 1].map((n) => createCommunity(db, communities, owner, { name: `Bench ${n}`, description: 'x'.repeat(100), category: 'Business' }));
  const insertMember = db.prepare('INSERT INTO memberships (community_id, user_id, role, joined_at) VALUES (?, ?, ?, ?)');
  const insertSession = db.prepare("INSERT INTO sessions (id, user_id, device_name, ip_address, created_at, last_active_at) VALUES (?, ?, 'Bench', '127.0.0.1', ?, ?)");
  const insertSubscription = db.prepare(
    `INSERT INTO subscriptions (id, user_id, community_id, billing_plan_id, billing_interval, amount, status, current_period_end, created_at, canceled_at)
     VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
  );
  const insertPayment = db.prepare("INSERT INTO payments (id, user_id, community_id, kind, subscription_id, amount, status, paid_at) VALUES (?, ?, ?, 'subscription', ?, ?, ?, ?)");
  const insertPost = db.prepare('INSERT INTO posts (id, community_id, title, content, is_free, view_count, published_at) VALUES (?, ?, ?, ?, 1, ?, ?)');
  db.transaction(() => {
    for (const communityId of ids) {
      const plan = randomUUID();
      db.prepare("INSERT INTO billing_plans (id, community_id, name, is_free, price_monthly, price_yearly, sort_order) VALUES (?, ?, 'Pro', 0, 19, 190, 1)").run(plan, communityId);
      const users = [];
      for (let i = 0; i < MEMBERS; i++) {
        const id = randomUUID();
        users.push(id);
        const joined = at((i * 365) / MEMBERS);
        insertUser.run(id, `${id}@bench.test`, `Member${i}`, joined);
        insertMember.run(communityId, id, i < SUBSCRIPTIONS ? 1 : 0, joined);
        if (i % 4 !== 0) insertSession.run(randomUUID(), id, joined, at((i * 7) % 90));
      }
      const subscriptionIds = [];
      for (let i = 0; i < SUBSCRIPTIONS; i++) {
        const id = randomUUID();
        subscriptionIds.push(id);
        const cancelled = i % 10 === 0;
        insertSubscription.run(id, users[i], communityId, plan, i % 5 === 0 ? 'year' : 'month', i % 5 === 0 ? 190 : 19, cancelled ? 'Canceled' : 'Active', at(-20), at(365 - (i % 365)), cancelled ? at(i % 60) : null);
      }
      for (let i = 0; i < PAYMENTS; i++) {
        const s = i % SUBSCRIPTIONS;
        insertPayment.run(randomUUID(), users[s], communityId, subscriptionIds[s], 19, i % 50 === 0 ? 'Refunded' : 'Paid', at((i * 365) / PAYMENTS));
      }
      for (let i = 0; i < POSTS; i++) insertPost.run(randomUUID(), communityId, `Post ${i}`, '', (i * 37) % 1000, at((i * 365) / POSTS));
    }
  })();
  db.exec('ANALYZE');
  return ids[0];
}

const seedStart = performance.now();
const communityId = seed();
const seedMs = performance.now() - seedStart;
const reader = new CommunityDashboardReader(db);
for (let i = 0; i < 5; i++) reader.read(communityId);
const times = [];
let dashboard;
for (let i = 0; i < runs; i++) {
  const start = performance.now();
  dashboard = reader.read(communityId);
  times.push(performance.now() - start);
}
times.sort((a, b) => a - b);
const pick = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))];
db.close();
rmSync(folder, { recursive: true, force: true });

console.log(`machine: ${cpus().length} cores, load ${loadavg().map((l) => l.toFixed(2)).join(' ')}`);
console.log(`seeded ${MEMBERS} members, ${PAYMENTS} payments, ${SUBSCRIPTIONS} subscriptions, ${POSTS} posts per community (x2) in ${(seedMs / 1000).toFixed(1)} s`);
console.log(`figures: ${dashboard.totalMembers} members, ${dashboard.paidMembers} paid, MRR $${dashboard.mrr}, lifetime $${dashboard.totalRevenue}, ${dashboard.recentActivity.length} activity entries`);
console.log(`dashboard read over ${runs} runs: median ${pick(0.5).toFixed(1)} ms, p95 ${pick(0.95).toFixed(1)} ms, max ${times.at(-1).toFixed(1)} ms (goal under ${GOAL_MS} ms)`);
if (pick(0.95) >= GOAL_MS) {
  console.log('dashboard-query: goal missed');
  process.exitCode = 1;
} else {
  console.log('dashboard-query: goal met');
}
