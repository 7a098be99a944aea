// Route size budgets of a build made with --stats-json, brotli-compressed (quality 11, as the host
// embeds them), printed as a table. Fails when one is exceeded:
//   - the sign-in route: the entry document's JavaScript plus the sign-in page and its static imports;
//   - the signed-in shell: the entry document's JavaScript plus the shell page and its static imports;
//   - every lazily loaded page: its chunk and its static imports that neither the entry document nor
//     the shell already loaded (the console's pages count beyond the console frame instead).
// The big libraries that only some pages need are budgeted on their own and must never reach the
// sign-in route or the shell: their modules' share of a page's files is counted against the library,
// the rest against the page. Libraries loaded on demand outside any page (error reporting) are listed.
// Usage: node check-route-budgets.mjs <output base>
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { chunkOfSource, staticClosure } from './build-stats.mjs';
import { brotliCompressSync, constants } from 'node:zlib';

const KB = 1024;
const SIGN_IN = { entry: 'core/account/login.page.ts', budgetKb: 100 };
const SHELL = { entry: 'core/main/main.page.ts', budgetKb: 170 };
const CONSOLE_FRAME = 'console/master-admin-shell.page.ts';
const PAGE_BUDGET_KB = 60;

/** Named exceptions: packages (or our own folders) whose bytes are budgeted apart from the pages that load them. */
const LIBRARIES = [
  {
    name: 'rich editor (TipTap)',
    budgetKb: 150,
    matches: (input) => /node_modules\/(@tiptap\/|prosemirror-|orderedmap|rope-sequence|w3c-keyname|linkifyjs)/.test(input),
  },
  {
    name: 'video player',
    budgetKb: 300,
    matches: (input) => /node_modules\/(@mux\/|hls\.js|mux-embed|media-chrome|media-tracks|custom-media-element|castable-video)/.test(input),
  },
  {
    name: 'PDF generator',
    budgetKb: 230,
    matches: (input) =>
      /node_modules\/(jspdf|html2canvas|canvg|fflate|pako|fast-png|iobuffer|core-js|raf|rgbcolor|performance-now|svg-pathdata|stackblur-canvas|@babel\/runtime)\//.test(input),
  },
  { name: 'operator console', budgetKb: 150, matches: (input) => input.startsWith('console/') },
];

