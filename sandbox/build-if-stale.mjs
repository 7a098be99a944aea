// Compiles the TypeScript sources to dist/ only when a source is newer than the last build,
// so that starting the sandbox stays fast and needs nothing beyond the installed packages.
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, statSync, writeFileSync, rmSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = dirname(fileURLToPath(import.meta.url));
const stamp = join(root, 'dist', '.build-stamp');

function newestMtime(path) {
  if (!existsSync(path)) return 0;
  const info = statSync(path);
  if (!info.isDirectory()) return info.mtimeMs;
  let newest = info.mtimeMs;
  for (const entry of readdirSync(path)) newest = Math.max(newest, newestMtime(join(path, entry)));
  return newest;
}

const sourcesChanged = Math.max(
  newestMtime(join(root, 'src')),
  newestMtime(join(root, 'test')),
  newestMtime(join(root, 'tsconfig.json')),
  newestMtime(join(root, 'package-lock.json')),
);
const builtAt = existsSync(stamp) ? statSync(stamp).mtimeMs : 0;

if (sourcesChanged > builtAt) {
  rmSync(join(root, 'dist'), { recursive: true, force: true });
  try {
    execFileSync(process.execPath, [join(root, 'node_modules', 'typescript', 'bin', 'tsc'), '-p', join(root, 'tsconfig.json')], {
      stdio: 'inherit',
    });
  } catch {
    console.error('[sandbox] TypeScript build failed');
    process.exit(1);
  }
  writeFileSync(stamp, new Date().toISOString());
}
