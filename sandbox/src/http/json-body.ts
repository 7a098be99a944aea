import type { IncomingMessage } from 'node:http';
import { ApiError, badRequest } from './api-error.js';

export const maxJsonBodyBytes = 1024 * 1024;

export type JsonObject = Record<string, unknown>;

/** Reads the request body as a JSON object; an empty body counts as {}. */
export async function readJsonBody(req: IncomingMessage, maxBytes = maxJsonBodyBytes): Promise<JsonObject> {
  const declared = Number(req.headers['content-length'] ?? 0);
  if (declared > maxBytes) throw new ApiError(413, 'Request body is too large');
  const chunks: Buffer[] = [];
  let size = 0;
  for await (const chunk of req as AsyncIterable<Buffer>) {
    size += chunk.length;
    if (size > maxBytes) throw new ApiError(413, 'Request body is too large');
    chunks.push(chunk);
  }
  const text = Buffer.concat(chunks).toString('utf8').trim();
  if (text === '') return {};
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    throw badRequest('Malformed JSON body');
  }
  if (parsed === null || typeof parsed !== 'object' || Array.isArray(parsed)) {
    throw badRequest('The request body must be a JSON object');
  }
  return parsed as JsonObject;
}
