import { badRequest } from '../http/api-error.js';
import { characterCount } from '../http/character-count.js';
import type { JsonObject } from '../http/json-body.js';

export const maxItemTitleLength = 200;
export const maxItemDescriptionLength = 5000;

/** Trimmed text of an item form; empty or left out is null (a save clears what it leaves out). */
export function optionalItemText(body: JsonObject, field: 'title' | 'description'): string | null {
  const value = body[field] ?? '';
  if (typeof value !== 'string') throw badRequest(`${field} must be text`);
  const text = value.trim();
  const max = field === 'title' ? maxItemTitleLength : maxItemDescriptionLength;
  if (characterCount(text) > max) throw badRequest(`${field === 'title' ? 'Title' : 'Description'} must be at most ${max} characters`);
  return text === '' ? null : text;
}

/** The title and description of a video or episode; the title cannot be blank. */
export function readTitledItem(body: JsonObject): { title: string; description: string | null } {
  const title = optionalItemText(body, 'title');
  if (title === null) throw badRequest('Title is required');
  return { title, description: optionalItemText(body, 'description') };
}
