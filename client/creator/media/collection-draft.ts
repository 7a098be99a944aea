import { accessProblem } from '../shared/access-choice';
import { CollectionBody, MediaCollection } from './creator-media-records';

/** What a collection form holds while it is edited; `isFree` null until access is chosen. */
export interface CollectionDraft {
  name: string;
  description: string;
  isFree: boolean | null;
  planIds: string[];
  oneTimePurchasePrice: number | null;
}

export function collectionDraft(collection: MediaCollection | null): CollectionDraft {
  return {
    name: collection?.name ?? '',
    description: collection?.description ?? '',
    isFree: collection ? collection.isFree : null,
    planIds: collection && !collection.isFree ? [...(collection.planIds ?? [])] : [],
    oneTimePurchasePrice: collection?.oneTimePurchasePrice ?? null,
  };
}

/** The body to send, or null when the name is blank or the access choice is incomplete. */
export function collectionBody(draft: CollectionDraft): CollectionBody | null {
  const name = draft.name.trim();
  if (!name || draft.isFree === null || accessProblem(draft.isFree, draft.planIds)) return null;
  const body: CollectionBody = {
    name,
    isFree: draft.isFree,
    planIds: draft.isFree ? [] : [...draft.planIds],
    oneTimePurchasePrice: draft.oneTimePurchasePrice,
  };
  const description = draft.description.trim();
  if (description) body.description = description;
  return body;
}
