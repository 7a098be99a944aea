// The sandbox under load, on loopback only: 200 hub connections spread over 20 Market Minds rooms,
// 50 chat messages a second for 60 seconds sent through the REST API (round robin over the rooms),
// and at the same time REST reads of the feed and the notifications (10 a second each). Reports
// p50/p99 of the delivery latency (from the send's start until a connection in the message's room
// received it, every receiving connection counted) and of the REST latency of sends and reads.
// Goal: p99 delivery under 100 ms. It stops by itself; tests and the run command never wait on it.
// Run after `scripts/setup` and the sandbox and browser-test builds (scripts/test does them):
//   node bench/sandbox-load.mjs [--connections 200] [--rooms 20] [--rate 50] [--seconds 60] [--reads 10]
import { createRequire } from 'node:module';
import { cpus, loadavg } from 'node:os';
import { resolve } from 'node:path';
import { parseArgs } from 'node:util';
import { performance } from 'node:perf_hooks';
import { startSandboxProcess, demoAccounts, demoPassword } from '../e2e/dist/harness/sandbox-process.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const { values } = parseArgs({
  options: {
    connections: { type: 'string', default: '200' },
    rooms: { type: 'string', default: '20' },
    rate: { type: 'string', default: '50' },
    seconds: { type: 'string', default: '60' },
    reads: { type: 'string', default: '10' },
  },
});
const connectionCount = Number(values.connections);
const roomCount = Number(values.rooms);
const rate = Number(values.rate);
const seconds = Number(values.seconds);
const readRate = Number(values.reads);

const signalr = createRequire(resolve(import.meta.dirname, '../sandbox/package.json'))('@microsoft/signalr');

const percentile = (values, p) => {
  if (values.length === 0) return NaN;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
};
const summary = (name, values) =>
  `${name.padEnd(26)} n=${String(values.length).padStart(6)}  p50 ${percentile(values, 50).toFixed(1).padStart(6)} ms  p99 ${percentile(values, 99).toFixed(1).padStart(6)} ms  max ${Math.max(...values).toFixed(1).padStart(7)} ms`;

const sandbox = await startSandboxProcess({ SANDBOX_HUB_PING_MS: '15000' });
const connections = [];
try {
  const login = async (email) => {
    const answer = await sandbox.api('POST', '/auth/login', { email, password: demoPassword });
    if (answer.status !== 200) throw new Error(`sign-in of ${email}: ${answer.status}`);
    return answer.body.token ?? answer.body.accessToken;
  };
  const creatorToken = await login(demoAccounts.creator);
  const readerTokens = [await login(demoAccounts.member), await login(demoAccounts.payingMember)];

  // Rooms: the community's own rooms the owner can post in, topped up with new ones.
  const listed = await sandbox.api('GET', `/community/${MARKET_MINDS}/chatrooms`, undefined, creatorToken);
  const rooms = (listed.body.rooms ?? []).filter((room) => room.isActive !== false).map((room) => room.id);
  for (let n = rooms.length; n < roomCount; n++) {
    const made = await sandbox.api('POST', `/community/${MARKET_MINDS}/chatrooms`, { name: `load-${n}`, isActive: true, isAdminOnly: false, isFree: true, planIds: [] }, creatorToken);
    if (made.status >= 300) throw new Error(`creating a room: ${made.status} ${JSON.stringify(made.body)}`);
  }
  const relisted = await sandbox.api('GET', `/community/${MARKET_MINDS}/chatrooms`, undefined, creatorToken);
  const roomIds = (relisted.body.rooms ?? []).filter((room) => room.isActive !== false).map((room) => room.id).slice(0, roomCount);
  if (roomIds.length < roomCount) throw new Error(`only ${roomIds.length} rooms`);

  // Connections, each in one room, joined as the client joins (JoinCommunity, then JoinRoom).
  const sentAt = new Map();
  const delivery = [];
  let received = 0;
  for (let i = 0; i < connectionCount; i++) {
    const connection = new signalr.HubConnectionBuilder()
      .withUrl(`${sandbox.baseUrl}/hubs/chat`, { accessTokenFactory: () => creatorToken, transport: signalr.HttpTransportType.WebSockets })
      .configureLogging(signalr.LogLevel.None)
      .build();
    connection.on('ReceiveMessage', (message) => {
      const started = sentAt.get(message.content);
      if (started === undefined) return;
      received += 1;
      delivery.push(performance.now() - started);
    });
    await connection.start();
    await connection.invoke('JoinCommunity', MARKET_MINDS);
    await connection.invoke('JoinRoom', roomIds[i % roomIds.length]);
    connections.push(connection);
  }
  console.log(`${connections.length} connections in ${roomIds.length} rooms; ${rate} messages/s for ${seconds} s, ${readRate} feed and ${readRate} notification reads/s`);

  const sendLatency = [];
  const feedLatency = [];
  const notificationLatency = [];
  const failures = [];
  const pending = [];
  const timed = async (list, call) => {
    const started = performance.now();
    const answer = await call();
    list.push(performance.now() - started);
    if (answer.status >= 300) failures.push(answer.status);
  };

  const total = rate * seconds;
  const start = performance.now();
  let sent = 0;
  let reads = 0;
  // One tick a millisecond or so keeps both schedules steady without bursts.
  await new Promise((done) => {
    const tick = () => {
      const elapsed = performance.now() - start;
      while (sent < total && sent < (elapsed / 1000) * rate) {
        const content = `load ${sent} ${Math.random().toString(36).slice(2, 8)}`;
        const room = roomIds[sent % roomIds.length];
        sentAt.set(content, performance.now());
        pending.push(timed(sendLatency, () => sandbox.api('POST', `/community/${MARKET_MINDS}/chatrooms/${room}/messages`, { content }, creatorToken)));
        sent += 1;
      }
      while (reads < readRate * seconds && reads < (elapsed / 1000) * readRate) {
        const token = readerTokens[reads % readerTokens.length];
        pending.push(timed(feedLatency, () => sandbox.api('GET', '/feed?page=1&pageSize=20', undefined, token)));
        pending.push(timed(notificationLatency, () => sandbox.api('GET', '/notifications', undefined, token)));
        reads += 1;
      }
      if (sent >= total && reads >= readRate * seconds) done();
      else setTimeout(tick, 1);
    };
    tick();
  });
  await Promise.all(pending);
  // Late deliveries still count; anything not there after two seconds is reported as missing.
  const expected = total * (connectionCount / roomIds.length);
  const waitUntil = performance.now() + 2000;
  while (received < expected && performance.now() < waitUntil) await new Promise((done) => setTimeout(done, 50));

  console.log(`machine: ${cpus().length} cores, load average ${loadavg().map((v) => v.toFixed(1)).join(' ')}; ${new Date().toISOString().slice(0, 10)}`);
  console.log(summary('delivery (send to receive)', delivery));
  console.log(summary('REST send', sendLatency));
  console.log(summary('REST feed read', feedLatency));
  console.log(summary('REST notifications read', notificationLatency));
  console.log(`delivered ${received} of ${expected} (${(expected - received)} missing); ${failures.length} REST failures${failures.length ? ` (${[...new Set(failures)].join(', ')})` : ''}`);
  const p99 = percentile(delivery, 99);
  console.log(p99 < 100 && received === expected ? `goal met: p99 delivery ${p99.toFixed(1)} ms under 100 ms` : `goal missed: p99 delivery ${p99.toFixed(1)} ms (goal under 100 ms), ${expected - received} missing`);
} finally {
  await Promise.allSettled(connections.map((connection) => connection.stop()));
  await sandbox.stop();
}
