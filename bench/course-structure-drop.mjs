// Dragging lessons in a large course in Debian's Chromium at 1280x800 against the sandbox: a course of
// 20 sections with 15 lessons each (300 lessons) is opened in the course editor; the creator drags
// lessons between sections and within one, one drop at a time, with CDK's pointer-driven drag. A
// `longtask` observer records every task over 50 ms from the press to the settled drop (opening the
// page is reported apart), and every structure PUT is counted. Goal: no long task over 50 ms during a
// drop, and exactly one PUT per drop.
// Run after `scripts/setup`, a sandbox build and a client build (scripts/test does all three):
//   node bench/course-structure-drop.mjs [--runs 3] [--drops 6] [--sections 20] [--lessons 300] [--client client/dist/browser] [--cpu-slowdown N]
// It is a benchmark, not a test: scripts/test does not run it.
import { cpus, loadavg } from 'node:os';
import { resolve } from 'node:path';
import { parseArgs } from 'node:util';
import { startSandboxProcess, demoAccounts, demoPassword } from '../e2e/dist/harness/sandbox-process.js';
import { launchChromium } from '../e2e/dist/harness/chromium.js';
import { openSignedIn } from '../e2e/dist/harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const LONG_TASK_MS = 50;

const { values } = parseArgs({
  options: {
    runs: { type: 'string', default: '3' },
    drops: { type: 'string', default: '6' },
    sections: { type: 'string', default: '20' },
    lessons: { type: 'string', default: '300' },
    client: { type: 'string' },
    'cpu-slowdown': { type: 'string', default: '1' },
  },
});
const runs = Math.max(1, Number(values.runs) || 1);
const drops = Math.max(1, Number(values.drops) || 6);
const sectionCount = Math.max(2, Number(values.sections) || 20);
const lessonCount = Math.max(sectionCount, Number(values.lessons) || 300);
const cpuSlowdown = Math.max(1, Number(values['cpu-slowdown']) || 1);
const env = values.client ? { SANDBOX_CLIENT_DIR: resolve(values.client) } : {};

async function call(sandbox, method, path, body, token) {
  const answer = await sandbox.api(method, path, body, token);
  if (answer.status >= 300 || answer.body.success === false) throw new Error(`${method} ${path}: ${answer.status} ${JSON.stringify(answer.body).slice(0, 200)}`);
  return answer.body;
}

async function largeCourse(sandbox, token) {
  const base = `/community/${MARKET_MINDS}/courses`;
  const { course } = await call(sandbox, 'POST', base, { title: 'A very large course', description: '', isFree: true, planIds: [], oneTimePurchasePrice: null, status: 0 }, token);
  for (let s = 0; s < sectionCount; s++) {
    const { group } = await call(sandbox, 'POST', `${base}/${course.id}/groups`, { title: `Section ${s + 1}` }, token);
    const perSection = Math.floor(lessonCount / sectionCount) + (s < lessonCount % sectionCount ? 1 : 0);
    for (let l = 0; l < perSection; l++) {
      await call(sandbox, 'POST', `${base}/${course.id}/lessons`, { title: `Lesson ${s + 1}.${l + 1}`, content: '', status: 1, lessonGroupId: group.id }, token);
    }
  }
  return course.id;
}

/** Press on a handle, pass CDK's threshold, glide to the target and let go; resolves once the drop has settled. */
async function dragOnce(page, handle, target) {
  const from = await handle.boundingBox();
  await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2);
  await page.mouse.down();
  await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2 + 12, { steps: 4 });
  const to = await target.boundingBox();
  await page.mouse.move(to.x + to.width / 2, to.y + to.height / 2, { steps: 20 });
  await page.mouse.up();
  await page.waitForFunction(() => document.querySelectorAll('.cdk-drag-preview, .cdk-drag-animating').length === 0);
}

