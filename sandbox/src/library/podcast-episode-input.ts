import { badRequest } from '../http/api-error.js';
import type { JsonObject } from '../http/json-body.js';
import { readTitledItem } from './media-item-input.js';
import type { EpisodeFields } from './podcast-episode-store.js';

export const episodeTypes = ['full', 'trailer', 'bonus'] as const;

// The form sends the date and time as typed, without a zone; such a time is taken as UTC, which is
// how the form shows it back.
const dateAndTime = /^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})(?::(\d{2})(?:\.\d{1,3})?)?(Z|[+-]\d{2}:\d{2})?$/;

function publishedAt(body: JsonObject): string | null {
  const value = body.publishedAt ?? '';
  if (typeof value !== 'string') throw badRequest('publishedAt must be a date and time');
  const text = value.trim();
  if (text === '') return null;
  const match = dateAndTime.exec(text);
  const at = match ? Date.parse(match[7] ? text : `${text}Z`) : Number.NaN;
  if (Number.isNaN(at)) throw badRequest('publishedAt must be a date and time such as 2027-01-31T09:30');
  return new Date(at).toISOString();
}

function wholeFromOne(body: JsonObject, field: 'seasonNumber' | 'episodeNumber'): number | null {
  const value = body[field] ?? null;
  if (value === null) return null;
  if (typeof value !== 'number' || !Number.isInteger(value) || value < 1 || value > 100_000) throw badRequest(`${field} must be a whole number from 1`);
  return value;
}

/** An episode form; what it leaves out is cleared (the type becomes full). */
export function readEpisodeFields(body: JsonObject): EpisodeFields {
  const type = body.episodeType ?? 'full';
  if (typeof type !== 'string' || !(episodeTypes as readonly string[]).includes(type)) throw badRequest('episodeType must be full, trailer or bonus');
  return {
    ...readTitledItem(body),
    publishedAt: publishedAt(body),
    seasonNumber: wholeFromOne(body, 'seasonNumber'),
    episodeNumber: wholeFromOne(body, 'episodeNumber'),
    episodeType: type,
  };
}
