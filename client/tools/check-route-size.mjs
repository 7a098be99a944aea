// A lazy page's own JavaScript: its chunk and the chunks it imports statically that are not
// loaded already, by the entry document or by the pages that frame it (the signed-in shell),
// brotli-compressed. Fails above the given budget.
// Usage: node check-route-size.mjs <output base> <page source path> <budget KB> [<framing page source path>...]
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { chunkOfSource } from './build-stats.mjs';
import { brotliCompressSync, constants } from 'node:zlib';

const [base = 'dist-production', entry, budgetText, ...framing] = process.argv.slice(2);
const budgetKb = Number(budgetText);
if (!entry || !Number.isFinite(budgetKb)) {
  console.error('usage: node check-route-size.mjs <output base> <page source path> <budget KB>');
  process.exit(2);
}
const browserDir = join(base, 'browser');
const statsPath = join(base, 'stats.json');
if (!existsSync(statsPath)) {
  console.error(`route budget: ${statsPath} missing (build with --stats-json)`);
  process.exit(1);
}
const initial = new Set();
for (const match of readFileSync(join(browserDir, 'index.html'), 'utf8').matchAll(/<(?:script|link)\b[^>]*?(?:src|href)="([^"]+\.js)"/g)) {
  initial.add(match[1]);
}
const { outputs } = JSON.parse(readFileSync(statsPath, 'utf8'));

function chunkOf(source) {
  const name = chunkOfSource(outputs, source);
  if (!name) {
    console.error(`route budget: no chunk for ${source} in ${statsPath}`);
    process.exit(1);
  }
  return name;
}

/** The files a chunk needs at once: itself and its static imports, minus those already loaded. */
function closure(start, loaded) {
  const files = new Set();
  const pending = [start];
  while (pending.length) {
    const name = pending.pop();
    const file = name.replace(/^.*?browser\//, '').replace(/^\.\//, '');
    if (loaded.has(file) || files.has(file)) continue;
    files.add(file);
    for (const imported of outputs[name].imports ?? []) {
      if (imported.kind === 'import-statement' && outputs[imported.path]) pending.push(imported.path);
    }
  }
  return files;
}

const loaded = new Set(initial);
for (const source of framing) for (const file of closure(chunkOf(source), loaded)) loaded.add(file);
const own = closure(chunkOf(entry), loaded);
let total = 0;
for (const file of own) {
  total += brotliCompressSync(readFileSync(join(browserDir, file)), { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
}
const kb = total / 1024;
console.log(`${entry}: ${kb.toFixed(1)} KB brotli of its own (${own.size} files; budget ${budgetKb} KB)`);
if (kb > budgetKb) {
  console.error(`route budget exceeded for ${entry}`);
  process.exit(1);
}
