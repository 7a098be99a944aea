// The page side of bench/long-session.mjs, run at the start of the app's document in the desktop
// host (NESTWICK_BENCHMARK_SCRIPT) and in Chromium (an init script), so both are driven alike:
// it turns on the debug build's leak counters, watches for long tasks, signs in, opens the first
// community and then walks the plan's rooms and communities, opening and closing the bell at
// every stop. It reports on the console, one line each: "[long-session] <kind> <json>".
// The bench replaces __LONG_SESSION_CONFIG__ with { email, password, plan: [{ community, room }],
// stopMs, settleMs, countsAfterMs, probeScript }.
(() => {
  if (window.top !== window) return;
  const config = __LONG_SESSION_CONFIG__;
  window.__NESTWICK_COUNT_LEAKS__ = true;
  const log = (kind, data = {}) => console.log(`[long-session] ${kind} ${JSON.stringify(data)}`);
  const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
  const until = async (probe, what, timeoutMs = 30000) => {
    const end = performance.now() + timeoutMs;
    for (;;) {
      const value = probe();
      if (value) return value;
      if (performance.now() > end) throw new Error(`timed out waiting for ${what}`);
      await sleep(50);
    }
  };
  let where = 'start';

  // Long tasks: the engine's own entries where it has them (Chromium); elsewhere (WebKit has no
  // 'longtask' entries) a 20 ms heartbeat whose lateness over 50 ms is a task that held the thread.
  if (PerformanceObserver.supportedEntryTypes?.includes('longtask')) {
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) log('longtask', { ms: Math.round(entry.duration), where });
    }).observe({ type: 'longtask', buffered: true });
    log('longtask-method', { method: 'PerformanceObserver' });
  } else {
    let due = performance.now() + 20;
    const beat = () => {
      const now = performance.now();
      if (now - due > 50) log('longtask', { ms: Math.round(now - due), where });
      due = now + 20;
      setTimeout(beat, 20);
    };
    setTimeout(beat, 20);
    log('longtask-method', { method: 'heartbeat' });
  }

  const setValue = (input, value) => {
    const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
    setter.call(input, value);
    input.dispatchEvent(new Event('input', { bubbles: true }));
  };
  const byText = (selector, text) => [...document.querySelectorAll(selector)].find((element) => element.textContent.trim() === text);

  async function openCommunity(name) {
    const row = await until(() => [...document.querySelectorAll('app-community-rail button.row.community')].find((button) => button.querySelector('.name')?.textContent.trim() === name), `the rail's ${name}`);
    row.click();
  }
  async function openRoom(community, room) {
    // The community's page may still be arriving after the rail's click and take the main region
    // back: click again until the chat stays.
    for (let attempt = 0; ; attempt++) {
      const button = await until(() => {
        const current = document.querySelector('app-community-rail button.row.community.current .name')?.textContent.trim();
        const candidate = [...document.querySelectorAll('app-channel-list .room .open')].find((element) => element.querySelector('.name')?.textContent.trim() === room);
        return current === community ? candidate : null;
      }, `room ${room} of ${community}`);
      button.click();
      try {
        await until(() => byText('app-channel-chat header h2', room), `the chat of ${room}`, 3000);
        await sleep(300);
        if (byText('app-channel-chat header h2', room)) return;
      } catch (error) {
        if (attempt >= 5) throw error;
      }
    }
  }
  async function toggleBell() {
    const bell = document.querySelector('app-notification-bell button.bell');
    if (!bell) return;
    bell.click();
    await sleep(400);
    bell.click();
  }

  // The time from request to whole response of the largest script, read again and again (no cache).
  async function probeLargestScript() {
    if (!config.probeScript) return;
    const times = [];
    for (let i = 0; i < 20; i++) {
      const started = performance.now();
      const body = await (await fetch(`/${config.probeScript}?probe=${i}`, { cache: 'no-store' })).arrayBuffer();
      times.push(performance.now() - started);
      if (i === 0) log('probe-size', { bytes: body.byteLength });
    }
    times.sort((a, b) => a - b);
    log('probe', { script: config.probeScript, medianMs: times[10], minMs: times[0], maxMs: times.at(-1) });
  }

  async function run() {
    await until(() => document.querySelector('app-root'), 'the app');
    const email = await until(() => document.querySelector('input[type="email"], input[autocomplete="email"], input[name="email"]') || document.querySelector('app-community-rail'), 'the sign-in page or the shell');
    if (email instanceof HTMLInputElement) {
      where = 'sign-in';
      log('sign-in-page');
      await sleep(config.settleMs);
      await probeLargestScript();
      setValue(email, config.email);
      setValue(document.querySelector('input[type="password"]'), config.password);
      document.querySelector('button[type="submit"]').click();
    }
    await until(() => document.querySelector('app-community-rail button.row.community'), 'the shell', 60000);
    const [first] = config.plan;
    await openCommunity(first.community);
    await openRoom(first.community, first.room);
    where = `${first.community}/${first.room}`;
    log('community-open', first);
    await sleep(config.settleMs);
    log('start', first);
    let stop = 0;
    let current = first;
    for (;;) {
      log('room', current);
      await sleep(config.countsAfterMs);
      log('counts', { where, counts: window.__nestwickLeakCounts?.() ?? null });
      await sleep(Math.max(0, config.stopMs - config.countsAfterMs));
      stop += 1;
      const next = config.plan[stop % config.plan.length];
      where = 'switching';
      await toggleBell();
      if (next.community !== current.community) await openCommunity(next.community);
      await openRoom(next.community, next.room);
      current = next;
      where = `${next.community}/${next.room}`;
    }
  }

  const begin = () => run().catch((error) => log('error', { message: String(error?.message ?? error) }));
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', begin, { once: true });
  else begin();
})();
