import type { BillingPlanStore } from '../communities/billing-plan-store.js';
import { readOneTimePrice, readPlanIds } from '../communities/paid-access-input.js';
import { badRequest } from '../http/api-error.js';
import { characterCount } from '../http/character-count.js';
import type { JsonObject } from '../http/json-body.js';

export const maxCollectionNameLength = 100;
export const maxCollectionDescriptionLength = 2000;

/** A video category, show, album or folder as its form saves it, checked. */
export interface MediaCollectionInput {
  name: string;
  description: string | null;
  isFree: boolean;
  /** empty for a free collection */
  planIds: string[];
  oneTimePurchasePrice: number | null;
}

/** Reads the fields every collection has; a paid one needs at least one paid plan of this community. */
export function readMediaCollectionInput(body: JsonObject, communityId: string, plans: BillingPlanStore): MediaCollectionInput {
  const rawName = body.name ?? '';
  if (typeof rawName !== 'string') throw badRequest('name must be text');
  const name = rawName.trim();
  if (name === '') throw badRequest('Name is required');
  if (characterCount(name) > maxCollectionNameLength) throw badRequest(`Name must be at most ${maxCollectionNameLength} characters`);

  const rawDescription = body.description ?? '';
  if (typeof rawDescription !== 'string') throw badRequest('description must be text');
  const description = rawDescription.trim();
  if (characterCount(description) > maxCollectionDescriptionLength) {
    throw badRequest(`Description must be at most ${maxCollectionDescriptionLength} characters`);
  }

  if (typeof body.isFree !== 'boolean') throw badRequest('isFree must be true or false');
  const planIds = body.isFree ? [] : readPlanIds(body, communityId, plans);
  if (!body.isFree && planIds.length === 0) throw badRequest('Paid access needs at least one paid plan of this community');

  return {
    name,
    description: description === '' ? null : description,
    isFree: body.isFree,
    planIds,
    oneTimePurchasePrice: readOneTimePrice(body),
  };
}
