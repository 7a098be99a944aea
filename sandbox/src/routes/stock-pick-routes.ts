import { communityById } from '../communities/community-lookup.js';
import { isLockedFor } from '../communities/content-access.js';
import { isAdminRole } from '../communities/member-role.js';
import { badRequest, conflict, forbidden, notFound } from '../http/api-error.js';
import { compactRecord } from '../http/compact-record.js';
import { isGuid, optionalTrimmedText } from '../http/field-checks.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';
import { daysAgoLabel } from '../stock-picks/days-ago-label.js';
import { maxAssetType } from '../stock-picks/pick-action.js';
import { pickPositions } from '../stock-picks/pick-positions.js';
import { dailyPricesOf, lastPricesOf } from '../stock-picks/sandbox-prices.js';
import type { PickListRow, WatchItemRow } from '../stock-picks/stock-pick-store.js';

const listNotFound = 'Stock pick list not found';
const tickerPattern = /^[A-Z0-9][A-Z0-9.\-/^=]{0,14}$/;
const maxNotes = 1000;

function toWatchItem(row: WatchItemRow): Record<string, unknown> {
  return compactRecord({
    id: row.id,
    ticker: row.ticker,
    assetType: row.asset_type,
    notes: row.notes ?? undefined,
    daysAgoLabel: daysAgoLabel(row.created_at),
    createdAt: row.created_at,
  });
}

/** Members read the pick lists their plan opens; the community's admins keep the watch lists. */
export function addStockPickRoutes(router: Router, { communities, stockPicks }: SandboxServices): void {
  const base = '/community/:communityId/stock-picks';

  function memberRole(ctx: AuthedRouteContext): { communityId: string; role: number } {
    const community = communityById(communities, ctx.params.communityId!);
    const role = communities.roleOf(ctx.user.userId, community.id);
    if (role === null) throw forbidden('You are not a member of this community');
    return { communityId: community.id, role };
  }

  /** The list the route names, when the member's plan opens it. */
  function readableList(ctx: AuthedRouteContext): { list: PickListRow; role: number } {
    const { communityId, role } = memberRole(ctx);
    const listId = ctx.params.listId!;
    const list = isGuid(listId) ? stockPicks.findList(communityId, listId) : undefined;
    if (!list) throw notFound(listNotFound);
    if (isLockedFor(list.is_free === 1, role)) throw forbidden('Upgrade your membership to see this list');
    return { list, role };
  }

  function adminList(ctx: AuthedRouteContext): PickListRow {
    const { list, role } = readableList(ctx);
    if (!isAdminRole(role)) throw forbidden('Only community admins can change the watch list');
    return list;
  }

  function watchItem(ctx: AuthedRouteContext, list: PickListRow): WatchItemRow {
    const itemId = ctx.params.itemId!;
    const item = isGuid(itemId) ? stockPicks.findWatchItem(list.id, itemId) : undefined;
    if (!item) throw notFound('Watch list item not found');
    return item;
  }

  // The literal "sidebar" comes before the routes whose fourth part is a list id.
  router.addAuthed('GET', `${base}/sidebar`, (ctx) => {
    const { communityId, role } = memberRole(ctx);
    return {
      success: true,
      lists: stockPicks.listsOf(communityId).map((list) => {
        const isLocked = isLockedFor(list.is_free === 1, role);
        return compactRecord({
          id: list.id,
          name: list.name,
          description: list.description ?? undefined,
          isFree: list.is_free === 1,
          isLocked,
          unseenCount: isLocked ? 0 : stockPicks.unseenCount(list.id, ctx.user.userId),
        });
      }),
    };
  });

  router.addAuthed('GET', `${base}/:listId/view`, (ctx) => {
    const { list } = readableList(ctx);
    return {
      success: true,
      list: {
        id: list.id,
        name: list.name,
        description: list.description ?? '',
        showStopLoss: list.show_stop_loss === 1,
        ...pickPositions(stockPicks.entries(list.id)),
      },
    };
  });

  router.addAuthed('POST', `${base}/:listId/mark-read`, (ctx) => {
    stockPicks.markRead(readableList(ctx).list.id, ctx.user.userId);
    return { success: true };
  });

  router.addAuthed('GET', `${base}/:listId/prices`, (ctx) => {
    const { list } = readableList(ctx);
    const open = pickPositions(stockPicks.entries(list.id)).openPositions.map((position) => String(position.ticker));
    return { success: true, prices: lastPricesOf(open) };
  });

  router.addAuthed('GET', `${base}/:listId/watchlist/prices`, (ctx) => {
    const { list } = readableList(ctx);
    return { success: true, prices: dailyPricesOf(stockPicks.watchItems(list.id).map((item) => item.ticker)) };
  });

  router.addAuthed('GET', `${base}/:listId/watchlist`, (ctx) => {
    const { list } = readableList(ctx);
    return { success: true, items: stockPicks.watchItems(list.id).map(toWatchItem) };
  });

  router.addAuthed('POST', `${base}/:listId/watchlist`, (ctx) => {
    const list = adminList(ctx);
    const ticker = optionalTrimmedText(ctx.body, 'ticker', 15)?.toUpperCase();
    if (!ticker) throw badRequest('ticker is required');
    if (!tickerPattern.test(ticker)) throw badRequest('ticker must be letters, digits and . - / ^ =');
    const assetType = ctx.body.assetType ?? 0;
    if (typeof assetType !== 'number' || !Number.isInteger(assetType) || assetType < 0 || assetType > maxAssetType) {
      throw badRequest(`assetType must be a whole number from 0 to ${maxAssetType}`);
    }
    const notes = optionalTrimmedText(ctx.body, 'notes', maxNotes) ?? null;
    const item = stockPicks.addWatchItem({ listId: list.id, ticker, assetType, notes });
    if (!item) throw conflict(`${ticker} is already on the watch list`);
    ctx.status = 201;
    return { success: true, message: `${ticker} added to the watch list`, item: toWatchItem(item) };
  });

  // Notes left out clear them, as the editor sends no empty notes.
  router.addAuthed('PUT', `${base}/:listId/watchlist/:itemId`, (ctx) => {
    const list = adminList(ctx);
    const item = watchItem(ctx, list);
    stockPicks.setWatchItemNotes(item.id, optionalTrimmedText(ctx.body, 'notes', maxNotes) ?? null);
    return { success: true, item: toWatchItem(stockPicks.findWatchItem(list.id, item.id)!) };
  });

  router.addAuthed('DELETE', `${base}/:listId/watchlist/:itemId`, (ctx) => {
    const list = adminList(ctx);
    stockPicks.removeWatchItem(watchItem(ctx, list).id);
    return { success: true };
  });
}
