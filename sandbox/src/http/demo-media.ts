import { existsSync, readFileSync } from 'node:fs';
import type { IncomingMessage, ServerResponse } from 'node:http';
import { fileURLToPath } from 'node:url';
import { join } from 'node:path';

const mediaDir = fileURLToPath(new URL('../../../demo-media/', import.meta.url));
const fileName = /^[a-z0-9][a-z0-9-]{0,63}\.svg$/;

/**
 * Serves the demo pictures (SVG files of the sandbox's demo-media folder) from the sandbox's own
 * origin, so the demo needs no network. Opened on their own they run nothing: the policy forbids
 * scripts and every outside load.
 */
export function serveDemoMedia(req: IncomingMessage, res: ServerResponse, name: string): void {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Method not allowed');
    return;
  }
  const file = join(mediaDir, name);
  if (!fileName.test(name) || !existsSync(file)) {
    res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Not found');
    return;
  }
  const body = readFileSync(file);
  res.writeHead(200, {
    'Content-Type': 'image/svg+xml',
    'Content-Length': body.length,
    'Content-Security-Policy': "default-src 'none'; style-src 'unsafe-inline'",
    'X-Content-Type-Options': 'nosniff',
    'Cache-Control': 'public, max-age=3600',
  });
  res.end(req.method === 'HEAD' ? undefined : body);
}
