import type { BillingPlanStore } from '../communities/billing-plan-store.js';
import { ContentStatus } from '../communities/content-status.js';
import { badRequest } from '../http/api-error.js';
import { optionalWebAddress } from '../http/field-checks.js';
import { parseInstant } from '../http/instant-text.js';
import type { JsonObject } from '../http/json-body.js';
import { characterCount } from '../http/character-count.js';
import { readOneTimePrice, readPlanIds } from '../communities/paid-access-input.js';

export const maxPostTitleLength = 200;
export const maxPostExcerptLength = 500;
export const maxPostContentLength = 500_000;

/** A post body from the creator's editor, checked. */
export interface PostInput {
  title: string;
  excerpt: string | null;
  content: string;
  heroImageUrl: string | null;
  heroVideoUrl: string | null;
  isFree: boolean;
  /** empty for a free post */
  planIds: string[];
  oneTimePurchasePrice: number | null;
  status: ContentStatus;
  /** milliseconds, or null when no time was set */
  scheduledPublishAt: number | null;
  sendEmailNotification: boolean;
}

function trimmedText(body: JsonObject, field: string, max: number, required: boolean): string {
  const value = body[field] ?? '';
  if (typeof value !== 'string') throw badRequest(`${field} must be text`);
  const text = value.trim();
  if (required && text === '') throw badRequest('Title is required');
  if (characterCount(text) > max) throw badRequest(`${field} must be at most ${max} characters`);
  return text;
}

/** Reads and checks the editor's post body against the community's own paid plans. */
export function readPostInput(body: JsonObject, communityId: string, plans: BillingPlanStore): PostInput {
  const title = trimmedText(body, 'title', maxPostTitleLength, true);
  const excerpt = trimmedText(body, 'excerpt', maxPostExcerptLength, false);
  const content = body.content ?? '';
  if (typeof content !== 'string') throw badRequest('content must be text');
  if (content.length > maxPostContentLength) throw badRequest(`content must be at most ${maxPostContentLength} characters`);

  if (typeof body.isFree !== 'boolean') throw badRequest('isFree must be true or false');
  const isFree = body.isFree;
  const planIds = readPlanIds(body, communityId, plans);

  const price = readOneTimePrice(body);

  const status = body.status ?? ContentStatus.Draft;
  if (status !== ContentStatus.Draft && status !== ContentStatus.Published && status !== ContentStatus.Archived) {
    throw badRequest('status must be 0 (draft), 1 (published) or 2 (archived)');
  }

  const scheduled = body.scheduledPublishAt ?? null;
  const scheduledPublishAt = scheduled === null ? null : typeof scheduled === 'string' ? parseInstant(scheduled) : null;
  if (scheduled !== null && scheduledPublishAt === null) throw badRequest('scheduledPublishAt must be an ISO 8601 date and time with a time zone, or null');

  const notify = body.sendEmailNotification ?? false;
  if (typeof notify !== 'boolean') throw badRequest('sendEmailNotification must be true or false');

  return {
    title,
    excerpt: excerpt === '' ? null : excerpt,
    content,
    heroImageUrl: optionalWebAddress(body, 'heroImageUrl') ?? null,
    heroVideoUrl: optionalWebAddress(body, 'heroVideoUrl') ?? null,
    isFree,
    planIds: isFree ? [] : planIds,
    oneTimePurchasePrice: price,
    status,
    scheduledPublishAt,
    sendEmailNotification: notify,
  };
}
