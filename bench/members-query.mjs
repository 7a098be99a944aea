// The creator's member list against a large community: 10,000 members (joined over the last twelve
// months, most with sign-ins, a fifth paying with a payment history, some admins and blocked ones),
// in a database of its own with the sandbox's schema and a second community of the same size beside
// it, so that the indexes have to pick one community's rows. Reads a page with the statistics as the
// route does (unfiltered, searched, and under each card's filter) and reports the median, 95th
// percentile and slowest after a warm-up (goal: under 50 ms). Then streams the community's CSV
// export into a slow reader while sampling the process's resident memory, and reports how far it
// rose above where it started: the export reads in batches, so it should stay flat.
// Run after a sandbox build (scripts/test-sandbox or `cd sandbox && npm run build`):
//   node bench/members-query.mjs [--runs 50]
// It is a benchmark, not a test: scripts/test does not run it.
import { randomUUID } from 'node:crypto';
import { mkdtempSync, rmSync } from 'node:fs';
import { cpus, loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { Writable } from 'node:stream';
import { pipeline } from 'node:stream/promises';
import { setTimeout as delay } from 'node:timers/promises';
import { parseArgs } from 'node:util';
import { openDatabase } from '../sandbox/dist/src/db/database.js';
import { CommunityStore } from '../sandbox/dist/src/communities/community-store.js';
import { createCommunity } from '../sandbox/dist/src/communities/community-creation.js';
import { MemberDirectory } from '../sandbox/dist/src/members/member-directory.js';
import { readMemberListQuery } from '../sandbox/dist/src/members/member-list-query.js';
import { membersCsv } from '../sandbox/dist/src/members/members-csv.js';

const MEMBERS = 10_000;
const PAYMENTS_PER_PAYER = 6;
const GOAL_MS = 50;
const DAY_MS = 86_400_000;

const { values } = parseArgs({ options: { runs: { type: 'string', default: '50' } } });
const runs = Math.max(1, Number(values.runs) || 1);

const folder = mkdtempSync(join(tmpdir(), 'nestwick-members-bench-'));
const db = openDatabase(join(folder, 'bench.db'));
const now = Date.now();
const at = (daysAgo) => new Date(now - daysAgo * DAY_MS).toISOString();

function seed() {
  const insertUser = db.prepare("INSERT INTO users (id, email, password_hash, first_name, last_name, created_at) VALUES (?, ?, 'x', ?, ?, ?)");
  const owner = randomUUID();
  insertUser.run(owner, 'owner@bench.test', 'Owner', 'Bench', at(400));
  const communities = new CommunityStore(db);
  const ids = [0, 1].map((n) => createCommunity(db, communities, owner, { name: `Bench ${n}`, description: 'x'.repeat(100), category: 'Business' }));
  const insertMember = db.prepare('INSERT INTO memberships (community_id, user_id, role, joined_at, billing_plan_id, blocked_at) VALUES (?, ?, ?, ?, ?, ?)');
  const insertSession = db.prepare("INSERT INTO sessions (id, user_id, device_name, ip_address, created_at, last_active_at) VALUES (?, ?, 'Bench', '127.0.0.1', ?, ?)");
  const insertPayment = db.prepare("INSERT INTO payments (id, user_id, community_id, kind, amount, status, paid_at) VALUES (?, ?, ?, 'subscription', 19, ?, ?)");
  db.transaction(() => {
    for (const communityId of ids) {
      const plan = randomUUID();
      db.prepare("INSERT INTO billing_plans (id, community_id, name, is_free, price_monthly, price_yearly, sort_order) VALUES (?, ?, 'Pro', 0, 19, 190, 1)").run(plan, communityId);
      for (let i = 0; i < MEMBERS; i++) {
        const id = randomUUID();
        const joined = at((i * 365) / MEMBERS);
        insertUser.run(id, `${id}@bench.test`, `Member${i}`, i % 3 === 0 ? 'Smith' : 'Jones', joined);
        const paying = i % 5 === 0;
        const role = paying ? 1 : i % 97 === 0 ? 2 : 0;
        insertMember.run(communityId, id, role, joined, paying ? plan : null, i % 53 === 0 && !paying ? at(1) : null);
        for (let s = 0; s < (i % 4); s++) insertSession.run(randomUUID(), id, at((i + s * 11) % 90), at((i + s * 11) % 90));
        if (paying) for (let p = 0; p < PAYMENTS_PER_PAYER; p++) insertPayment.run(randomUUID(), id, communityId, p === 0 && i % 10 === 0 ? 'Refunded' : 'Paid', at(p * 30));
      }
    }
  })();
  db.exec('ANALYZE');
  return ids[0];
}

const seedStart = performance.now();
const communityId = seed();
const seedMs = performance.now() - seedStart;
const directory = new MemberDirectory(db);

function readList(search) {
  const query = readMemberListQuery(communityId, search);
  const { rows, totalCount } = directory.page(query);
  return { rows, totalCount, stats: directory.stats(communityId) };
}

const cases = [
  ['first page', ''],
  ['search "smith"', 'search=smith'],
  ['search "%_"', 'search=%25_'],
  ['paid filter', 'statsFilter=paid'],
  ['new this month', 'statsFilter=newThisMonth'],
  ['blocked filter', 'isBlocked=true'],
  ['page 200 of 50', 'page=200&pageSize=50'],
];

console.log(`machine: ${cpus().length} cores, load ${loadavg().map((l) => l.toFixed(2)).join(' ')}`);
console.log(`seeded ${MEMBERS} members per community (x2) in ${(seedMs / 1000).toFixed(1)} s`);
let worstP95 = 0;
let stats;
for (const [name, search] of cases) {
  const params = new URLSearchParams(search);
  for (let i = 0; i < 5; i++) readList(params);
  const times = [];
  let answer;
  for (let i = 0; i < runs; i++) {
    const start = performance.now();
    answer = readList(params);
    times.push(performance.now() - start);
  }
  stats = answer.stats;
  times.sort((a, b) => a - b);
  const pick = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))];
  worstP95 = Math.max(worstP95, pick(0.95));
  console.log(
    `getMembers with stats, ${name.padEnd(16)} (${String(answer.totalCount).padStart(5)} match): median ${pick(0.5).toFixed(1)} ms, p95 ${pick(0.95).toFixed(1)} ms, max ${times.at(-1).toFixed(1)} ms`,
  );
}
console.log(`stats: ${JSON.stringify(stats)}`);

