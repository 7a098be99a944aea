import { administeredCommunity } from '../communities/community-admin-check.js';
import type { CommunityRow } from '../communities/community-store.js';
import { compactRecord } from '../http/compact-record.js';
import { notFound } from '../http/api-error.js';
import type { JsonObject } from '../http/json-body.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import { readMediaCollectionInput } from '../library/media-collection-input.js';
import type { MediaCollectionKind, MediaCollectionRow } from '../library/media-collection-store.js';
import type { SandboxServices } from '../sandbox-services.js';

/** What one kind of collection adds to the fields all four share. */
export interface CollectionExtras<Extras> {
  read(body: JsonObject): Extras;
  save(collectionId: string, extras: Extras): void;
  fields(row: MediaCollectionRow): Record<string, unknown>;
}

export interface MediaCollectionRoutes<Extras> {
  /** e.g. /community/:communityId/video-library */
  base: string;
  idParam: string;
  kind: MediaCollectionKind;
  listName: string;
  recordName: string;
  /** the 404 answer for an unknown collection, e.g. "Category not found" */
  missing: string;
  countField: string;
  counts(communityId: string): Map<string, number>;
  extras?: CollectionExtras<Extras>;
  /** what must go before the items do: their stored files, their processing */
  releaseItems(collectionId: string): void;
}

export interface AdministeredCollection {
  community: CommunityRow;
  collection: MediaCollectionRow;
}

/** The collection a creator route names, of the caller's administered community; another community's is not found. */
export function administeredCollection(
  services: SandboxServices,
  ctx: AuthedRouteContext,
  kind: MediaCollectionKind,
  idParam: string,
  missing: string,
): AdministeredCollection {
  const community = administeredCommunity(services.communities, ctx.user.userId, ctx.params.communityId!);
  const collection = services.mediaCollections.find(community.id, kind, ctx.params[idParam]!);
  if (!collection) throw notFound(missing);
  return { community, collection };
}

/**
 * List, create, update and delete of one kind of media collection, with its plans and shop price.
 * Gives back how a collection of this kind reads, for the kind's other routes.
 */
export function addMediaCollectionRoutes<Extras>(
  router: Router,
  services: SandboxServices,
  routes: MediaCollectionRoutes<Extras>,
): (row: MediaCollectionRow) => Record<string, unknown> {
  const { mediaCollections, planAccess, shopContent, paidAccess, plans, db } = services;
  const { base, idParam, kind, listName, recordName, missing, countField, counts, extras, releaseItems } = routes;

  function record(row: MediaCollectionRow, planIds: readonly string[], count: number): Record<string, unknown> {
    return compactRecord({
      id: row.id,
      name: row.title,
      description: row.description ?? undefined,
      isFree: row.is_free === 1,
      planIds: [...planIds],
      oneTimePurchasePrice: shopContent.priceOf(kind, row.id),
      [countField]: count,
      ...(extras ? extras.fields(row) : {}),
    });
  }

  function recordOf(row: MediaCollectionRow): Record<string, unknown> {
    return record(row, planAccess.plansOf(kind, row.id), counts(row.community_id).get(row.id) ?? 0);
  }

  router.addAuthed('GET', base, (ctx) => {
    const community = administeredCommunity(services.communities, ctx.user.userId, ctx.params.communityId!);
    const rows = mediaCollections.list(community.id, kind);
    const planIds = planAccess.plansOfMany(
      kind,
      rows.map((row) => row.id),
    );
    const itemCounts = counts(community.id);
    return { success: true, [listName]: rows.map((row) => record(row, planIds.get(row.id) ?? [], itemCounts.get(row.id) ?? 0)) };
  });

  router.addAuthed('POST', base, (ctx) => {
    const community = administeredCommunity(services.communities, ctx.user.userId, ctx.params.communityId!);
    const input = readMediaCollectionInput(ctx.body, community.id, plans);
    const more = extras?.read(ctx.body);
    const row = db.transaction(() => {
      const created = mediaCollections.insert(community.id, kind, input);
      paidAccess.save(community.id, kind, created.id, input);
      if (extras && more !== undefined) extras.save(created.id, more);
      return created;
    })();
    ctx.status = 201;
    return { success: true, [recordName]: recordOf(row) };
  });

  router.addAuthed('PUT', `${base}/:${idParam}`, (ctx) => {
    const { community, collection } = administeredCollection(services, ctx, kind, idParam, missing);
    const input = readMediaCollectionInput(ctx.body, community.id, plans);
    const more = extras?.read(ctx.body);
    db.transaction(() => {
      mediaCollections.update(collection.id, input);
      paidAccess.save(community.id, kind, collection.id, input);
      if (extras && more !== undefined) extras.save(collection.id, more);
    })();
    return { success: true, [recordName]: recordOf(mediaCollections.find(community.id, kind, collection.id)!) };
  });

  router.addAuthed('DELETE', `${base}/:${idParam}`, (ctx) => {
    const { collection } = administeredCollection(services, ctx, kind, idParam, missing);
    releaseItems(collection.id);
    db.transaction(() => {
      paidAccess.remove(kind, collection.id);
      mediaCollections.delete(collection.id);
    })();
    services.uploads.discard(collection.image_url);
    return { success: true };
  });
  return recordOf;
}
