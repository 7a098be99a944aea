import { badRequest } from '../http/api-error.js';
import { isGuid } from '../http/field-checks.js';

/** The position of an item in the feed: newest first by date, then by id. */
export interface FeedPosition {
  sortDate: string;
  id: string;
}

const isoDate = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d{1,6})?Z$/;
const base64url = /^[A-Za-z0-9_-]{1,400}$/;
export const invalidCursor = 'Invalid cursor';

/** An opaque cursor: clients pass it back as it came and never read it. */
export function encodeFeedCursor(position: FeedPosition): string {
  return Buffer.from(JSON.stringify({ d: position.sortDate, i: position.id }), 'utf8').toString('base64url');
}

/** The position a cursor names; anything not made by encodeFeedCursor is refused (400). */
export function decodeFeedCursor(cursor: string): FeedPosition {
  if (!base64url.test(cursor)) throw badRequest(invalidCursor);
  let parsed: unknown;
  try {
    parsed = JSON.parse(Buffer.from(cursor, 'base64url').toString('utf8'));
  } catch {
    throw badRequest(invalidCursor);
  }
  if (typeof parsed !== 'object' || parsed === null || Array.isArray(parsed)) throw badRequest(invalidCursor);
  const { d, i } = parsed as Record<string, unknown>;
  if (typeof d !== 'string' || !isoDate.test(d) || Number.isNaN(Date.parse(d))) throw badRequest(invalidCursor);
  if (typeof i !== 'string' || !isGuid(i)) throw badRequest(invalidCursor);
  if (encodeFeedCursor({ sortDate: d, id: i }) !== cursor) throw badRequest(invalidCursor);
  return { sortDate: d, id: i };
}