async function measure(sandbox, courseId) {
  const chromium = await launchChromium();
  try {
    const page = await chromium.context.newPage();
    await page.setViewportSize({ width: 1280, height: 800 });
    const cdp = await chromium.context.newCDPSession(page);
    if (cpuSlowdown > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
    await page.addInitScript(() => {
      const bench = (window.__dropBench = { phase: 'open', longTasks: [] });
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) bench.longTasks.push({ duration: entry.duration, phase: bench.phase });
      }).observe({ type: 'longtask', buffered: true });
    });
    let puts = 0;
    page.on('request', (request) => {
      if (request.method() === 'PUT' && request.url().endsWith(`/courses/${courseId}/reorder`)) puts++;
    });
    const opened = Date.now();
    await openSignedIn(page, sandbox, demoAccounts.creator, `/app/admin/courses/edit/${courseId}`);
    const rows = page.locator('app-course-lesson-row');
    await rows.nth(lessonCount - 1).waitFor({ timeout: 60_000 });
    const openMs = Date.now() - opened;
    await page.waitForTimeout(500);

    const perDrop = [];
    const sections = page.locator('app-course-structure-panel .section');
    for (let drop = 0; drop < drops; drop++) {
      await page.evaluate((n) => (window.__dropBench.phase = `drop-${n}`), drop);
      // Alternately into the next section and within the first one, near the top of the page.
      const source = sections.nth(0).locator('app-course-lesson-row').nth(0);
      const target = drop % 2 === 0 ? sections.nth(1).locator('app-course-lesson-row').nth(1) : sections.nth(0).locator('app-course-lesson-row').nth(2);
      const before = puts;
      const started = Date.now();
      await dragOnce(page, source.locator('.handle'), target);
      // The PUT of this drop goes out before the next one starts.
      for (let tries = 0; puts === before && tries < 50; tries++) await page.waitForTimeout(50);
      perDrop.push({ ms: Date.now() - started, puts: puts - before });
      await page.waitForTimeout(200);
    }
    await page.waitForTimeout(300);
    const { longTasks } = await page.evaluate(() => window.__dropBench);
    const dropping = longTasks.filter((task) => task.phase.startsWith('drop-')).map((task) => task.duration);
    const opening = longTasks.filter((task) => task.phase === 'open').map((task) => task.duration);
    return { openMs, perDrop, dropping, opening, puts };
  } finally {
    await chromium.close();
  }
}

const sandbox = await startSandboxProcess(env);
try {
  const login = await sandbox.api('POST', '/auth/login', { email: demoAccounts.creator, password: demoPassword });
  const token = login.body.token;
  const courseId = await largeCourse(sandbox, token);
  console.log(`course structure drops: ${sectionCount} sections, ${lessonCount} lessons, ${drops} drops per run, ${runs} run(s), CPU slowdown ${cpuSlowdown}x, ${cpus().length} cores, load ${loadavg()[0].toFixed(2)}`);
  let worst = 0;
  let putsMet = true;
  for (let run = 1; run <= runs; run++) {
    const result = await measure(sandbox, courseId);
    const longest = Math.max(0, ...result.dropping);
    worst = Math.max(worst, longest);
    const onePerDrop = result.perDrop.every((drop) => drop.puts === 1) && result.puts === drops;
    putsMet &&= onePerDrop;
    console.log(
      `run ${run}: opened in ${result.openMs} ms (long tasks while opening: ${result.opening.length}, longest ${Math.round(Math.max(0, ...result.opening))} ms); ` +
        `drops took ${result.perDrop.map((drop) => drop.ms).join(', ')} ms; PUTs per drop ${result.perDrop.map((drop) => drop.puts).join(', ')}; ` +
        `long tasks while dropping: ${result.dropping.length}, longest ${Math.round(longest)} ms`,
    );
  }
  const met = worst <= LONG_TASK_MS && putsMet;
  console.log(`goal (no long task over ${LONG_TASK_MS} ms during a drop, one PUT per drop): ${met ? 'met' : 'missed'} (worst ${Math.round(worst)} ms${putsMet ? '' : ', PUT count off'})`);
  process.exitCode = met ? 0 : 1;
} finally {
  await sandbox.stop();
}