// The export into a reader that pauses after every 64 KiB, as a slow network would.
global.gc?.();
const rssStart = process.memoryUsage().rss;
let rssPeak = rssStart;
const sampler = setInterval(() => (rssPeak = Math.max(rssPeak, process.memoryUsage().rss)), 5);
let bytes = 0;
let rows = 0;
const exportStart = performance.now();
await pipeline(
  membersCsv(directory, communityId),
  new Writable({
    highWaterMark: 64 * 1024,
    write(chunk, _encoding, done) {
      const before = Math.floor(bytes / 65536);
      bytes += chunk.length;
      for (const byte of chunk) if (byte === 0x0a) rows++;
      if (Math.floor(bytes / 65536) > before) delay(5).then(() => done());
      else done();
    },
  }),
);
clearInterval(sampler);
const exportMs = performance.now() - exportStart;
db.close();
rmSync(folder, { recursive: true, force: true });
const mb = (n) => (n / 1024 / 1024).toFixed(1);
console.log(
  `CSV export: ${rows - 1} rows, ${mb(bytes)} MB in ${(exportMs / 1000).toFixed(2)} s; RSS ${mb(rssStart)} MB at the start, peak ${mb(rssPeak)} MB (+${mb(rssPeak - rssStart)} MB)`,
);
if (worstP95 >= GOAL_MS) {
  console.log(`members-query: goal missed (worst p95 ${worstP95.toFixed(1)} ms, goal under ${GOAL_MS} ms)`);
  process.exitCode = 1;
} else {
  console.log(`members-query: goal met (worst p95 ${worstP95.toFixed(1)} ms, goal under ${GOAL_MS} ms)`);
}
