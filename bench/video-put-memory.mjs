// The sandbox's memory while a 400 MB video arrives: a post of Market Minds gets a one-time upload
// address from the video service stand-in, and a PUT streams 400 MB of bytes to it in 64 KiB pieces.
// The sandbox's resident memory (VmRSS from /proc) is sampled every 50 ms from before the PUT until
// its answer. Goal: the growth over the resting size stays under 64 MB, since the file is written to
// disk as it arrives.
// Run after a sandbox build and `npx tsc -p e2e/tsconfig.json` (scripts/test does both):
//   node bench/video-put-memory.mjs [--megabytes 400]
// It is a benchmark, not a test: scripts/test does not run it.
import { readFileSync } from 'node:fs';
import { parseArgs } from 'node:util';
import { startSandboxProcess, demoAccounts, demoPassword } from '../e2e/dist/harness/sandbox-process.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const GOAL_MB = 64;
const PIECE = 64 * 1024;

const { values } = parseArgs({ options: { megabytes: { type: 'string', default: '400' } } });
const total = Math.max(1, Number(values.megabytes) || 400) * 1_000_000;

function residentMb(pid) {
  const status = readFileSync(`/proc/${pid}/status`, 'utf8');
  const kb = Number(/VmRSS:\s+(\d+)/.exec(status)?.[1] ?? 0);
  return kb / 1024;
}

const sandbox = await startSandboxProcess({ SANDBOX_VIDEO_PROCESSING_MS: '600000' });
try {
  if (!sandbox.pid) throw new Error('the sandbox process has no id');
  const login = await sandbox.api('POST', '/auth/login', { email: demoAccounts.creator, password: demoPassword });
  const token = login.body.token;
  const created = await sandbox.api(
    'POST',
    `/community/${MARKET_MINDS}/posts`,
    { title: 'Big video', excerpt: '', content: '<p>x</p>', isFree: true, planIds: [], oneTimePurchasePrice: null, status: 0, scheduledPublishAt: null },
    token,
  );
  const postId = created.body.post.id;
  const address = await sandbox.api('POST', `/community/${MARKET_MINDS}/posts/${postId}/upload-url`, {}, token);
  const uploadUrl = address.body.uploadUrl;
  if (!uploadUrl) throw new Error(`no upload address: ${JSON.stringify(address.body)}`);

  // Let the sandbox settle after start-up before taking its resting size.
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const resting = residentMb(sandbox.pid);
  let peak = resting;
  const sampler = setInterval(() => (peak = Math.max(peak, residentMb(sandbox.pid))), 50);

  const piece = new Uint8Array(PIECE).fill(0x41);
  let sent = 0;
  const body = new ReadableStream({
    pull(controller) {
      if (sent >= total) {
        controller.close();
        return;
      }
      const size = Math.min(PIECE, total - sent);
      controller.enqueue(size === PIECE ? piece : piece.subarray(0, size));
      sent += size;
    },
  });
  const started = Date.now();
  const response = await fetch(uploadUrl, { method: 'PUT', body, duplex: 'half', headers: { 'content-type': 'video/mp4', 'content-length': String(total) } });
  const elapsed = Date.now() - started;
  clearInterval(sampler);
  peak = Math.max(peak, residentMb(sandbox.pid));
  const growth = peak - resting;
  console.log(`video PUT: ${(total / 1e6).toFixed(0)} MB in ${elapsed} ms, answer ${response.status}; sandbox memory resting ${resting.toFixed(1)} MB, peak ${peak.toFixed(1)} MB, growth ${growth.toFixed(1)} MB`);
  const met = response.ok && growth < GOAL_MB;
  console.log(`goal (growth under ${GOAL_MB} MB): ${met ? 'met' : 'missed'}`);
  process.exitCode = met ? 0 : 1;
} finally {
  await sandbox.stop();
}
