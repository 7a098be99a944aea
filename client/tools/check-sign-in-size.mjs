// Budget of the sign-in route: the initial JavaScript plus the sign-in page's own chunks,
// brotli-compressed. Fails above 130 KB, warns above 100 KB. Usage: node check-sign-in-size.mjs <output base>
import { readFileSync, existsSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';

const WARN_KB = 100;
const FAIL_KB = 130;
const SIGN_IN_ENTRY = 'core/account/login.page.ts';

const base = process.argv[2] ?? 'dist-production';
const browserDir = join(base, 'browser');
const indexHtml = readFileSync(join(browserDir, 'index.html'), 'utf8');

// Initial chunks: what the entry document loads or preloads.
const files = new Set();
for (const match of indexHtml.matchAll(/<(?:script|link)\b[^>]*?(?:src|href)="([^"]+\.js)"/g)) files.add(match[1]);

// The sign-in page's lazy chunk and what it imports statically, from the build's stats.
const statsPath = join(base, 'stats.json');
if (existsSync(statsPath)) {
  const { outputs } = JSON.parse(readFileSync(statsPath, 'utf8'));
  const signIn = Object.keys(outputs).find((name) => outputs[name].entryPoint?.endsWith(SIGN_IN_ENTRY));
  if (!signIn) {
    console.error(`sign-in budget: no chunk for ${SIGN_IN_ENTRY} in ${statsPath}`);
    process.exit(1);
  }
  const pending = [signIn];
  while (pending.length) {
    const name = pending.pop();
    const file = name.replace(/^.*?browser\//, '').replace(/^\.\//, '');
    if (files.has(file)) continue;
    files.add(file);
    for (const imported of outputs[name].imports ?? []) {
      if (imported.kind === 'import-statement' && outputs[imported.path]) pending.push(imported.path);
    }
  }
} else {
  console.warn(`sign-in budget: ${statsPath} missing; counting the initial chunks only`);
}

let total = 0;
for (const file of files) {
  const bytes = readFileSync(join(browserDir, file));
  total += brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
}
const kb = total / 1024;
console.log(`sign-in route initial JavaScript: ${kb.toFixed(1)} KB brotli (${files.size} files; warn above ${WARN_KB} KB, fail above ${FAIL_KB} KB)`);
if (kb > FAIL_KB) {
  console.error('sign-in budget exceeded');
  process.exit(1);
}
if (kb > WARN_KB) console.warn(`warning: sign-in route above ${WARN_KB} KB`);