const base = process.argv[2] ?? 'dist-production';
const browserDir = join(base, 'browser');
const statsPath = join(base, 'stats.json');
if (!existsSync(statsPath)) {
  console.error(`route budgets: ${statsPath} missing (build with --stats-json)`);
  process.exit(1);
}
const { outputs } = JSON.parse(readFileSync(statsPath, 'utf8'));
const fileOf = (name) => name.replace(/^.*?browser\//, '').replace(/^\.\//, '');
const byFile = new Map(Object.keys(outputs).map((name) => [fileOf(name), name]));

const compressed = new Map();
function brotliBytes(file) {
  let size = compressed.get(file);
  if (size === undefined) {
    size = brotliCompressSync(readFileSync(join(browserDir, file)), { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    compressed.set(file, size);
  }
  return size;
}

const initial = [];
for (const match of readFileSync(join(browserDir, 'index.html'), 'utf8').matchAll(/<(?:script|link)\b[^>]*?(?:src|href)="([^"]+\.js)"/g)) {
  const name = byFile.get(match[1]);
  if (!name) {
    console.error(`route budgets: ${match[1]} from index.html is not in ${statsPath} (stats of another build?)`);
    process.exit(1);
  }
  initial.push(name);
}

function chunkOf(source, required = true) {
  const name = chunkOfSource(outputs, source);
  if (!name && required) {
    console.error(`route budgets: no chunk for ${source} in ${statsPath}`);
    process.exit(1);
  }
  return name;
}

/** What a lazily loaded chunk is: its page (or component), else the package it starts. */
function labelOf(name) {
  if (outputs[name].entryPoint) return outputs[name].entryPoint;
  const inputs = Object.entries(outputs[name].inputs ?? {}).sort((a, b) => b[1].bytesInOutput - a[1].bytesInOutput).map(([input]) => input);
  return (
    inputs.find((input) => input.endsWith('.page.ts')) ??
    inputs.find((input) => input.endsWith('.routes.ts')) ??
    inputs.find((input) => input.endsWith('.component.ts')) ??
    inputs.find((input) => !input.includes('node_modules/') && input.endsWith('.ts')) ??
    inputs[0] ??
    name
  );
}

const closure = (starts, loaded) => staticClosure(outputs, starts, loaded);

/** Compressed bytes of these chunks, split between the named libraries and the rest by each input's share. */
function measure(chunks) {
  const split = { own: 0, libraries: new Map() };
  for (const name of chunks) {
    const size = brotliBytes(fileOf(name));
    const inputs = Object.entries(outputs[name].inputs ?? {});
    const total = inputs.reduce((sum, [, input]) => sum + input.bytesInOutput, 0) || 1;
    let assigned = 0;
    for (const library of LIBRARIES) {
      const bytes = inputs.filter(([path]) => library.matches(path)).reduce((sum, [, input]) => sum + input.bytesInOutput, 0);
      if (bytes === 0) continue;
      const share = (size * bytes) / total;
      split.libraries.set(library.name, (split.libraries.get(library.name) ?? 0) + share);
      assigned += share;
    }
    split.own += size - assigned;
  }
  return split;
}

const rows = [];
const failures = [];
function record(label, split, budgetKb, libraryBytesAllowed) {
  const libraryBytes = [...split.libraries.values()].reduce((sum, bytes) => sum + bytes, 0);
  const kb = (libraryBytesAllowed ? split.own : split.own + libraryBytes) / KB;
  const libraries = [...split.libraries].map(([name, bytes]) => `${name} ${(bytes / KB).toFixed(1)}`).join(', ');
  rows.push({ label, kb, budgetKb, libraries });
  if (kb > budgetKb) failures.push(`${label}: ${kb.toFixed(1)} KB, budget ${budgetKb} KB`);
  if (!libraryBytesAllowed && split.libraries.size > 0) failures.push(`${label} loads ${libraries} KB at once`);
}

const initialSet = closure(initial);
record('sign-in route (initial + sign-in page)', measure(closure([...initialSet, chunkOf(SIGN_IN.entry)])), SIGN_IN.budgetKb, false);
const shellSet = closure([...initialSet, chunkOf(SHELL.entry)]);
if (process.argv.includes('--verbose')) {
  for (const name of shellSet) console.log(`  shell: ${name} ${labelOf(name)}`);
}
record('signed-in shell (initial + shell)', measure(shellSet), SHELL.budgetKb, false);

const consoleFrame = chunkOf(CONSOLE_FRAME, false);
const consoleSet = consoleFrame ? closure([...initialSet, consoleFrame]) : initialSet;
const libraryTotals = new Map();
const dynamicTargets = new Set(
  Object.values(outputs).flatMap((output) => (output.imports ?? []).filter((imported) => imported.kind === 'dynamic-import' && outputs[imported.path]).map((imported) => imported.path)),
);
const signInChunk = chunkOf(SIGN_IN.entry);
const shellChunk = chunkOf(SHELL.entry);
const isLibrary = (name) => labelOf(name).includes('node_modules/');
const pages = [...dynamicTargets]
  .filter((name) => name.endsWith('.js') && !initialSet.has(name) && name !== signInChunk && name !== shellChunk && !isLibrary(name))
  .sort((a, b) => labelOf(a).localeCompare(labelOf(b)));
for (const name of pages) {
  const entry = labelOf(name);
  const inConsole = entry.startsWith('console/');
  const loaded = inConsole && name !== consoleFrame ? consoleSet : inConsole ? initialSet : shellSet;
  const split = measure(closure([name], loaded));
  for (const [library, bytes] of split.libraries) libraryTotals.set(library, Math.max(libraryTotals.get(library) ?? 0, bytes));
  if (inConsole) {
    // The console's own code is its named exception; a console page still stays within the page budget beyond its frame.
    const own = split.own + (split.libraries.get('operator console') ?? 0);
    split.libraries.delete('operator console');
    split.own = own;
  }
  record(entry, split, PAGE_BUDGET_KB, true);
}

// A library's largest share on any one page is what that page waits for; a library the pages load
// on demand (import()) is measured from its own chunk.
const onDemand = [];
for (const name of [...dynamicTargets].filter((candidate) => !initialSet.has(candidate) && isLibrary(candidate))) {
  const chunks = closure([name], shellSet);
  const inputs = [...chunks].flatMap((chunk) => Object.keys(outputs[chunk].inputs ?? {}));
  const library = LIBRARIES.find((candidate) => inputs.some((input) => candidate.matches(input)));
  const bytes = [...chunks].reduce((sum, chunk) => sum + brotliBytes(fileOf(chunk)), 0);
  const entry = labelOf(name).replace(/^.*node_modules\//, '');
  if (library) libraryTotals.set(library.name, (libraryTotals.get(library.name) ?? 0) + bytes);
  else onDemand.push({ label: `on demand: ${entry}`, kb: bytes / KB, budgetKb: null, libraries: 'no page imports it statically' });
}
for (const library of LIBRARIES) {
  const bytes = libraryTotals.get(library.name);
  if (bytes === undefined) continue;
  const kb = bytes / KB;
  rows.push({ label: `library: ${library.name}`, kb, budgetKb: library.budgetKb, libraries: 'loaded only where used' });
  if (kb > library.budgetKb) failures.push(`library ${library.name}: ${kb.toFixed(1)} KB, budget ${library.budgetKb} KB`);
}
rows.push(...onDemand);

const width = Math.max(...rows.map((row) => row.label.length));
console.log(`${'route'.padEnd(width)}  KB brotli  budget  named libraries (KB)`);
for (const row of rows) {
  const budget = row.budgetKb === null ? '     -' : String(row.budgetKb).padStart(6);
  const mark = row.budgetKb !== null && row.kb > row.budgetKb ? '  OVER' : '';
  console.log(`${row.label.padEnd(width)}  ${row.kb.toFixed(1).padStart(9)}  ${budget}  ${row.libraries}${mark}`);
}
const largest = rows.filter((row) => row.budgetKb === PAGE_BUDGET_KB).sort((a, b) => b.kb - a.kb)[0];
console.log(`${pages.length} lazily loaded pages; largest ${largest?.label} at ${largest?.kb.toFixed(1)} KB`);
if (failures.length > 0) {
  for (const failure of failures) console.error(`route budget exceeded: ${failure}`);
  process.exit(1);
}
console.log('route budgets: all within budget');
