// Times the client's HTML sanitiser on a 200 KB post body in Debian's Chromium: the median of
// 10 runs after 3 warm-up runs. Goal: under 30 ms. Run after `scripts/setup` (or scripts/test):
//   node bench/sanitize-html.mjs
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('..', import.meta.url));
const require = createRequire(join(root, 'e2e', 'package.json'));
const { chromium } = require('playwright-core');

const folder = mkdtempSync(join(tmpdir(), 'nestwick-sanitize-bench-'));
const bundle = join(folder, 'sanitize.js');
execFileSync(
  join(root, 'client', 'node_modules', '.bin', 'esbuild'),
  [
    join(root, 'client', 'core', 'html', 'sanitize-html.ts'),
    '--bundle',
    '--format=iife',
    '--global-name=Sanitizer',
    // Minified as the app ships it.
    '--minify',
    `--outfile=${bundle}`,
  ],
  { stdio: 'inherit' },
);

// A realistic long post: paragraphs, lists, tables, pictures, links and inline styles, some hostile.
const section = [
  '<h2>Quarterly notes</h2>',
  '<p>Markets moved <strong>sideways</strong> with <em>low volume</em>; see <a href="https://example.com/a">the chart</a> and <a href="/app/community/1">our archive</a>.</p>',
  '<ul><li>Rates held</li><li>Earnings beat</li><li style="color: red; background: url(https://evil.example/x)">Watch list</li></ul>',
  '<table><tr><th>Ticker</th><th>Move</th></tr><tr><td>ABC</td><td>+2%</td></tr></table>',
  '<img src="https://cdn.example/chart.png" alt="chart" onerror="alert(1)">',
  '<p onclick="steal()">Click <a href="java&#9;script:alert(1)">here</a></p><script>alert(1)</script>',
].join('');
const prose =
  '<p>Long-term investing rewards patience more than prediction. ' +
  'We look at how a simple index portfolio behaved over ten years, what the drawdowns felt like at the time, and why ' +
  'rebalancing once a year did most of the work. <a href="https://example.com/notes">Notes</a> and <em>a chart</em> follow.</p>';
const filled = (part) => {
  let text = '';
  while (text.length < 200 * 1024) text += part;
  return text;
};
const bodies = { 'dense markup': filled(section), 'an article': filled(prose + prose + section) };

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM_PATH || '/usr/bin/chromium',
  args: [
    '--headless',
    '--no-sandbox',
    '--disable-gpu',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
  ],
});
try {
  const page = await browser.newPage();
  await page.setContent('<!doctype html><html><body></body></html>');
  await page.addScriptTag({ content: readFileSync(bundle, 'utf8') });
  for (const [kind, body] of Object.entries(bodies)) {
    const times = await page.evaluate((html) => {
      const sanitize = globalThis.Sanitizer.sanitizeHtml;
      for (let i = 0; i < 3; i++) sanitize(html);
      const runs = [];
      for (let i = 0; i < 10; i++) {
        const start = performance.now();
        sanitize(html);
        runs.push(performance.now() - start);
      }
      return runs;
    }, body);
    times.sort((a, b) => a - b);
    const median = (times[4] + times[5]) / 2;
    console.log(
      `sanitising ${(body.length / 1024).toFixed(0)} KB of ${kind}: median ${median.toFixed(1)} ms of 10 runs (min ${times[0].toFixed(1)}, max ${times[9].toFixed(1)}); goal under 30 ms`,
    );
  }
} finally {
  await browser.close();
  rmSync(folder, { recursive: true, force: true });
}
