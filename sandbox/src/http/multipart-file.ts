import type { IncomingMessage } from 'node:http';
import { Writable } from 'node:stream';
import busboy from 'busboy';
import { ApiError, badRequest } from './api-error.js';

export const maxUploadBytes = 64 * 1024 * 1024;

/** What the sender said about the file; neither is trusted for its type. */
export interface FilePartInfo {
  filename: string | null;
  contentType: string | null;
}

export interface ReceivedFilePart extends FilePartInfo {
  bytes: number;
}

export interface FilePartLimits {
  maxBytes: number;
  /** the 413 message once the file passes maxBytes (given the sender's file name, for messages that name it) */
  tooLarge?: string | ((filename: string | null) => string);
}

const notMultipart = 'Expected a multipart form with a file';
const malformed = 'Malformed multipart body';
// What is left of a refused body is read and dropped so that the sender gets the answer; a sender
// that goes on far beyond any upload is cut off instead.
const maxDroppedBytes = 256 * 1024 * 1024;

/**
 * Streams the part named "file" of a multipart/form-data body into the writable that `open` gives,
 * stopping at `maxBytes` (413). Other parts are skipped. On a refusal the writable is destroyed and
 * the caller removes whatever it had written.
 */
export function streamFilePart(req: IncomingMessage, limits: FilePartLimits, open: (info: FilePartInfo) => Writable): Promise<ReceivedFilePart> {
  if (!/^multipart\/form-data\s*(;|$)/i.test(req.headers['content-type'] ?? '')) return refuseBody(req, badRequest(notMultipart));
  let parser: busboy.Busboy;
  try {
    // The parser calls a file at its size limit truncated, so the limit it is given lies one byte beyond.
    parser = busboy({ headers: req.headers, limits: { fileSize: limits.maxBytes + 1, files: 10, fields: 50, parts: 60, fieldSize: 64 * 1024 } });
  } catch {
    return refuseBody(req, badRequest(notMultipart));
  }

  return new Promise<ReceivedFilePart>((resolve, reject) => {
    let settled = false;
    let target: Writable | null = null;
    let received: ReceivedFilePart | null = null;
    let fileDone = false;
    let formDone = false;

    const fail = (error: ApiError) => {
      if (settled) return;
      settled = true;
      target?.destroy();
      req.unpipe(parser);
      dropRest(req);
      reject(error);
    };
    const finishIfDone = () => {
      if (settled || !formDone) return;
      if (!received) return fail(badRequest('A part named "file" is required'));
      if (!fileDone) return;
      settled = true;
      resolve(received);
    };

    parser.on('file', (name, stream, info) => {
      if (name !== 'file' || received || settled) {
        stream.resume();
        return;
      }
      const part: ReceivedFilePart = { filename: info.filename || null, contentType: info.mimeType || null, bytes: 0 };
      received = part;
      const sink = open({ filename: part.filename, contentType: part.contentType });
      target = sink;
      stream.on('limit', () => fail(new ApiError(413, tooLargeMessage(limits, part.filename))));
      stream.on('data', (chunk: Buffer) => {
        part.bytes += chunk.length;
        if (!sink.write(chunk)) stream.pause();
      });
      sink.on('drain', () => stream.resume());
      sink.on('error', () => fail(new ApiError(500, 'The file could not be stored')));
      stream.on('end', () => {
        if (settled) return;
        sink.end(() => {
          fileDone = true;
          finishIfDone();
        });
      });
    });
    parser.on('error', () => fail(badRequest(malformed)));
    parser.on('close', () => {
      formDone = true;
      finishIfDone();
    });
    req.on('aborted', () => fail(badRequest(malformed)));
    req.pipe(parser);
  });
}

/** The "file" part in memory, for small bodies only. */
export async function readFilePart(req: IncomingMessage, maxBytes = maxUploadBytes): Promise<FilePartInfo & { data: Buffer }> {
  const chunks: Buffer[] = [];
  const info = await streamFilePart(
    req,
    { maxBytes },
    () =>
      new Writable({
        write(chunk: Buffer, _encoding, done) {
          chunks.push(chunk);
          done();
        },
      }),
  );
  return { filename: info.filename, contentType: info.contentType, data: Buffer.concat(chunks) };
}

function refuseBody(req: IncomingMessage, error: ApiError): Promise<never> {
  dropRest(req);
  return Promise.reject(error);
}

function dropRest(req: IncomingMessage): void {
  let dropped = 0;
  req.on('data', (chunk: Buffer) => {
    dropped += chunk.length;
    if (dropped > maxDroppedBytes) req.destroy();
  });
  req.resume();
}

function tooLargeMessage(limits: FilePartLimits, filename: string | null): string {
  if (typeof limits.tooLarge === 'function') return limits.tooLarge(filename);
  return limits.tooLarge ?? 'The file is too large';
}
