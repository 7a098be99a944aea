import type { IncomingMessage } from 'node:http';
import { ApiError, badRequest } from './api-error.js';

export const maxUploadBytes = 64 * 1024 * 1024;

export interface UploadedFile {
  filename: string | null;
  contentType: string | null;
  data: Buffer;
}

const CRLF = Buffer.from('\r\n');
const HEADER_END = Buffer.from('\r\n\r\n');

/** Reads a multipart/form-data body and returns its part named "file", the one part an upload carries. */
export async function readFilePart(req: IncomingMessage, maxBytes = maxUploadBytes): Promise<UploadedFile> {
  const boundary = boundaryOf(req.headers['content-type']);
  if (!boundary) throw badRequest('Expected a multipart form with a file');
  const body = await readBody(req, maxBytes);
  for (const part of parts(body, boundary)) {
    if (part.name === 'file') return { filename: part.filename, contentType: part.contentType, data: part.data };
  }
  throw badRequest('A part named "file" is required');
}

function boundaryOf(contentType: string | undefined): string | null {
  if (!contentType || !/^multipart\/form-data\s*(;|$)/i.test(contentType)) return null;
  const match = /;\s*boundary=(?:"([^"]{1,70})"|([^;\s]{1,70}))/i.exec(contentType);
  return match ? (match[1] ?? match[2]!) : null;
}

async function readBody(req: IncomingMessage, maxBytes: number): Promise<Buffer> {
  if (Number(req.headers['content-length'] ?? 0) > maxBytes) throw new ApiError(413, 'The file is too large');
  const chunks: Buffer[] = [];
  let size = 0;
  for await (const chunk of req as AsyncIterable<Buffer>) {
    size += chunk.length;
    if (size > maxBytes) throw new ApiError(413, 'The file is too large');
    chunks.push(chunk);
  }
  return Buffer.concat(chunks);
}

interface FormPart {
  name: string | null;
  filename: string | null;
  contentType: string | null;
  data: Buffer;
}

function* parts(body: Buffer, boundary: string): Generator<FormPart> {
  const delimiter = Buffer.from(`--${boundary}`);
  // Every delimiter after the first one starts on a new line, so a part's bytes end before "\r\n--boundary".
  const nextDelimiter = Buffer.concat([CRLF, delimiter]);
  let at = body.indexOf(delimiter);
  if (at < 0) throw badRequest('Malformed multipart body');
  at += delimiter.length;
  for (;;) {
    if (body.subarray(at, at + 2).toString('latin1') === '--') return;
    if (!body.subarray(at, at + 2).equals(CRLF)) throw badRequest('Malformed multipart body');
    const headersEnd = body.indexOf(HEADER_END, at);
    if (headersEnd < 0) throw badRequest('Malformed multipart body');
    const end = body.indexOf(nextDelimiter, headersEnd + HEADER_END.length);
    if (end < 0) throw badRequest('Malformed multipart body');
    const headers = body.subarray(at + CRLF.length, headersEnd).toString('utf8');
    yield { ...describePart(headers), data: body.subarray(headersEnd + HEADER_END.length, end) };
    at = end + nextDelimiter.length;
  }
}

function describePart(headers: string): Omit<FormPart, 'data'> {
  let name: string | null = null;
  let filename: string | null = null;
  let contentType: string | null = null;
  for (const line of headers.split('\r\n')) {
    const colon = line.indexOf(':');
    if (colon < 0) continue;
    const field = line.slice(0, colon).trim().toLowerCase();
    const value = line.slice(colon + 1).trim();
    if (field === 'content-disposition') {
      name = /(?:^|;)\s*name="([^"]*)"/i.exec(value)?.[1] ?? null;
      filename = /(?:^|;)\s*filename="([^"]*)"/i.exec(value)?.[1] ?? null;
    } else if (field === 'content-type') {
      contentType = value;
    }
  }
  return { name, filename, contentType };
}
