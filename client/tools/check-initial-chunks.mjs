// The video player (@mux/* and hls.js, several hundred KB) must load only when a video is shown:
// fails when any of its modules is in the JavaScript the first render of /app needs, that is the
// initial chunks, the shell's and the feed page's lazy chunks, and everything those import
// statically. Usage: node check-initial-chunks.mjs <output base> (built with --stats-json)
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { chunkOfSource, staticClosure } from './build-stats.mjs';

/** The lazy components the router loads for /app: the signed-in shell, then its default child. */
const APP_ROUTE_ENTRIES = ['core/main/main.page.ts', 'community/feed/discover.page.ts'];
const PLAYER_MODULE = /(?:^|\/)node_modules\/(@mux\/[^/]+|hls\.js)\//;

const base = process.argv[2] ?? 'dist';
const browserDir = join(base, 'browser');
const statsPath = join(base, 'stats.json');
if (!existsSync(statsPath)) {
  console.error(`initial chunks: ${statsPath} missing (build with --stats-json)`);
  process.exit(1);
}
const { outputs } = JSON.parse(readFileSync(statsPath, 'utf8'));
const fileOf = (name) => name.replace(/^.*?browser\//, '').replace(/^\.\//, '');
const byFile = new Map(Object.keys(outputs).map((name) => [fileOf(name), name]));

const start = [];
const indexHtml = readFileSync(join(browserDir, 'index.html'), 'utf8');
for (const match of indexHtml.matchAll(/<(?:script|link)\b[^>]*?(?:src|href)="([^"]+\.js)"/g)) {
  const name = byFile.get(match[1]);
  if (!name) {
    console.error(`initial chunks: ${match[1]} from index.html is not in ${statsPath} (stats of another build?)`);
    process.exit(1);
  }
  start.push(name);
}
for (const entry of APP_ROUTE_ENTRIES) {
  const name = chunkOfSource(outputs, entry);
  if (!name) {
    console.error(`initial chunks: no lazy chunk for ${entry} in ${statsPath}`);
    process.exit(1);
  }
  start.push(name);
}

// Static imports load with the chunk that names them; dynamic ones wait until they are called.
const loaded = staticClosure(outputs, start);

const packagesIn = (name) => new Set(Object.keys(outputs[name].inputs ?? {}).flatMap((input) => PLAYER_MODULE.exec(input)?.[1] ?? []));
const everywhere = new Set(Object.keys(outputs).flatMap((name) => [...packagesIn(name)]));
if (everywhere.size === 0) {
  // Without the player in the build at all, a pass would prove nothing.
  console.error('initial chunks: no @mux or hls.js module in any chunk of this build (stats without inputs?)');
  process.exit(1);
}

const offenders = [...loaded].map((name) => ({ file: fileOf(name), packages: [...packagesIn(name)] })).filter((chunk) => chunk.packages.length > 0);
console.log(
  `/app first render: ${loaded.size} chunks (initial, ${APP_ROUTE_ENTRIES.join(', ')} and their static imports); ` +
    `player packages in the build: ${[...everywhere].sort().join(', ')}`,
);
if (offenders.length > 0) {
  for (const chunk of offenders) console.error(`  ${chunk.file}: ${chunk.packages.join(', ')}`);
  console.error('the video player is part of the /app route\'s first JavaScript');
  process.exit(1);
}
console.log('the video player stays out of the /app route\'s first JavaScript');
