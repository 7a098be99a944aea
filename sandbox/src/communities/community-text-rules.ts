import { badRequest } from '../http/api-error.js';
import type { JsonObject } from '../http/json-body.js';
import { isCommunityCategory } from './community-categories.js';

export const nameLength = { min: 3, max: 50 } as const;
export const descriptionLength = { min: 100, max: 2000 } as const;

/** The answers to a name or description that does not fit; each page of the creator has its own wording. */
export interface CommunityTextMessages {
  nameMissing: string;
  nameShort: string;
  descriptionMissing: string;
  descriptionShort: (missingCharacters: number) => string;
}

export const creationMessages: CommunityTextMessages = {
  nameMissing: 'Your community needs a name!',
  nameShort: 'Name must be at least 3 characters',
  descriptionMissing: 'Tell the world what your community is about!',
  descriptionShort: (missing) => `Almost there! Need ${missing} more characters to paint the full picture.`,
};

export const settingsMessages: CommunityTextMessages = {
  nameMissing: 'Community name must be at least 3 characters',
  nameShort: 'Community name must be at least 3 characters',
  descriptionMissing: 'Description must be at least 100 characters',
  descriptionShort: () => 'Description must be at least 100 characters',
};

const nameLong = 'Name must be under 50 characters';
const descriptionLong = 'Description must be at most 2,000 characters';
const categoryWanted = 'Please select a community type';

/** Blank-only text is no text; lengths count the trimmed text in UTF-16 units, as the pages' fields do. */
function trimmedText(body: JsonObject, field: string): string {
  const value = body[field];
  if (value === undefined || value === null) return '';
  if (typeof value !== 'string') throw badRequest(`${field} must be text`);
  return value.trim();
}

export function communityName(body: JsonObject, messages: CommunityTextMessages): string {
  const name = trimmedText(body, 'name');
  if (name === '') throw badRequest(messages.nameMissing);
  if (name.length < nameLength.min) throw badRequest(messages.nameShort);
  if (name.length > nameLength.max) throw badRequest(nameLong);
  return name;
}

export function communityDescription(body: JsonObject, messages: CommunityTextMessages): string {
  const description = trimmedText(body, 'description');
  if (description === '') throw badRequest(messages.descriptionMissing);
  if (description.length < descriptionLength.min) throw badRequest(messages.descriptionShort(descriptionLength.min - description.length));
  if (description.length > descriptionLength.max) throw badRequest(descriptionLong);
  return description;
}

/** One of the known categories; undefined when none is given and none is required. */
export function communityCategory(body: JsonObject, required: boolean): string | undefined {
  const category = trimmedText(body, 'category');
  if (category === '') {
    if (required) throw badRequest(categoryWanted);
    return undefined;
  }
  if (!isCommunityCategory(category)) throw badRequest(categoryWanted);
  return category;
}
