import { readFile } from 'node:fs/promises';
import { createServer, type Server } from 'node:https';
import type { AddressInfo } from 'node:net';
import { resolve, sep } from 'node:path';
import type { ReleaseFeedSettings } from '../config/settings.js';

export interface RunningReleaseFeed {
  port: number;
  close(): Promise<void>;
}

const PREFIX = '/app-releases/';

/** What a published file is, by its name: the manifest, a Debian package, or other bytes. */
export function releaseFileType(name: string): string {
  if (name.endsWith('.json')) return 'application/json';
  if (name.endsWith('.deb')) return 'application/vnd.debian.binary-package';
  return 'application/octet-stream';
}

/** The path of a published file, or null when the request asks for anything else. */
export function releaseFilePath(dir: string, requestPath: string): string | null {
  if (!requestPath.startsWith(PREFIX)) return null;
  let name: string;
  try {
    name = decodeURIComponent(requestPath.slice(PREFIX.length));
  } catch {
    return null;
  }
  // Plain file names only: no folders, no way out of the release folder.
  if (!/^[A-Za-z0-9._-]+$/.test(name) || name.startsWith('.')) return null;
  const root = resolve(dir);
  const file = resolve(root, name);
  return file.startsWith(root + sep) ? file : null;
}

/**
 * The release storage of the platform as sandbox builds of the desktop host see it: the
 * files of one folder over HTTPS (the manifest latest.json, the Debian packages and
 * their signatures; docs/releases.md describes the format).
 */
export async function startReleaseFeed(settings: ReleaseFeedSettings): Promise<RunningReleaseFeed> {
  const [cert, key] = await Promise.all([readFile(settings.certFile), readFile(settings.keyFile)]);
  const server: Server = createServer({ cert, key }, (request, response) => {
    const path = new URL(request.url ?? '/', 'https://release.invalid').pathname;
    const file = request.method === 'GET' ? releaseFilePath(settings.dir, path) : null;
    if (!file) {
      response.writeHead(404, { 'content-type': 'text/plain' }).end('not found');
      return;
    }
    readFile(file).then(
      (body) => {
        response.writeHead(200, { 'content-type': releaseFileType(file), 'content-length': body.length, 'cache-control': 'no-store' });
        response.end(body);
      },
      () => response.writeHead(404, { 'content-type': 'text/plain' }).end('not found'),
    );
  });
  await new Promise<void>((done, fail) => {
    server.once('error', fail);
    server.listen(settings.port, '127.0.0.1', () => done());
  });
  return {
    port: (server.address() as AddressInfo).port,
    close: () => new Promise((done) => server.close(() => done())),
  };
}
