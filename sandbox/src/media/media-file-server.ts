import { closeSync, createReadStream, openSync, fstatSync } from 'node:fs';
import type { IncomingMessage, ServerResponse } from 'node:http';
import { join } from 'node:path';
import { requestedRange } from '../http/demo-stream.js';
import { demoToneFile, generatedFiles } from './generated-media.js';

const servedName = /^[a-z0-9][a-z0-9-]{0,63}\.[a-z0-9]{1,5}$/;
const audioRendition = /^([A-Za-z0-9]{1,64})\/audio\.m4a$/;

function plain(res: ServerResponse, status: number, text: string, headers: Record<string, string> = {}): void {
  res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', ...headers }).end(text);
}

/**
 * Sends one file with byte ranges (206, or 416 for a range outside it), as players and download
 * managers ask. Files are never sniffed and never run anything when opened; what is not a picture
 * downloads under its name.
 */
export function serveMediaFile(req: IncomingMessage, res: ServerResponse, file: string, contentType: string, downloadName: string | null): void {
  if (req.method !== 'GET' && req.method !== 'HEAD') return plain(res, 405, 'Method not allowed', { Allow: 'GET, HEAD' });
  let fd: number;
  try {
    fd = openSync(file, 'r');
  } catch {
    return plain(res, 404, 'Not found');
  }
  const size = fstatSync(fd).size;
  const common: Record<string, string | number> = {
    'Content-Type': contentType,
    'Accept-Ranges': 'bytes',
    'X-Content-Type-Options': 'nosniff',
    'Content-Security-Policy': 'sandbox',
    'Cache-Control': 'public, max-age=3600',
    ...(downloadName ? { 'Content-Disposition': `attachment; filename="${downloadName}"` } : {}),
  };
  const range = requestedRange(req.headers.range, size);
  if (range === 'unsatisfiable') {
    closeSync(fd);
    res.writeHead(416, { ...common, 'Content-Range': `bytes */${size}` }).end();
    return;
  }
  const { start, end } = range ?? { start: 0, end: size - 1 };
  const length = size === 0 ? 0 : end - start + 1;
  res.writeHead(range ? 206 : 200, {
    ...common,
    'Content-Length': length,
    ...(range ? { 'Content-Range': `bytes ${start}-${end}/${size}` } : {}),
  });
  if (req.method === 'HEAD' || length === 0) {
    closeSync(fd);
    res.end();
    return;
  }
  createReadStream('', { fd, start, end }).pipe(res);
}

const inlineTypes = /^image\//;

/** `/media/{name}`: one of the files the sandbox generated into `dir`. */
export function serveGeneratedMedia(req: IncomingMessage, res: ServerResponse, dir: string, name: string): void {
  const file = servedName.test(name) && Object.hasOwn(generatedFiles, name) ? generatedFiles[name]! : undefined;
  if (!file) return plain(res, 404, 'Not found');
  serveMediaFile(req, res, join(dir, name), file.contentType, inlineTypes.test(file.contentType) ? null : name);
}

/**
 * `/stream/{playbackId}/audio.m4a`, the audio-only rendition of a stored playback id: the sandbox's
 * tone. Answers false when the name is no such address, so the caller may try others.
 */
export function serveAudioRendition(
  req: IncomingMessage,
  res: ServerResponse,
  dir: string,
  name: string,
  isKnownPlaybackId: (playbackId: string) => boolean,
): boolean {
  const match = audioRendition.exec(name);
  if (!match) return false;
  if (!isKnownPlaybackId(match[1]!)) {
    plain(res, 404, 'Not found');
    return true;
  }
  serveMediaFile(req, res, join(dir, demoToneFile), 'audio/wav', null);
  return true;
}
