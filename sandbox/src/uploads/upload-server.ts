import { createReadStream, statSync } from 'node:fs';
import type { IncomingMessage, ServerResponse } from 'node:http';
import { uploadKinds } from './upload-kinds.js';
import type { UploadStore } from './upload-store.js';

/**
 * Serves an uploaded file with the type found in its content. Opened on its own it runs nothing
 * (sandboxed, never sniffed), and what is not a picture downloads rather than opens.
 */
export function serveUpload(req: IncomingMessage, res: ServerResponse, store: UploadStore, name: string): void {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Method not allowed');
    return;
  }
  const found = store.find(name);
  let size: number | undefined;
  try {
    size = found ? statSync(found.file).size : undefined;
  } catch {
    size = undefined;
  }
  if (!found || size === undefined) {
    res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Not found');
    return;
  }
  const kind = uploadKinds[found.kind];
  res.writeHead(200, {
    'Content-Type': kind.mime,
    'Content-Length': size,
    'X-Content-Type-Options': 'nosniff',
    'Content-Security-Policy': 'sandbox',
    'Cache-Control': 'public, max-age=31536000, immutable',
    ...(kind.isImage ? {} : { 'Content-Disposition': `attachment; filename="${name}"` }),
  });
  if (req.method === 'HEAD') {
    res.end();
    return;
  }
  createReadStream(found.file).pipe(res);
}
