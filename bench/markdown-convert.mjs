// Times the editor's Markdown handling (detection, then conversion) on a 1 MB document in Node:
// the median of 10 runs after 3 warm-up runs. Goal: under 150 ms. Run after `scripts/setup`:
//   node bench/markdown-convert.mjs
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = fileURLToPath(new URL('..', import.meta.url));
const folder = mkdtempSync(join(tmpdir(), 'nestwick-markdown-bench-'));
const entry = join(folder, 'entry.ts');
const bundle = join(folder, 'markdown.mjs');
const shared = join(root, 'client', 'creator', 'shared');
writeFileSync(
  entry,
  `export { looksLikeMarkdown } from ${JSON.stringify(join(shared, 'markdown-detection.ts'))};\n` +
    `export { markdownToHtml } from ${JSON.stringify(join(shared, 'markdown-to-html.ts'))};\n`,
);
execFileSync(
  join(root, 'client', 'node_modules', '.bin', 'esbuild'),
  [entry, '--bundle', '--format=esm', '--minify', `--outfile=${bundle}`],
  { stdio: 'inherit' },
);
const { looksLikeMarkdown, markdownToHtml } = await import(pathToFileURL(bundle).href);
rmSync(folder, { recursive: true, force: true });

// Every block and inline kind, some hostile links among them.
const section = [
  '## Weekly notes',
  '',
  'Markets moved **sideways** with *low volume*; see [the chart](https://example.com/chart?a=1&b=2) and `SPY`.',
  'A second line of the same paragraph with ~~old~~ and __new__ and ***both*** <b>raw</b>.',
  '',
  '- first point',
  '- second point with [a trap](javascript:alert(1))',
  '',
  '- after one blank line',
  '1. one',
  '2. two',
  '> quoted wisdom',
  '> across lines',
  '',
  '```',
  'const x = 1 < 2 && "yes";',
  '```',
  '---',
  '',
].join('\n');
let text = '';
while (text.length < 1024 * 1024) text += section;

const run = () => {
  const start = performance.now();
  if (!looksLikeMarkdown(text)) throw new Error('the document should look like Markdown');
  markdownToHtml(text);
  return performance.now() - start;
};
for (let warm = 0; warm < 3; warm += 1) run();
const times = Array.from({ length: 10 }, run).sort((a, b) => a - b);
const median = (times[4] + times[5]) / 2;
const goal = 150;
console.log(`Markdown of ${(text.length / 1024).toFixed(0)} KB: median ${median.toFixed(1)} ms (goal < ${goal} ms)`);
process.exitCode = median < goal ? 0 : 1;
